/*
 * Converts between cells and pixel positions in the client area. Row tops are summed from the
 * fixed rows down and then from the top row on, and column edges are shifted by the scroll offset
 * unless the column is fixed. Prepare caches the tops of the rows in view and every column edge.
 * RowTop, ColumnLeft and LastVisibleRow use the cache once it is filled and walk the model
 * otherwise. HitTest always prepares first. ChoiceListPlace is a free helper that sizes the
 * in-place list.
 */
#include "grid/GridGeometry.h"

#include <algorithm>

void GridGeometry::Prepare() const {
  // Only the first call fills the caches. Later calls would otherwise append duplicates.
  if (m_prepared) return;
  m_prepared = true;
  int y = m_model.GetFixedRowHeight();
  // Stops at the first row whose top is at or below the client's bottom, so only rows whose top is
  // in view are cached.
  for (int r = TopRow(); r < m_model.GetRowCount() && y < m_height; ++r) {
    m_visibleTops.push_back(y);
    y += m_model.GetRowHeight(r);
  }
  m_columnLefts.reserve(m_model.GetColumnCount() + 1);
  int x = 0;
  m_columnLefts.push_back(0);
  for (int c = 0; c < m_model.GetColumnCount(); ++c) {
    x += m_model.GetColumnWidth(c);
    m_columnLefts.push_back(x);
  }
}

int GridGeometry::ColumnLeft(int col) const {
  int x = 0;
  // An index past the last column gives the right edge of the last column.
  const int clamped = std::clamp(col, 0, m_model.GetColumnCount());
  if (m_prepared) {
    x = m_columnLefts[clamped];
  } else {
    for (int c = 0; c < clamped; ++c) x += m_model.GetColumnWidth(c);
  }
  // Example: widths 50, 80, 60, one fixed column and scroll 30 give ColumnLeft(2) = 130 - 30 =
  // 100, while ColumnLeft(0) stays 0.
  return col < m_model.GetFixedColumnCount() ? x : x - m_scrollX;
}

int GridGeometry::WalkRowTop(int row) const {
  int y = m_model.GetFixedRowHeight();
  for (int r = TopRow(); r < row; ++r) {
    y += m_model.GetRowHeight(r);
    if (y >= m_height) return -1;
  }
  return y < m_height ? y : -1;
}

int GridGeometry::RowTop(int row) const {
  const int fixedRows = m_model.GetFixedRowCount();
  if (row < 0 || row >= m_model.GetRowCount()) return -1;
  // Fixed rows never scroll, so their top is the plain sum of the heights above them.
  if (row < fixedRows) {
    int y = 0;
    for (int r = 0; r < row; ++r) y += m_model.GetRowHeight(r);
    return y;
  }
  const int index = row - TopRow();
  // A negative index means the row is scrolled above the top row.
  if (index < 0) return -1;
  if (!m_prepared) return WalkRowTop(row);
  return index < static_cast<int>(m_visibleTops.size()) ? m_visibleTops[index] : -1;
}

bool GridGeometry::CellRect(int row, int col, GridRect& rect) const {
  if (!m_model.IsValid(row, col)) return false;
  const int y = RowTop(row);
  if (y < 0) return false;
  rect = {ColumnLeft(col), y, m_model.GetColumnWidth(col), m_model.GetRowHeight(row)};
  // A cell that lies only partly off either side still counts as shown.
  return rect.Right() > 0 && rect.x < m_width;
}

bool GridGeometry::IsCellFullyVisible(int row, int col) const {
  GridRect rect;
  if (!CellRect(row, col, rect)) return false;
  const bool fixedCol = col < m_model.GetFixedColumnCount();
  // A scrolled cell must start right of the fixed columns, since those cover it.
  const int left = fixedCol ? 0 : m_model.GetFixedColumnWidth();
  return rect.Bottom() <= m_height && rect.x >= left && rect.Right() <= m_width;
}

