/*
 * Sets up the three-column song grid (status picture, track, location), fills it from the
 * library's visible records, and answers the grid's questions about its rows. Row 0 is the fixed
 * header, so grid row r stands for the library's row index r - 1, which RowToPosition turns into a
 * store position through the library's row map. FillGrid appends rows and records the focus row
 * that SyncSelection later compares against. The focus and selection drive the Remove button and
 * the host's Delete and Select All items.
 */
#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/DrawTextFormat.h"
#include "grid/GridChoiceList.h"
#include "resources/Images.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "view/CMusicDlg.h"
#include "view/IViewHost.h"
#include "view/MusicDlgPrivate.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongTexts.h"

// The song grid: its set-up, the row map that ties its rows to store positions, filling it, and
// what the grid asks of the view.

namespace {

constexpr int kStatusColumn = 0;
constexpr int kTrackColumn = 1;
constexpr int kLocationColumn = 2;

// Cell formats: the status picture centred, the texts left, all single-line with an ellipsis.
constexpr std::uint32_t kStatusFormat = kDtEndEllipsis | kDtSingleLine | kDtVCenter | kDtCenter;
constexpr std::uint32_t kTextFormat = kDtEndEllipsis | kDtSingleLine | kDtVCenter | kDtLeft;
constexpr int kHeaderRowHeight = 15;

}  // namespace

// Returns 1 when set up, 0 as soon as the grid refuses the row or column counts, the fixed row or
// a header cell; the steps after a refusal are skipped.
int CMusicDlg::SetUpGrid() {
  d->clientSize = size();
  CGridCtrl& grid = *d->grid;
  grid.SetEditable(true);
  grid.EnableDragAndDrop(true);
  grid.SetListMode(true);
  grid.EnableSelection(true);
  grid.SetColumnResize(true);
  grid.SetDropKind(DropKind::kFilesOver);
  // The grid's ground, text and header come from the host's colours (CMusicDlgColors.cpp).

  if (!grid.SetRowCount(1) || !grid.SetColumnCount(3) || !grid.SetFixedRowCount(1)) return 0;
  // Only the location cell opens an in-place editor, a choice list that FillChoiceList fills.
  grid.SetColumnEditType(kStatusColumn, 0);
  grid.SetColumnEditType(kTrackColumn, 0);
  grid.SetColumnEditType(kLocationColumn, kEditTypeChoice);
  grid.SetColumnRoles({.choice = kLocationColumn, .name = kTrackColumn});

  // Header cells may wrap over lines, unlike the single-line song cells.
  const int headers[] = {kIdsStatusHeader, kIdsTrackHeader, kIdsLocationHeader};
  for (int col = 0; col < 3; ++col) {
    CellItem item;
    item.row = 0;
    item.col = col;
    item.mask = kCellMaskText | kCellMaskFormat | kCellMaskData;
    item.text = LoadString(headers[col]);
    item.format = kDtWordBreak;
    item.data = 0;
    if (!grid.SetCell(item)) return 0;
  }
  // The header row is 15 pixels in the design font; a taller desktop font still fits in it.
  grid.SetRowHeight(0, std::max(kHeaderRowHeight, QFontMetrics(grid.font()).height() + 2));

  d->statusImages.AddStrip(StatusImageStrip().toImage(), QColor(255, 0, 255));
  grid.SetImageList(&d->statusImages);

  // Width moves from track to location: a track column of 120 becomes 70 and a location of 100
  // becomes 150; the track never goes below 0.
  grid.SetColumnWidth(kTrackColumn, std::max(grid.GetColumnWidth(kTrackColumn) - 50, 0));
  grid.SetColumnWidth(kLocationColumn, grid.GetColumnWidth(kLocationColumn) + 50);
  return 1;
}

// The header row always exists, so only a count above 1 means a song row.
bool CMusicDlg::HasSongRow() const {
  return d->grid->GetRowCount() > 1;
}

int CMusicDlg::FocusRow() const {
  return d->grid->GetFocusCell().row;
}

// -1 when the cell cannot be read, so a comparison with kImageWasteBin treats such a row as
// removable.
int CMusicDlg::RowImage(int row) const {
  CellItem item;
  item.row = row;
  item.col = kStatusColumn;
  item.mask = kCellMaskImage;
  return d->grid->GetCell(item) ? item.image : -1;
}

