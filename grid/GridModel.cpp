/*
 * Stores the grid's cells row by row, along with row heights, column widths, column edit types,
 * the focus and anchor cells, and the selection. The selection is kept in three forms: the
 * selected bit in each cell's state, a set of keys packed from row and column, and a map of
 * selected-cell counts per row. SetCellState keeps the three in step, so selection changes go
 * through it. Every row, column and delete operation repairs the set and the map, then moves or
 * clears the focus and anchor. Changed cell states are queued for redraw, and TakeChangedCells
 * hands them over.
 */
#include "grid/GridModel.h"

#include <algorithm>

namespace {

// Far beyond any library, small enough that a bad count cannot exhaust memory.
constexpr int kMaxRows = 1 << 20;
// Both limits make the count setters and InsertRow refuse larger sizes.
constexpr int kMaxColumns = 1024;
// Beyond this many changed cells a redraw of everything is cheaper than keeping them.
constexpr std::size_t kMaxChangedCells = 4096;

// A key holds the row in its low 32 bits and the column in its high 32 bits.
int RowOf(std::uint64_t key) {
  return static_cast<int>(key & 0xFFFFFFFFu);
}

int ColumnOf(std::uint64_t key) {
  return static_cast<int>(key >> 32);
}

}  // namespace

// Columns come first, so the rows added next get their cells. The fixed counts come last, since
// they may grow the counts set before them.
GridModel::GridModel(int rows, int cols, int fixedRows, int fixedCols) {
  SetColumnCount(cols);
  SetRowCount(rows);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
}

GridCell GridModel::NewCell(int col) const {
  GridCell cell;
  // A new cell takes the format of row 0's cell in its column. With no rows, or for a column row 0
  // lacks, it keeps the default.
  if (!m_rows.empty() && col < static_cast<int>(m_rows[0].size()))
    cell.format = m_rows[0][col].format;
  return cell;
}

bool GridModel::SetRowCount(int count) {
  // An out-of-range count changes nothing and returns false.
  if (count < 0 || count > kMaxRows) return false;
  const int old = GetRowCount();
  if (count < old) {
    // When shrinking, the removed rows' keys, row counts, focus and anchor go first, and the fixed
    // rows are cut to fit.
    std::erase_if(m_selected, [count](std::uint64_t key) { return RowOf(key) >= count; });
    m_selectedRows.erase(m_selectedRows.lower_bound(count), m_selectedRows.end());
    m_previousSelection.clear();
    if (m_focus.row >= count) m_focus = {};
    if (m_anchor.row >= count) m_anchor = {};
    m_fixedRows = std::min(m_fixedRows, count);
  }
  m_rows.resize(count);
  m_rowHeights.resize(count, m_defaultRowHeight);
  for (int row = old; row < count; ++row) {
    m_rows[row].reserve(m_colWidths.size());
    for (int col = 0; col < GetColumnCount(); ++col) m_rows[row].push_back(NewCell(col));
  }
  return true;
}

bool GridModel::SetColumnCount(int count) {
  if (count < 0 || count > kMaxColumns) return false;
  const int old = GetColumnCount();
  if (count < old) {
    std::erase_if(m_selected, [count](std::uint64_t key) { return ColumnOf(key) >= count; });
    // Removing columns changes how many selected cells each row has, so the per-row counts are
    // rebuilt from the remaining keys.
    RecountSelectedRows();
    m_previousSelection.clear();
    if (m_focus.col >= count) m_focus = {};
    if (m_anchor.col >= count) m_anchor = {};
    m_fixedCols = std::min(m_fixedCols, count);
  }
  m_colWidths.resize(count, m_defaultColWidth);
  // New columns start with edit type 0.
  m_editTypes.resize(count, 0);
  for (auto& row : m_rows) {
    if (count < old) {
      row.resize(count);
    } else {
      for (int col = old; col < count; ++col) row.push_back(NewCell(col));
    }
  }
  return true;
}

bool GridModel::SetFixedRowCount(int count) {
  if (count < 0) return false;
  if (GetRowCount() < count && !SetRowCount(count)) return false;
  // Focus inside rows that become fixed is dropped together with its flag, since fixed cells never
  // hold focus.
  if (m_focus.row >= 0 && m_focus.row < count) {
    m_rows[m_focus.row][m_focus.col].state &= ~kCellFocused;
    m_focus = {};
  }
  m_fixedRows = count;
  return true;
}

bool GridModel::SetFixedColumnCount(int count) {
  if (count < 0) return false;
  if (GetColumnCount() < count && !SetColumnCount(count)) return false;
  m_fixedCols = count;
  return true;
}

