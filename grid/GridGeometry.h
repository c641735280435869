#pragma once

#include <algorithm>
#include <vector>

#include "grid/CellItem.h"
#include "grid/GridModel.h"

struct GridRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

// Where the cells lie in the client area. Fixed rows stay at the top and fixed columns at the
// left; the other rows start at the top row and the other columns are shifted left by the
// horizontal scroll offset. The tops of the rows in view are worked out once, on the first
// question that needs them, so a paint asks for each cell's place at constant cost whatever the
// row count. A geometry describes the grid as it was when made: make a new one after a change.
class GridGeometry {
 public:
  GridGeometry(const GridModel& model, int topRow, int scrollX, int clientWidth, int clientHeight)
      : m_model(model),
        m_topRow(topRow),
        m_scrollX(scrollX),
        m_width(clientWidth),
        m_height(clientHeight) {}

  // False when the cell is out of range or scrolled out of the client area.
  bool CellRect(int row, int col, GridRect& rect) const;
  bool IsCellFullyVisible(int row, int col) const;
  int ColumnLeft(int col) const;
  int RowTop(int row) const;  // -1 when not shown
  // The cell under a point, fixed cells included; (-1, -1) when none.
  CellId HitTest(int x, int y) const;
  // The first non-fixed row in view.
  int TopRow() const { return std::max(m_topRow, m_model.GetFixedRowCount()); }
  // The last row whose top lies in the client area.
  int LastVisibleRow() const;
  // The top row that shows the last row fully at the bottom.
  int MaxTopRow() const;
  // The non-fixed rows that fit fully below the fixed rows, at least 1.
  int PageRows() const;

 private:
  const GridModel& m_model;
  // The tops of the non-fixed rows in view, from TopRow() on.
  const std::vector<int>& VisibleTops() const;
  const std::vector<int>& ColumnLefts() const;

  int m_topRow;
  int m_scrollX;
  int m_width;
  int m_height;
  mutable std::vector<int> m_visibleTops;
  mutable bool m_haveTops = false;
  mutable std::vector<int> m_columnLefts;
};
