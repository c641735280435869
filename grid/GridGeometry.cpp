#include "grid/GridGeometry.h"

#include <algorithm>

int GridGeometry::ColumnLeft(int col) const {
  int x = 0;
  const int fixedCols = m_model.GetFixedColumnCount();
  for (int c = 0; c < col; ++c) x += m_model.GetColumnWidth(c);
  return col < fixedCols ? x : x - m_scrollX;
}

int GridGeometry::RowTop(int row) const {
  const int fixedRows = m_model.GetFixedRowCount();
  if (row < 0 || row >= m_model.GetRowCount()) return -1;
  int y = 0;
  if (row < fixedRows) {
    for (int r = 0; r < row; ++r) y += m_model.GetRowHeight(r);
    return y;
  }
  if (row < m_topRow) return -1;
  y = m_model.GetFixedRowHeight();
  for (int r = m_topRow; r < row; ++r) {
    y += m_model.GetRowHeight(r);
    if (y >= m_height) return -1;
  }
  return y < m_height ? y : -1;
}

bool GridGeometry::CellRect(int row, int col, GridRect& rect) const {
  if (!m_model.IsValid(row, col)) return false;
  const int y = RowTop(row);
  if (y < 0) return false;
  rect = {ColumnLeft(col), y, m_model.GetColumnWidth(col), m_model.GetRowHeight(row)};
  return rect.Right() > 0 && rect.x < m_width;
}

bool GridGeometry::IsCellFullyVisible(int row, int col) const {
  GridRect rect;
  if (!CellRect(row, col, rect)) return false;
  const bool fixedCol = col < m_model.GetFixedColumnCount();
  const int left = fixedCol ? 0 : m_model.GetFixedColumnWidth();
  return rect.Bottom() <= m_height && rect.x >= left && rect.Right() <= m_width;
}

CellId GridGeometry::HitTest(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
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
    for (int r = std::max(m_topRow, m.GetFixedRowCount()); r < m.GetRowCount() && top < m_height;
         ++r) {
      if (y < top + m.GetRowHeight(r)) {
        row = r;
        break;
      }
      top += m.GetRowHeight(r);
    }
  }
  if (row < 0) return {};
  int col = -1;
  int left = 0;
  for (int c = 0; c < m.GetColumnCount(); ++c) {
    if (c == m.GetFixedColumnCount()) left -= m_scrollX;
    if (x >= left && x < left + m.GetColumnWidth(c) &&
        (c < m.GetFixedColumnCount() || x >= m.GetFixedColumnWidth())) {
      col = c;
      break;
    }
    left += m.GetColumnWidth(c);
  }
  if (col < 0) return {};
  return {row, col};
}

int GridGeometry::LastVisibleRow() const {
  int y = m_model.GetFixedRowHeight();
  int last = -1;
  for (int r = std::max(m_topRow, m_model.GetFixedRowCount());
       r < m_model.GetRowCount() && y < m_height; ++r) {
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
  while (top > fixedRows && used + m_model.GetRowHeight(top - 1) <= space) {
    used += m_model.GetRowHeight(top - 1);
    --top;
  }
  return std::max(std::min(top, m_model.GetRowCount() - 1), fixedRows);
}

int GridGeometry::PageRows() const {
  const int space = m_height - m_model.GetFixedRowHeight();
  int used = 0;
  int rows = 0;
  for (int r = std::max(m_topRow, m_model.GetFixedRowCount()); r < m_model.GetRowCount(); ++r) {
    if (used + m_model.GetRowHeight(r) > space) break;
    used += m_model.GetRowHeight(r);
    ++rows;
  }
  return std::max(rows, 1);
}