int GridModel::InsertRow(std::string_view text, int index) {
  // Only -1 appends: an index equal to the row count is refused.
  if (index < -1 || index >= GetRowCount() || GetRowCount() >= kMaxRows) return -1;
  // A grid with no columns gets one, so the text has a cell to go in.
  if (GetColumnCount() == 0) SetColumnCount(1);
  const int row = index == -1 ? GetRowCount() : index;
  std::vector<GridCell> cells;
  cells.reserve(m_colWidths.size());
  for (int col = 0; col < GetColumnCount(); ++col) cells.push_back(NewCell(col));
  cells[0].text = text;
  if (index == -1) {
    m_rows.push_back(std::move(cells));
    m_rowHeights.push_back(m_defaultRowHeight);
    return row;
  }
  m_rows.insert(m_rows.begin() + row, std::move(cells));
  m_rowHeights.insert(m_rowHeights.begin() + row, m_defaultRowHeight);
  // The cells below moved down: their selection keys and the focus follow them.
  ShiftSelectedRows(row, 1);
  if (m_focus.row >= row) ++m_focus.row;
  if (m_anchor.row >= row) ++m_anchor.row;
  return row;
}

void GridModel::ShiftSelectedRows(int from, int by) {
  m_previousSelection.clear();
  // Only the selected rows that moved are rekeyed; deleting from the bottom up moves none.
  const auto first = m_selectedRows.lower_bound(from);
  if (first == m_selectedRows.end()) return;
  // The moved entries are copied out first, since the map's tail is erased before reinsertion.
  const std::vector<std::pair<int, int>> moving(first, m_selectedRows.end());
  m_selectedRows.erase(first, m_selectedRows.end());
  std::vector<std::uint64_t> keys;
  for (const auto& [row, count] : moving) {
    for (int col = 0; col < GetColumnCount(); ++col) {
      const auto key = m_selected.find(PackCell(row, col));
      if (key == m_selected.end()) continue;
      // New keys are collected and inserted only at the end. Inserting them at once could collide
      // with a key not yet moved, such as row 3 becoming 4 while row 4 is still selected.
      keys.push_back(PackCell(row + by, col));
      m_selected.erase(key);
    }
    // Every shifted row still lies beyond all the rows left in the map, so inserting at the end
    // keeps the map ordered.
    m_selectedRows.emplace_hint(m_selectedRows.end(), row + by, count);
  }
  m_selected.insert(keys.begin(), keys.end());
}

void GridModel::RecountSelectedRows() {
  m_selectedRows.clear();
  for (const std::uint64_t key : m_selected) ++m_selectedRows[RowOf(key)];
}

void GridModel::RecordChange(int row, int col) {
  // Once the limit has been hit, no more cells are queued until TakeChangedCells resets the flag.
  if (m_manyChanged) return;
  if (m_changed.size() >= kMaxChangedCells) {
    m_changed.clear();
    m_manyChanged = true;
    return;
  }
  m_changed.push_back({row, col});
}

void GridModel::TakeChangedCells(std::vector<CellId>& cells, bool& many) {
  // The swap hands the list over without copying. Whatever the caller passed in lands in m_changed
  // and is cleared.
  cells.swap(m_changed);
  m_changed.clear();
  many = m_manyChanged;
  m_manyChanged = false;
}

int GridModel::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return 0;
  m_rows.erase(m_rows.begin() + row);
  m_rowHeights.erase(m_rowHeights.begin() + row);
  // Deleting a fixed row leaves one fewer fixed row.
  if (row < m_fixedRows) --m_fixedRows;
  if (m_selectedRows.erase(row) != 0)
    for (int col = 0; col < GetColumnCount(); ++col) m_selected.erase(PackCell(row, col));
  ShiftSelectedRows(row + 1, -1);
  if (m_focus.row == row) {
    m_focus = {};
  } else if (m_focus.row > row) {
    --m_focus.row;
  }
  if (m_anchor.row == row) {
    m_anchor = {};
  } else if (m_anchor.row > row) {
    --m_anchor.row;
  }
  return 1;
}

void GridModel::DeleteDataRows() {
  // All at once: deleting row by row would rebuild the selection once per row.
  const int keep = std::min(m_fixedRows, GetRowCount());
  std::erase_if(m_selected, [keep](std::uint64_t key) { return RowOf(key) >= keep; });
  m_selectedRows.erase(m_selectedRows.lower_bound(keep), m_selectedRows.end());
  m_previousSelection.clear();
  m_rows.resize(keep);
  m_rowHeights.resize(keep);
  if (m_focus.row >= keep) m_focus = {};
  if (m_anchor.row >= keep) m_anchor = {};
}

