#include <QPushButton>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/CCardLabels.h"
#include "cards/RunManageCards.h"
#include "cards/SaveFailureText.h"
#include "grid/CGridCtrl.h"
#include "platform/File.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "view/CMusicDlg.h"
#include "view/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongTexts.h"

// The song commands: remove, change location, reorder by dragging, play, select all. Each change
// is made in the store's memory and saved at once; a save that fails keeps the change in memory
// (the store stays dirty) and the next save writes it.

namespace {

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

// What the duplicate check compares: a source path and a card ID, both without regard to case.
std::string PlaceKey(std::string_view sourcePath, std::string_view cardId) {
  std::string key;
  key.reserve(sourcePath.size() + cardId.size() + 1);
  for (char c : sourcePath) key += text::FoldAscii(c);
  key += '\0';
  for (char c : cardId) key += text::FoldAscii(c);
  return key;
}

// The handheld file name a moved song gets: its name without folders, ending in ".mp3".
void RenameForMove(SongRecord& record) {
  text::CopyToArea(record.deviceFileName, DeviceName(record) + ".mp3");
}

}  // namespace

void CMusicDlg::ConnectCommands() {
  connect(m_removeButton, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  m_manageCards = [this] {
    return RunManageCards(this, m_store.get(), m_messageBoxes, m_messageBoxGuard);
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
  int result = m_store->Open();
  if (result == kDbOk) result = m_store->Save();
  m_store->Close();
  return result;
}

void CMusicDlg::ReportUnsavedChange(int result) {
  if (!m_store || !m_store->IsDirty() || result == kDbOk) return;
  const std::uint64_t bytes = kHeaderSize + std::uint64_t{m_store->Records().size()} * kRecordSize;
  ShowMessage(ChangeNotSavedText(SaveFailureReason(result, m_libraryInfo.libraryFolder, bytes)),
              "Ziduz");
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

  // Where every song's source file already is, counted once for the whole command.
  std::unordered_map<std::string, int> places;
  for (const SongRecord& record : m_store->Records())
    if (IsLive(record))
      ++places[PlaceKey(text::AreaText(record.sourcePath), LocationCardId(record))];

  bool changed = false;
  for (const int r : rows) {
    const int position = RowToPosition(r - 1);
    if (position == -1) continue;
    SongRecord record = ReadRecord(position);
    // The in-place list writes its choice into the cell before it asks: a song that stays where
    // it is shows its own place again.
    const auto stays = [&] { m_grid->SetCellText(r, kLocationColumn, LocationText(record)); };
    if (record.syncState == kOnHandheld) {
      stays();
      continue;
    }
    const std::string_view source = text::AreaText(record.sourcePath);
    const std::string targetKey = PlaceKey(source, targetId);
    const auto found = places.find(targetKey);
    if (found != places.end() && found->second > 0) {
      // The song itself already there is no move and no message.
      const bool itself = text::EqualsNoCase(LocationCardId(record), targetId);
      if (!itself || found->second > 1)
        ShowMessage(std::string(source) + LoadString(kIdsAlreadyInLocation),
                    LoadString(kIdsAddCaption));
      stays();
      continue;
    }
    --places[PlaceKey(source, LocationCardId(record))];
    ++places[targetKey];

    RenameForMove(record);
    if (locationCode == 1) {
      // Only the card ID becomes "0"; the bytes after it stay as the file had them.
      record.location[0] = '0';
      record.location[1] = '\0';
    } else {
      std::string label;
      labels.LabelForId(targetId, label);
      SetLocation(record, targetId, label);
    }
    record.syncState = kPendingCopy;

    CellItem item;
    item.row = r;
    item.col = kStatusColumn;
    item.mask = kCellMaskImage;
    if (m_grid->GetCell(item)) {
      item.image = kImagePendingCopy;
      m_grid->SetCell(item);
    }
    m_store->PutRecord(position, record);
    m_grid->SetCellText(r, kLocationColumn, cellText);
    changed = true;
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
  if (playable) playable = m_shell.OpenLocalFile(path);
  if (!playable) ShowMessage(LoadString(kIdsCannotOpenOriginal), LoadString(kIdsNotFoundCaption));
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
