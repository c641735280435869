#include <QLabel>

#include "cards/UserSettingsFile.h"
#include "grid/CGridCtrl.h"
#include "platform/HostUsers.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "view/DetailsPanel.h"
#include "view/IShell.h"
#include "view/IViewHost.h"
#include "view/ViewComboBox.h"
#include "view/logic/DetailsText.h"
#include "view/logic/PendingChanges.h"
#include "view/logic/SongTexts.h"
#include "view/logic/SpaceLine.h"
#include "view/logic/StatusTexts.h"
#include "view/logic/TimeTexts.h"

// What the view shows about its songs besides the grid: the details of the focused song, the
// total time of the listed songs, the host's two status panes, and the logo link.

namespace {

constexpr char kExtensionPage[] = "Ziduz.html";

}  // namespace

void CMusicDlg::ShowDetails(int row) {
  const int position = row == kNoRow ? -1 : RowToPosition(row - 1);
  if (position == -1) {
    d->songName->clear();
    d->locationName->clear();
    ResetDetailsPanel();
    return;
  }
  const SongRecord record = d->library.ReadRecord(position);
  d->songName->setText(QString::fromStdString(SongNameText(record, d->grid->GetCellText(row, 1))));
  d->locationName->setText(QString::fromStdString(LocationText(record)));
  FitLocationHeader();
  d->details->SetText(ReadDetailsText(record, ReadLegacyTagEncoding(d->library.Info().libraryFolder)));
  d->details->Recalculate();
  d->details->update();
}

const std::string& CMusicDlg::DetailsText() const {
  return d->details->Text();
}

void CMusicDlg::UpdateTotalTime() {
  d->library.EnsureLoaded();
  d->totalTime->setText(QString::fromStdString(TotalTimeText(d->library.VisibleSeconds())));
}

bool CMusicDlg::HasPendingChanges() const {
  return d->library.HasPendingChanges();
}

void CMusicDlg::UpdateStatusPanes() {
  if (!d->host.HasStatusBar()) return;
  d->host.SetStatusText(1, FocusPaneText(FocusRow(), static_cast<int>(GetVisibleCount())));
  d->host.SetStatusText(0, d->library.PendingPaneText());
}

void CMusicDlg::ClearStatusPanes() {
  d->host.SetStatusText(1, " ");
  d->host.SetStatusText(0, " ");
}

// The extension's own page in the host's installation folder, opened by the desktop.
void CMusicDlg::OpenLogoLink() {
  d->grid->setFocus();
  char folder[4096] = {};
  int size = sizeof folder;
  if (hostusers::GetInstallDirectory(folder, &size) != 0) return;
  d->shell.OpenLocalFile(std::string(text::AreaText(folder)) + kExtensionPage);
}