int GridModel::SetCell(const CellItem& item) {
  if (!IsValid(item.row, item.col)) return 0;
  GridCell& cell = m_rows[item.row][item.col];
  if (item.mask & kCellMaskText) cell.text = item.text;
  if (item.mask & kCellMaskImage) cell.image = item.image;
  if (item.mask & kCellMaskData) cell.data = item.data;
  // The state goes through SetCellState, so the selection set, the row counts and the change queue
  // follow it.
  if (item.mask & kCellMaskState) SetCellState(item.row, item.col, item.state);
  if (item.mask & kCellMaskFormat) cell.format = item.format;
  // extra is copied whatever the mask says.
  cell.extra = item.extra;
  return 1;
}

int GridModel::GetCell(CellItem& item) const {
  if (!IsValid(item.row, item.col)) return 0;
  const GridCell& cell = m_rows[item.row][item.col];
  if (item.mask & kCellMaskText) item.text = cell.text;
  if (item.mask & kCellMaskImage) item.image = cell.image;
  if (item.mask & kCellMaskData) item.data = cell.data;
  if (item.mask & kCellMaskState) item.state = cell.state;
  if (item.mask & kCellMaskFormat) item.format = cell.format;
  // extra is always read back, whatever the mask.
  item.extra = cell.extra;
  return 1;
}

int GridModel::SetCellText(int row, int col, std::string_view text) {
  if (!IsValid(row, col)) return 0;
  m_rows[row][col].text = text;
  return 1;
}

int GridModel::SetCellData(int row, int col, std::uint32_t data) {
  if (!IsValid(row, col)) return 0;
  m_rows[row][col].data = data;
  return 1;
}

int GridModel::SetCellImage(int row, int col, int image) {
  if (!IsValid(row, col)) return 0;
  m_rows[row][col].image = image;
  return 1;
}

int GridModel::SetCellFormat(int row, int col, std::uint32_t format) {
  if (!IsValid(row, col)) return 0;
  m_rows[row][col].format = format;
  return 1;
}

int GridModel::SetCellState(int row, int col, std::uint32_t state) {
  if (!IsValid(row, col)) return 0;
  GridCell& cell = m_rows[row][col];
  // The set and the row count change only when the selected bit flips. Setting it twice neither
  // adds a key twice nor counts the row twice.
  if ((cell.state ^ state) & kCellSelected) {
    if (state & kCellSelected) {
      m_selected.insert(PackCell(row, col));
      ++m_selectedRows[row];
    } else {
      m_selected.erase(PackCell(row, col));
      const auto count = m_selectedRows.find(row);
      // A row whose count drops to zero leaves the map.
      if (count != m_selectedRows.end() && --count->second <= 0) m_selectedRows.erase(count);
    }
  }
  // Only a real change is queued for redraw.
  if (cell.state != state) RecordChange(row, col);
  cell.state = state;
  return 1;
}

std::uint32_t GridModel::GetCellState(int row, int col) const {
  return IsValid(row, col) ? m_rows[row][col].state : 0;
}

std::uint32_t GridModel::GetCellFormat(int row, int col) const {
  return IsValid(row, col) ? m_rows[row][col].format : 0;
}

const GridCell* GridModel::Cell(int row, int col) const {
  return IsValid(row, col) ? &m_rows[row][col] : nullptr;
}

std::string_view GridModel::GetCellText(int row, int col) const {
  return IsValid(row, col) ? std::string_view(m_rows[row][col].text) : std::string_view();
}

// -1 for a row out of range, which lets callers tell it from a real height.
int GridModel::GetRowHeight(int row) const {
  return row >= 0 && row < GetRowCount() ? m_rowHeights[row] : -1;
}

int GridModel::GetColumnWidth(int col) const {
  return col >= 0 && col < GetColumnCount() ? m_colWidths[col] : -1;
}

int GridModel::SetRowHeight(int row, int pixels) {
  if (row < 0 || row >= GetRowCount() || pixels < 0) return 0;
  m_rowHeights[row] = pixels;
  return 1;
}

int GridModel::SetColumnWidth(int col, int pixels) {
  if (col < 0 || col >= GetColumnCount() || pixels < 0) return 0;
  m_colWidths[col] = pixels;
  return 1;
}

void GridModel::SetColumnWidths(const std::vector<int>& widths) {
  for (int col = 0; col < GetColumnCount() && col < static_cast<int>(widths.size()); ++col)
    SetColumnWidth(col, widths[col]);
}

int GridModel::SetColumnEditType(int col, std::uint32_t type) {
  if (col < 0 || col >= GetColumnCount()) return 0;
  m_editTypes[col] = type;
  return 1;
}

std::uint32_t GridModel::GetColumnEditType(int col) const {
  return col >= 0 && col < GetColumnCount() ? m_editTypes[col] : 0;
}

