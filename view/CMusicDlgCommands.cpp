#include <QPushButton>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/CCardLabels.h"
#include "cards/RunManageCards.h"
#include "cards/SaveFailureText.h"
#include "grid/CGridCtrl.h"
#include "import/ImportTexts.h"
#include "platform/File.h"
#include "platform/Text.h"
#include "platform/WinError.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "view/CMusicDlg.h"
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

constexpr int kTrackColumn = 1;
constexpr int kLocationColumn = 2;
constexpr int kStatusColumn = 0;

std::string RemoveQuestion(int count) {
  std::string text = LoadString(kIdsRemoveQuestion);
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  return text;
}

std::string ChangeNotSavedText(const std::string& reason) {
  return "Your change could not be saved yet, because " + reason +
         ".\n\nIt is kept, and saved with your next change.";
}

}  // namespace

void CMusicDlg::ConnectCommands() {
  connect(m_removeButton, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  m_manageCards = [this] {
    // A library this view may not write loses no song to a deleted card; the list still may.
    return RunManageCards(this, MayWriteLibrary() ? m_store.get() : nullptr, m_messageBoxes,
                          m_messageBoxGuard);
  };
}

int CMusicDlg::SelectedRowCount() const {
  return m_grid->GetSelectedCount() / 3;
}

bool CMusicDlg::IsRowSelected(int row) const {
  for (int col = 0; col < 3; ++col)
    if (m_grid->IsCellSelected(row, col)) return true;
  return false;
}

int CMusicDlg::SaveLibrary() {
  // A library that did not load is never written over the file it could not read.
  if (!m_store || !m_storeLoaded) return kDbErrNotLoaded;
  if (!MayWriteLibrary()) return win::kErrorSharingViolation;
  int result = m_store->Open();
  if (result == kDbOk) result = m_store->Save();
  m_store->Close();
  return result;
}

void CMusicDlg::ReportUnsavedChange(int result) {
  if (!m_store || !m_store->IsDirty() || result == kDbOk) return;
  const std::uint64_t bytes = kHeaderSize + std::uint64_t{m_store->Records().size()} * kRecordSize;
  const std::string reason = m_viewMark.IsHolding()
                                 ? SaveFailureReason(result, m_libraryInfo.libraryFolder, bytes)
                                 : "this view cannot mark the library as open in it";
  ShowMessage(ChangeNotSavedText(reason), "Ziduz");
}

void CMusicDlg::RemoveSelected() {
  m_addButton->setDefault(false);
  m_removeButton->setDefault(true);
  m_removeButton->setFocus();

  int count = SelectedRowCount();
  m_messageBoxGuard = 0;
  const MessageAnswer answer =
      m_messageBoxes.Show(RemoveQuestion(count), LoadString(kIdsDeleteCaption),
                          MessageButtons::kOkCancel, MessageIcon::kQuestion);
  m_messageBoxGuard = 1;
  if (answer != MessageAnswer::kOk) return;
  if (FocusRow() < 0 || count == 0) return;

  int row = m_grid->GetSelectionBounds().maxRow;
  int lastFailure = kDbOk;
  while (count > 0) {
    // The next selected row upwards; never past row 1, whatever the count said.
    while (row >= 1 && !IsRowSelected(row)) --row;
    if (row < 1) break;
    // The position first: it brings back a store the host's library work let go.
    const int position = RowToPosition(row - 1);
    m_grid->DeleteRow(row);
    m_store->DeleteRecord(position);
    m_changed = true;
    const int saved = SaveLibrary();
    if (saved != kDbOk) lastFailure = saved;
    RebuildRowMap();
    --row;
    --count;
  }

  update();
  if (HasSongRow()) {
    m_grid->ResetSelection();
    const int focus = row + 1 <= static_cast<int>(GetVisibleCount()) ? row + 1 : row;
    SelectRow(focus);
    ShowDetails(focus);
    EnableRemove(RowImage(focus) != kImageWasteBin);
    m_grid->setFocus();
  } else {
    ShowDetails(kNoRow);
    EnableRemove(false);
    m_grid->FitColumnsToWidth();
  }
  UpdateStatusPanes();
  UpdateTotalTime();
  ReportUnsavedChange(lastFailure);
  m_removeButton->setFocus();
}

void CMusicDlg::ChangeLocation(int row, int locationCode) {
  const CCardLabels& labels = CCardLabels::Instance();
  std::string targetId = "0";
  std::string cellText = LoadString(kIdsConsole);
  if (locationCode != 1 && (!labels.IdAtLocation(targetId, locationCode) ||
                            !labels.LabelAtLocation(cellText, locationCode)))
    return;
  EnsureStore();

  // The selected rows from the bottom up; a row the grid names outside the selection on its own.
  std::vector<int> rows;
  if (IsRowSelected(row)) {
    const int count = SelectedRowCount();
    for (int r = m_grid->GetSelectionBounds().maxRow;
         r >= 1 && static_cast<int>(rows.size()) < count; --r)
      if (IsRowSelected(r)) rows.push_back(r);
  } else if (row >= 1) {
    rows.push_back(row);
  }

  std::string targetLabel;
  if (locationCode != 1) labels.LabelForId(targetId, targetLabel);
  LocationChange change(*m_store, targetId, targetLabel);
  bool changed = false;
  for (const int r : rows) {
    const int position = RowToPosition(r - 1);
    if (position == -1) continue;
    const MoveStatus status = change.Move(*m_store, position);
    if (status == MoveStatus::kMoved) {
      CellItem item;
      item.row = r;
      item.col = kStatusColumn;
      item.mask = kCellMaskImage;
      if (m_grid->GetCell(item)) {
        item.image = kImagePendingCopy;
        m_grid->SetCell(item);
      }
      m_grid->SetCellText(r, kLocationColumn, cellText);
      changed = true;
      continue;
    }
    const SongRecord record = ReadRecord(position);
    if (status == MoveStatus::kDuplicate)
      ShowMessage(std::string(text::AreaText(record.sourcePath)) +
                      LoadString(kIdsAlreadyInLocation),
                  LoadString(kIdsAddCaption));
    // The in-place list writes its choice into the cell before it asks: a song that stays where
    // it is shows its own place again.
    m_grid->SetCellText(r, kLocationColumn, LocationText(record));
  }
  if (!changed) return;
  ReportUnsavedChange(SaveLibrary());
}

void CMusicDlg::RefreshAfterChange() {
  if (text::EqualsNoCase(m_showCombo->currentText().toStdString(), LoadString(kIdsAll))) {
    m_grid->viewport()->update();
    const int focus = FocusRow();
    if (focus > 0) ShowDetails(focus);
    return;
  }
  OnShowChange();
}

void CMusicDlg::MoveSelectedRows(int dropRow, bool lowerHalf) {
  if (FocusRow() < 0) return;
  const int count = SelectedRowCount();
  const int bottom = m_grid->GetSelectionBounds().maxRow;
  int target = lowerHalf ? dropRow : dropRow - 1;
  int scan = 1;
  int moved = 0;
  int lastFailure = kDbOk;
  for (int i = 0; i < count; ++i) {
    while (scan <= bottom + 1 && !IsRowSelected(scan)) ++scan;
    if (scan > bottom + 1 || scan >= m_grid->GetRowCount()) break;
    const int from = RowToPosition(scan - 1);
    const SongRecord record = ReadRecord(from);
    m_grid->DeleteRow(scan);
    // A row taken from above the target moves it up by one; the moved rows stay in their order.
    if (scan > target) ++target;
    int row = m_grid->InsertRow(" ", target);
    if (row < 0) row = m_grid->InsertRow(" ", -1);
    if (row >= 0) {
      FillSongRow(row, record);
      m_grid->RedrawRow(row);
    }
    m_store->MoveRecord(from, RowToPosition(target - 1));
    const int saved = SaveLibrary();
    if (saved != kDbOk) lastFailure = saved;
    RebuildRowMap();
    ++moved;
  }
  if (moved == 0) return;

  m_grid->ResetSelection();
  const int focus = std::max(target - moved + 1, 1);
  SelectRow(focus);
  ShowDetails(focus);
  EnableRemove(RowImage(focus) != kImageWasteBin);
  m_grid->setFocus();
  UpdateStatusPanes();
  UpdateTotalTime();
  m_grid->viewport()->update();
  ReportUnsavedChange(lastFailure);
}

void CMusicDlg::PlaySong(int row) {
  if (row < 1) return;
  const int position = RowToPosition(row - 1);
  if (position == -1) return;
  const SongRecord record = ReadRecord(position);
  const std::string path(text::AreaText(record.sourcePath));
  if (path.empty()) {
    ShowMessage(LoadString(kIdsOnlyOnConsole), LoadString(kIdsNotFoundCaption));
    return;
  }
  // Only a regular file that opens for reading is handed on; the open never waits on a pipe.
  platform::File file;
  bool playable =
      platform::File::Open(path, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                           platform::FileCreate::kOpenExisting, file) == 0;
  file.Close();
  if (!playable) {
    ShowMessage(LoadString(kIdsCannotOpenOriginal), LoadString(kIdsNotFoundCaption));
    return;
  }
  // The file is there: what failed is the desktop's program for it.
  if (!m_shell.OpenLocalFile(path)) ShowMessage(kNoPlayerText, kModuleCaption);
}

void CMusicDlg::SelectAllRows() {
  m_grid->SelectAllCells();
  if (HasSongRow()) {
    bool removable = false;
    for (int row = 1; row < m_grid->GetRowCount() && !removable; ++row)
      removable = RowImage(row) != kImageWasteBin;
    EnableRemove(removable);
  }
  m_grid->viewport()->update();
}
