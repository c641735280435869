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
#include "view/MusicDlgPrivate.h"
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
  d->addMessages = std::make_unique<ViewImportMessages>(d->messageBoxes);
  connect(d->addButton, &QPushButton::clicked, this, [this] { AddSongs(); });
}

void CMusicDlg::SetAddFileChooser(IAddFileChooser* chooser) {
  d->chooser = chooser;
}

AddSongsRunner& CMusicDlg::AddRunner() {
  if (!d->addRunner) {
    if (!d->chooser) {
      d->ownChooser = std::make_unique<QtAddFileChooser>();
      d->chooser = d->ownChooser.get();
    }
    d->addRunner = std::make_unique<AddSongsRunner>(*this, *d->addMessages, *d->chooser);
  }
  return *d->addRunner;
}

// A library that did not load, or has no folder, takes no songs: saving it would overwrite the
// file the view could not read, and the copies would have nowhere to go. Nor does one this view
// holds no mark on.
bool CMusicDlg::CanAddSongs() {
  if (d->addRunner && d->addRunner->Busy()) return false;
  if (!d->library.HasStore() || !d->library.IsLoaded() || d->library.Info().libraryFolder.empty()) {
    d->library.ShowMessage(kNotLoadedText, kModuleCaption);
    return false;
  }
  if (!d->library.MayWrite()) {
    d->library.ShowMessage(kNotMarkedText, kModuleCaption);
    return false;
  }
  return true;
}

void CMusicDlg::AddSongs() {
  if (!CanAddSongs()) return;
  d->addButton->setFocus();
  SetDefaultButton();
  // The host's library work waits while a batch runs: the store must stay under it.
  const MusicLibrary::BusyScope running(d->library);
  AddRunner().AddSongs(d->library.Songs(), d->library.OfferedLocations(),
                       d->locationCombo->currentIndex());
  d->addButton->setFocus();
}

void CMusicDlg::AddDroppedFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // The Location is the one shown at the drop; the batch runs once the drop is over, so the
  // file manager is not kept waiting for the copies.
  std::string locationText;
  const ImportLocation location =
      d->library.DropLocation(d->showCombo->currentText().toStdString(),
                             d->locationCombo->currentText().toStdString(), locationText);
  QMetaObject::invokeMethod(
      this,
      [this, paths, location, locationText] {
        if (!CanAddSongs()) return;
        const MusicLibrary::BusyScope running(d->library);
        AddRunner().AddDroppedFiles(d->library.Songs(), d->library.OfferedLocations(), paths,
                                    location, locationText);
      },
      Qt::QueuedConnection);
}

QWidget* CMusicDlg::Window() {
  return window();
}

void CMusicDlg::SetDefaultButton() {
  const bool remove = d->removeButton->hasFocus();
  d->removeButton->setDefault(remove);
  d->addButton->setDefault(!remove);
}

void CMusicDlg::AddFileDialogOpening() {
  d->removeOffForDialog = d->removeButton->isEnabled();
  if (d->removeOffForDialog) EnableRemove(false);
}

void CMusicDlg::AddFileDialogClosed(bool added) {
  if (added || d->removeOffForDialog) EnableRemove(true);
  d->removeOffForDialog = false;
}

void CMusicDlg::SongAdded(const ImportOutcome& outcome, const std::string& locationText) {
  RebuildRowMap();
  // The song is at the top of the library; it gets a row only when the Show selection lists it,
  // so rows and row map agree all through the batch.
  if (GetVisibleCount() > 0 && d->library.RowToPosition(0) == 0)
    AddSongRow(outcome.trackText, locationText);
}

void CMusicDlg::AddSongRow(const std::string& trackText, const std::string& locationText) {
  const bool onlyRow = !HasSongRow();
  const int row = d->grid->InsertRow(" ", onlyRow ? -1 : 1);
  if (row < 0) return;
  SetSongCells(row, kPendingCopy, trackText, locationText);

  if (FocusRow() != -1) d->focusRowLastSeen = FocusRow();
  if (onlyRow)
    update();
  else
    d->grid->RedrawRow(row);
}

void CMusicDlg::SongsTakenBack() {
  // The rows follow the library again, without the songs it could not keep.
  RebuildRowMap();
  d->grid->DeleteDataRows();
  ShowDetails(kNoRow);
  FillGrid();
}

void CMusicDlg::RefreshAfterAdd(const std::string& locationKey) {
  RebuildRowMap();
  if (!locationKey.empty() && !text::EqualsNoCase(locationKey, d->library.ShownLocationKey())) {
    d->grid->DeleteDataRows();
    ShowDetails(kNoRow);
    FillGrid();
    d->grid->viewport()->update();
  }
  SelectFirstRow();
  UpdateStatusPanes();
  UpdateTotalTime();
}