int GridModel::GetFixedRowHeight() const {
  int height = 0;
  // Fixed rows past the row count add nothing.
  for (int row = 0; row < m_fixedRows && row < GetRowCount(); ++row) height += m_rowHeights[row];
  return height;
}

int GridModel::GetFixedColumnWidth() const {
  int width = 0;
  for (int col = 0; col < m_fixedCols && col < GetColumnCount(); ++col) width += m_colWidths[col];
  return width;
}

int GridModel::GetTotalColumnWidth() const {
  int width = 0;
  for (const int w : m_colWidths) width += w;
  return width;
}

void GridModel::SetSelectedBit(int row, int col, bool selected) {
  const std::uint32_t state = GetCellState(row, col);
  SetCellState(row, col, selected ? (state | kCellSelected) : (state & ~kCellSelected));
}

void GridModel::SelectRange(const CellRange& range) {
  // With selection turned off, nothing changes, not even the clearing of cells outside the range.
  if (!m_selectionEnabled) return;
  const int minRow = std::max(range.minRow, 0);
  const int minCol = std::max(range.minCol, 0);
  const int maxRow = std::min(range.maxRow, GetRowCount() - 1);
  const int maxCol = std::min(range.maxCol, GetColumnCount() - 1);
  // A negative minimum, or a range that is empty after clamping, clears the whole selection.
  const bool empty = range.minRow < 0 || range.minCol < 0 || minRow > maxRow || minCol > maxCol;
  // Leaving keys are collected first, because SetSelectedBit erases from m_selected and would
  // break the loop over it.
  std::vector<std::uint64_t> leaving;
  for (const std::uint64_t key : m_selected) {
    const int row = RowOf(key);
    const int col = ColumnOf(key);
    if (empty || row < minRow || row > maxRow || col < minCol || col > maxCol)
      leaving.push_back(key);
  }
  for (const std::uint64_t key : leaving) SetSelectedBit(RowOf(key), ColumnOf(key), false);
  if (empty) return;
  // Cells already selected are skipped, so only newly selected cells are queued as changes.
  for (int row = minRow; row <= maxRow; ++row)
    for (int col = minCol; col <= maxCol; ++col)
      if (!(m_rows[row][col].state & kCellSelected)) SetSelectedBit(row, col, true);
}

void GridModel::AddPreviousSelection() {
  for (const std::uint64_t key : m_previousSelection)
    SetSelectedBit(RowOf(key), ColumnOf(key), true);
}

void GridModel::SelectAllCells() {
  // Selects every non-fixed cell. Fixed rows and fixed columns stay unselected.
  SelectRange({m_fixedRows, m_fixedCols, GetRowCount() - 1, GetColumnCount() - 1});
}

void GridModel::ResetSelection() {
  m_selected.clear();
  m_selectedRows.clear();
  m_previousSelection.clear();
  // The bits are cleared directly without queueing each cell, so the whole grid is marked for
  // redraw instead.
  m_manyChanged = true;
  m_changed.clear();
  for (auto& row : m_rows)
    for (GridCell& cell : row) cell.state &= ~kCellSelected;
  // When the grid has cells and selection is on, cell (0, 0) ends up selected.
  SelectRange({0, 0, 0, 0});
}

CellRange GridModel::GetSelectionBounds() const {
  // An empty selection returns minimums above maximums: the row and column counts against -1.
  CellRange bounds{GetRowCount(), GetColumnCount(), -1, -1};
  for (const std::uint64_t key : m_selected) {
    const int row = RowOf(key);
    const int col = ColumnOf(key);
    bounds.minRow = std::min(bounds.minRow, row);
    bounds.minCol = std::min(bounds.minCol, col);
    bounds.maxRow = std::max(bounds.maxRow, row);
    bounds.maxCol = std::max(bounds.maxCol, col);
  }
  return bounds;
}

bool GridModel::IsCellSelected(int row, int col) const {
  return IsValid(row, col) && m_selected.contains(PackCell(row, col));
}

void GridModel::ToggleRowSelection(int row) {
  if (!m_selectionEnabled || row < 0 || row >= GetRowCount()) return;
  // Each cell flips on its own, so a partly selected row ends with the opposite cells selected.
  for (int col = 0; col < GetColumnCount(); ++col)
    SetSelectedBit(row, col, !IsCellSelected(row, col));
}

void GridModel::SetFocusCell(int row, int col) {
  // The old focus cell loses its flag first. An invalid target leaves the grid with no focus.
  if (IsValid(m_focus.row, m_focus.col)) m_rows[m_focus.row][m_focus.col].state &= ~kCellFocused;
  m_focus = {};
  if (!IsValid(row, col)) return;
  m_focus = {row, col};
  m_rows[row][col].state |= kCellFocused;
}
