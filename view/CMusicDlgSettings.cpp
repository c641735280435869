#include <QInputDialog>
#include <QStringList>
#include <string>

#include "cards/UserSettingsFile.h"
#include "metadata/LegacyEncoding.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "view/DetailsPanel.h"

// The port's own per-user settings, which the system's settings files have no room for: the
// legacy code page of tag texts, chosen from the details panel's context menu.

namespace {

// The list dialog: the code pages by what they are for, the current one selected.
std::optional<std::string> AskLegacyEncoding(QWidget* parent, const std::string& current) {
  const auto encodings = LegacyEncodings();
  QStringList labels;
  int currentIndex = 0;
  for (std::size_t i = 0; i < encodings.size(); ++i) {
    labels << QString::fromUtf8(encodings[i].label.data(),
                                static_cast<qsizetype>(encodings[i].label.size()));
    if (encodings[i].name == current) currentIndex = static_cast<int>(i);
  }
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent, QStringLiteral("Legacy Tag Encoding"),
                            QStringLiteral("Tag texts that are not Unicode are read as:"), labels,
                            currentIndex, false, &ok);
  const qsizetype index = labels.indexOf(chosen);
  if (!ok || index < 0) return std::nullopt;
  return std::string(encodings[static_cast<std::size_t>(index)].name);
}

}  // namespace

void CMusicDlg::ConnectSettings() {
  d->details->onChooseLegacyEncoding = [this] { ChooseLegacyTagEncoding(); };
}

void CMusicDlg::ChooseLegacyTagEncoding() {
  // Without a library folder there is nowhere to keep the choice.
  const std::string folder = d->library.Info().libraryFolder;
  if (folder.empty()) return;
  const std::string current = ReadLegacyTagEncoding(folder);
  std::optional<std::string> chosen;
  {
    // A modal dialog: the host's library work waits until it is closed.
    const MusicLibrary::BusyScope command(d->library);
    chosen = d->legacyEncodingChooser ? d->legacyEncodingChooser(current)
                                     : AskLegacyEncoding(this, current);
  }
  if (!chosen || *chosen == current) return;
  if (const int error = WriteLegacyTagEncoding(folder, *chosen)) {
    d->library.ShowMessage("The legacy tag encoding could not be saved in " + folder + " (error " +
                    std::to_string(error) + ").",
                "Ziduz");
    return;
  }
  const int focus = FocusRow();
  ShowDetails(focus >= 1 ? focus : kNoRow);
}
