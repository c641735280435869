#include <QPointer>
#include <QPushButton>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/RunManageCards.h"
#include "grid/CGridCtrl.h"
#include "import/ImportTexts.h"
#include "platform/File.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "resources/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongCommands.h"
#include "view/logic/SongTexts.h"

// The song commands: remove, change location, reorder by dragging, play, select all. Each change
// is made in the store's memory and saved at once; a save that fails keeps the change in memory
// (the store stays dirty) and the next save writes it.

namespace {

constexpr char kNoPlayerText[] =
    "No program is set to play MP3 files, so the song cannot be played here. Choose a program "
    "for MP3 files in the desktop's settings and try again.";

constexpr int kStatusColumn = 0;
constexpr int kLocationColumn = 2;

std::string RemoveQuestion(int count) {
  std::string text = LoadString(kIdsRemoveQuestion);
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  return text;
}

// The view's message boxes for a dialog of its own, with the view busy while one is open.
class BusyMessageBoxes : public IMessageBoxes {
 public:
  // `libraryGoesWithView`: the library is the view's own, and dies with it.
  BusyMessageBoxes(IMessageBoxes& boxes, MusicLibrary& library, QWidget& view,
                   bool libraryGoesWithView)
      : m_boxes(boxes), m_library(library), m_view(&view), m_libraryGoesWithView(libraryGoesWithView) {}
  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override {
    MusicLibrary::BusyScope busy(m_library);
    const MessageAnswer answer = m_boxes.Show(text, caption, buttons, icon);
    // A view destroyed meanwhile took its own library with it; a library that outlives its view
    // must be free again.
    if (!m_view && m_libraryGoesWithView) busy.Abandon();
    return answer;
  }

 private:
  IMessageBoxes& m_boxes;
  MusicLibrary& m_library;
  QPointer<QWidget> m_view;
  bool m_libraryGoesWithView;
};

}  // namespace