void CMusicDlg::ResetRowMap() {
  d->library.ResetRows();
}

void CMusicDlg::RebuildRowMap() {
  d->library.RebuildRows();
}

unsigned CMusicDlg::GetVisibleCount() const {
  return static_cast<unsigned>(d->library.VisibleCount());
}

int CMusicDlg::RowToPosition(int index) {
  return d->library.RowToPosition(index);
}

void CMusicDlg::AppendSongRow(const SongRecord& record) {
  const int row = d->grid->InsertRow(" ", -1);
  if (row >= 0) FillSongRow(row, record);
}

void CMusicDlg::FillSongRow(int row, const SongRecord& record) {
  SetSongCells(row, record.syncState, TrackText(record), LocationText(record));
}

// One item serves all three cells: after the status cell the mask drops the image, so the text
// cells keep only text and format.
void CMusicDlg::SetSongCells(int row, std::uint32_t syncState, const std::string& trackText,
                             const std::string& locationText) {
  CellItem item;
  item.row = row;
  item.col = kStatusColumn;
  item.mask = kCellMaskImage | kCellMaskFormat;
  item.image = StatusImageForState(syncState);
  item.format = kStatusFormat;
  d->grid->SetCell(item);
  item.mask = kCellMaskText | kCellMaskFormat;
  item.format = kTextFormat;
  item.col = kTrackColumn;
  item.text = trackText;
  d->grid->SetCell(item);
  item.col = kLocationColumn;
  item.text = locationText;
  d->grid->SetCell(item);
  d->grid->SetCellData(row, kLocationColumn, 0);
}

// Rows are appended after any already there, so a refill deletes the data rows first; the focus is
// recorded so SyncSelection does not take the fill for a move.
void CMusicDlg::FillGrid() {
  d->library.EnsureLoaded();
  d->library.ForEachVisibleRecord([this](const SongRecord& record) { AppendSongRow(record); });
  d->focusRowLastSeen = FocusRow();
  RefitColumns();
}

void CMusicDlg::SelectRow(int row) {
  d->grid->SetFocusCell(row, 0);
  d->grid->SetCellState(row, kTrackColumn, kCellSelected);
  d->grid->SetCellState(row, kLocationColumn, kCellSelected);
  d->grid->SelectRange(row, 0, row, 2, false);
}

// Select All follows whether any song row exists, whatever `enable` says.
void CMusicDlg::EnableRemove(bool enable) {
  d->removeButton->setEnabled(enable);
  d->host.EnableDeleteItem(enable);
  d->host.EnableSelectAllItem(HasSongRow());
}

void CMusicDlg::UpdateMenuState() {
  const int focus = FocusRow();
  // Focus 0 is the header and -1 none, so neither enables Delete.
  const bool enable = GetVisibleCount() >= 1 && focus >= 1 && RowImage(focus) != kImageWasteBin;
  d->host.EnableDeleteItem(enable);
  d->host.EnableSelectAllItem(HasSongRow());
}

void CMusicDlg::SyncSelection() {
  const int focus = FocusRow();
  // Details follow only a real move; a lost focus (-1) is still recorded, so coming back to the
  // same row counts as a move.
  if (focus != d->focusRowLastSeen && focus != -1) {
    ShowDetails(focus);
    UpdateStatusPanes();
  }
  d->focusRowLastSeen = focus;
  EnableRemove(d->grid->GetSelectedCount() > 0);
}

bool CMusicDlg::CanChangeLocation(int row) {
  return d->library.CanChangeLocation(row);
}

// The console comes first; a label LabelAt cannot read is left out.
void CMusicDlg::FillChoiceList(int, GridChoiceList& list, std::uint32_t) {
  list.AddItem(QString::fromUtf8(LoadString(kIdsConsole)), 0);
  const CCardLabels& labels = d->library.Labels();
  std::string label;
  for (int i = 0; i < labels.GetLabelCount(); ++i)
    if (labels.LabelAt(i, label)) list.AddItem(QString::fromStdString(label), 0);
}

void CMusicDlg::GridCommand(int, int) {}