CellId GridGeometry::HitTest(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  Prepare();
  const GridModel& m = m_model;
  int row = -1;
  int top = 0;
  for (int r = 0; r < m.GetFixedRowCount() && r < m.GetRowCount(); ++r) {
    if (y < top + m.GetRowHeight(r)) {
      row = r;
      break;
    }
    top += m.GetRowHeight(r);
  }
  if (row < 0) {
    const std::vector<int>& tops = m_visibleTops;
    // The last row whose top lies at or above y, if y is inside it.
    const auto after = std::upper_bound(tops.begin(), tops.end(), y);
    if (after != tops.begin()) {
      const int candidate = TopRow() + static_cast<int>(after - tops.begin()) - 1;
      if (y < *(after - 1) + m.GetRowHeight(candidate)) row = candidate;
    }
  }
  if (row < 0) return {};
  const std::vector<int>& lefts = m_columnLefts;
  const int fixedWidth = m.GetFixedColumnWidth();
  for (int c = 0; c < m.GetColumnCount(); ++c) {
    const int left = c < m.GetFixedColumnCount() ? lefts[c] : lefts[c] - m_scrollX;
    // A scrolled column slid under the fixed columns is not hit there, because the fixed columns
    // are drawn over it.
    if (x >= left && x < left + m.GetColumnWidth(c) &&
        (c < m.GetFixedColumnCount() || x >= fixedWidth))
      return {row, c};
  }
  return {};
}

int GridGeometry::LastVisibleRow() const {
  if (m_prepared) {
    const int shown = static_cast<int>(m_visibleTops.size());
    return shown == 0 ? -1 : TopRow() + shown - 1;
  }
  int y = m_model.GetFixedRowHeight();
  int last = -1;
  for (int r = TopRow(); r < m_model.GetRowCount() && y < m_height; ++r) {
    last = r;
    y += m_model.GetRowHeight(r);
  }
  return last;
}

int GridGeometry::MaxTopRow() const {
  const int fixedRows = m_model.GetFixedRowCount();
  const int space = m_height - m_model.GetFixedRowHeight();
  int used = 0;
  int top = m_model.GetRowCount();
  // Adds rows from the bottom up while they still fit. Example: 20 pixels of fixed rows in a
  // 100-pixel client leave 80, and with rows of 20 over 10 rows the loop stops at top 6, so rows 6
  // to 9 fill the space.
  while (top > fixedRows && used + m_model.GetRowHeight(top - 1) <= space) {
    used += m_model.GetRowHeight(top - 1);
    --top;
  }
  // The result is kept within the non-fixed rows.
  return std::max(std::min(top, m_model.GetRowCount() - 1), fixedRows);
}

int GridGeometry::PageRows() const {
  const int space = m_height - m_model.GetFixedRowHeight();
  int used = 0;
  int rows = 0;
  for (int r = TopRow(); r < m_model.GetRowCount(); ++r) {
    if (used + m_model.GetRowHeight(r) > space) break;
    used += m_model.GetRowHeight(r);
    ++rows;
  }
  // At least 1, so paging moves even when a single row is taller than the space.
  return std::max(rows, 1);
}

ChoiceListSpan ChoiceListPlace(int cellTop, int cellHeight, int rows, int frame, int scrollBar,
                               int clientHeight) {
  constexpr int kMaxRows = 4;
  // Example with a cell height of 20 and a frame of 1: two rows give 2 * 20 + 2 = 42, and six rows
  // give 80 plus the scroll bar.
  const int height = rows >= kMaxRows ? kMaxRows * cellHeight + scrollBar
                                      : std::max(rows, 1) * cellHeight + 2 * frame;
  if (cellTop + height <= clientHeight) return {cellTop, height};
  // No room below: the list ends at the bottom of the client area and opens upwards.
  const int top = std::max(clientHeight - height, 0);
  return {top, clientHeight - top};
}