void CMusicDlg::ConnectCommands() {
  connect(d->removeButton, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  d->manageCards = [this] {
    BusyMessageBoxes boxes(d->messageBoxes, d->library, *this, d->ownLibrary != nullptr);
    // A library this view may not write loses no song to a deleted card; the list still may.
    return RunManageCards(this, d->library.MayWrite() ? &d->library.Songs() : nullptr, boxes,
                          d->library.Labels());
  };
}

int CMusicDlg::SelectedRowCount() const {
  return d->grid->GetSelectedCount() / 3;
}

bool CMusicDlg::IsRowSelected(int row) const {
  for (int col = 0; col < 3; ++col)
    if (d->grid->IsCellSelected(row, col)) return true;
  return false;
}

std::vector<int> CMusicDlg::SelectedRowsBottomUp() const {
  // Never past row 1, whatever the count said.
  std::vector<int> rows;
  const int count = SelectedRowCount();
  for (int row = d->grid->GetSelectionBounds().maxRow;
       row >= 1 && static_cast<int>(rows.size()) < count; --row)
    if (IsRowSelected(row)) rows.push_back(row);
  return rows;
}

void CMusicDlg::RemoveSelected() {
  d->addButton->setDefault(false);
  d->removeButton->setDefault(true);
  d->removeButton->setFocus();

  const int count = SelectedRowCount();
  if (!d->library.Ask(RemoveQuestion(count), LoadString(kIdsDeleteCaption))) return;
  if (FocusRow() < 0 || count == 0) return;

  const std::vector<int> rows = SelectedRowsBottomUp();
  const int lastFailure =
      d->library.RemoveRows(rows, [this](int row) { d->grid->DeleteRow(row); });
  const int row = rows.empty() ? 0 : rows.back() - 1;

  update();
  if (HasSongRow()) {
    d->grid->ResetSelection();
    const int focus = row + 1 <= static_cast<int>(GetVisibleCount()) ? row + 1 : row;
    SelectRow(focus);
    ShowDetails(focus);
    EnableRemove(RowImage(focus) != kImageWasteBin);
    d->grid->setFocus();
  } else {
    ShowDetails(kNoRow);
    EnableRemove(false);
    d->grid->FitColumnsToWidth();
  }
  UpdateStatusPanes();
  UpdateTotalTime();
  d->library.ReportUnsavedChange(lastFailure);
  d->removeButton->setFocus();
}

void CMusicDlg::ChangeLocation(int row, int locationCode) {
  std::string targetId;
  std::string targetLabel;
  std::string cellText;
  if (!d->library.LocationTarget(locationCode, targetId, targetLabel, cellText)) return;

  // The selected rows from the bottom up; a row the grid names outside the selection on its own.
  std::vector<int> rows;
  if (IsRowSelected(row))
    rows = SelectedRowsBottomUp();
  else if (row >= 1)
    rows.push_back(row);

  LocationChange change(d->library.Songs(), targetId, targetLabel);
  bool changed = false;
  for (const int r : rows) {
    const MoveStatus status = d->library.ChangeLocationOfRow(change, r);
    if (status == MoveStatus::kNoSuchSong) continue;
    if (status == MoveStatus::kMoved) {
      CellItem item;
      item.row = r;
      item.col = kStatusColumn;
      item.mask = kCellMaskImage;
      if (d->grid->GetCell(item)) {
        item.image = kImagePendingCopy;
        d->grid->SetCell(item);
      }
      d->grid->SetCellText(r, kLocationColumn, cellText);
      changed = true;
      continue;
    }
    // The in-place list writes its choice into the cell before it asks: a song that stays where
    // it is shows its own place again.
    d->grid->SetCellText(r, kLocationColumn,
                        LocationText(d->library.ReadRecord(RowToPosition(r - 1))));
  }
  if (!changed) return;
  d->library.ReportUnsavedChange(d->library.Save());
}

void CMusicDlg::RefreshAfterChange() {
  if (text::EqualsNoCase(d->showCombo->currentText().toStdString(), LoadString(kIdsAll))) {
    d->grid->viewport()->update();
    const int focus = FocusRow();
    if (focus > 0) ShowDetails(focus);
    return;
  }
  OnShowChange();
}

void CMusicDlg::MoveSelectedRows(int dropRow, bool lowerHalf) {
  if (FocusRow() < 0) return;
  const int count = SelectedRowCount();
  const int bottom = d->grid->GetSelectionBounds().maxRow;
  int target = lowerHalf ? dropRow : dropRow - 1;
  int scan = 1;
  int moved = 0;
  int lastFailure = kDbOk;
  for (int i = 0; i < count; ++i) {
    while (scan <= bottom + 1 && !IsRowSelected(scan)) ++scan;
    if (scan > bottom + 1 || scan >= d->grid->GetRowCount()) break;
    const int from = RowToPosition(scan - 1);
    const SongRecord record = d->library.ReadRecord(from);
    d->grid->DeleteRow(scan);
    // A row taken from above the target moves it up by one; the moved rows stay in their order.
    if (scan > target) ++target;
    int row = d->grid->InsertRow(" ", target);
    if (row < 0) row = d->grid->InsertRow(" ", -1);
    if (row >= 0) {
      FillSongRow(row, record);
      d->grid->RedrawRow(row);
    }
    const int saved = d->library.MoveSong(from, RowToPosition(target - 1));
    if (saved != kDbOk) lastFailure = saved;
    ++moved;
  }
  if (moved == 0) return;

  d->grid->ResetSelection();
  const int focus = std::max(target - moved + 1, 1);
  SelectRow(focus);
  ShowDetails(focus);
  EnableRemove(RowImage(focus) != kImageWasteBin);
  d->grid->setFocus();
  UpdateStatusPanes();
  UpdateTotalTime();
  d->grid->viewport()->update();
  d->library.ReportUnsavedChange(lastFailure);
}

void CMusicDlg::PlaySong(int row) {
  if (row < 1) return;
  const int position = RowToPosition(row - 1);
  if (position == -1) return;
  const SongRecord record = d->library.ReadRecord(position);
  const std::string path(text::AreaText(record.sourcePath));
  if (path.empty()) {
    d->library.ShowMessage(LoadString(kIdsOnlyOnConsole), LoadString(kIdsNotFoundCaption));
    return;
  }
  // Only a regular file that opens for reading is handed on; the open never waits on a pipe.
  platform::File file;
  bool playable =
      platform::File::Open(path, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                           platform::FileCreate::kOpenExisting, file) == 0;
  file.Close();
  if (!playable) {
    d->library.ShowMessage(LoadString(kIdsCannotOpenOriginal), LoadString(kIdsNotFoundCaption));
    return;
  }
  // The file is there: what failed is the desktop's program for it.
  if (!d->shell.OpenLocalFile(path)) d->library.ShowMessage(kNoPlayerText, kModuleCaption);
}

void CMusicDlg::SelectAllRows() {
  d->grid->SelectAllCells();
  if (HasSongRow()) {
    bool removable = false;
    for (int row = 1; row < d->grid->GetRowCount() && !removable; ++row)
      removable = RowImage(row) != kImageWasteBin;
    EnableRemove(removable);
  }
  d->grid->viewport()->update();
}
