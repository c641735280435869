#include <QMetaObject>
#include <QPushButton>

#include "grid/CGridCtrl.h"
#include "import/AddSongsRunner.h"
#include "import/ImportTexts.h"
#include "import/QtAddSongsUi.h"
#include "platform/Text.h"
#include "platform/WinError.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/SongRecord.h"
#include "view/CMusicDlg.h"
#include "resources/IMessageBoxes.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongTexts.h"

// Adding songs: the Add Song command, files dropped on the song list, the rows of the songs
// added and the refresh after a batch. The import itself is the runner's; the view asks, shows
// and lists.

namespace {

constexpr char kNotLoadedText[] =
    "The music library is not loaded, so no songs can be added to it now.";
constexpr char kNotMarkedText[] =
    "The music library cannot be marked as open in this view, so no songs can be added to it "
    "now.";

// The import's messages are the view's own message boxes.
class ViewImportMessages : public IImportMessages {
 public:
  explicit ViewImportMessages(IMessageBoxes& boxes) : m_boxes(boxes) {}
  void Inform(QWidget*, const std::string& text, const std::string& caption) override {
    m_boxes.Show(text, caption, MessageButtons::kOk, MessageIcon::kWarning);
  }

 private:
  IMessageBoxes& m_boxes;
};

}  // namespace

void CMusicDlg::ConnectAddSongs() {
  m_addMessages = std::make_unique<ViewImportMessages>(m_messageBoxes);
  connect(m_addButton, &QPushButton::clicked, this, [this] { AddSongs(); });
}

void CMusicDlg::SetAddFileChooser(IAddFileChooser* chooser) {
  m_chooser = chooser;
}

AddSongsRunner& CMusicDlg::AddRunner() {
  if (!m_addRunner) {
    if (!m_chooser) {
      m_ownChooser = std::make_unique<QtAddFileChooser>();
      m_chooser = m_ownChooser.get();
    }
    m_addRunner = std::make_unique<AddSongsRunner>(*this, *m_addMessages, *m_chooser);
  }
  return *m_addRunner;
}

// A library that did not load, or has no folder, takes no songs: saving it would overwrite the
// file the view could not read, and the copies would have nowhere to go. Nor does one this view
// holds no mark on.
bool CMusicDlg::CanAddSongs() {
  if (m_addRunner && m_addRunner->Busy()) return false;
  if (!m_library.HasStore() || !m_library.IsLoaded() || m_library.Info().libraryFolder.empty()) {
    m_library.ShowMessage(kNotLoadedText, kModuleCaption);
    return false;
  }
  if (!m_library.MayWrite()) {
    m_library.ShowMessage(kNotMarkedText, kModuleCaption);
    return false;
  }
  return true;
}

void CMusicDlg::AddSongs() {
  if (!CanAddSongs()) return;
  m_addButton->setFocus();
  SetDefaultButton();
  // The host's library work waits while a batch runs: the store must stay under it.
  const CommandScope running(m_library);
  AddRunner().AddSongs(m_library.Songs(), m_library.OfferedLocations(),
                       m_locationCombo->currentIndex());
  m_addButton->setFocus();
}

void CMusicDlg::AddDroppedFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // The Location is the one shown at the drop; the batch runs once the drop is over, so the
  // file manager is not kept waiting for the copies.
  std::string locationText;
  const ImportLocation location =
      m_library.DropLocation(m_showCombo->currentText().toStdString(),
                             m_locationCombo->currentText().toStdString(), locationText);
  QMetaObject::invokeMethod(
      this,
      [this, paths, location, locationText] {
        if (!CanAddSongs()) return;
        const CommandScope running(m_library);
        AddRunner().AddDroppedFiles(m_library.Songs(), m_library.OfferedLocations(), paths,
                                    location, locationText);
      },
      Qt::QueuedConnection);
}

QWidget* CMusicDlg::Window() {
  return window();
}

void CMusicDlg::SetDefaultButton() {
  const bool remove = m_removeButton->hasFocus();
  m_removeButton->setDefault(remove);
  m_addButton->setDefault(!remove);
}

void CMusicDlg::AddFileDialogOpening() {
  m_removeOffForDialog = m_removeButton->isEnabled();
  if (m_removeOffForDialog) EnableRemove(false);
}

void CMusicDlg::AddFileDialogClosed(bool added) {
  if (added || m_removeOffForDialog) EnableRemove(true);
  m_removeOffForDialog = false;
}

void CMusicDlg::SongAdded(const ImportOutcome& outcome, const std::string& locationText) {
  RebuildRowMap();
  // The song is at the top of the library; it gets a row only when the Show selection lists it,
  // so rows and row map agree all through the batch.
  if (GetVisibleCount() > 0 && m_library.RowToPosition(0) == 0)
    AddSongRow(outcome.trackText, locationText);
}

void CMusicDlg::AddSongRow(const std::string& trackText, const std::string& locationText) {
  const bool onlyRow = !HasSongRow();
  const int row = m_grid->InsertRow(" ", onlyRow ? -1 : 1);
  if (row < 0) return;
  SetSongCells(row, kPendingCopy, trackText, locationText);

  if (FocusRow() != -1) m_focusRowLastSeen = FocusRow();
  if (onlyRow)
    update();
  else
    m_grid->RedrawRow(row);
}

void CMusicDlg::SongsTakenBack() {
  // The rows follow the library again, without the songs it could not keep.
  RebuildRowMap();
  m_grid->DeleteDataRows();
  ShowDetails(kNoRow);
  FillGrid();
}

void CMusicDlg::RefreshAfterAdd(const std::string& locationKey) {
  RebuildRowMap();
  if (!locationKey.empty() && !text::EqualsNoCase(locationKey, m_library.ShownLocationKey())) {
    m_grid->DeleteDataRows();
    ShowDetails(kNoRow);
    FillGrid();
    m_grid->viewport()->update();
  }
  SelectFirstRow();
  UpdateStatusPanes();
  UpdateTotalTime();
}
