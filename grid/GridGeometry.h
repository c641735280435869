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
// horizontal scroll offset. A single question walks only the rows in view; a paint, which asks
// about every cell, first has the row tops and column edges worked out once (Prepare), so each
// cell's place then costs the same whatever the row count. A geometry describes the grid as it
// was when made: make a new one after a change.
class GridGeometry {
 public:
  GridGeometry(const GridModel& model, int topRow, int scrollX, int clientWidth, int clientHeight)
      : m_model(model),
        m_topRow(topRow),
        m_scrollX(scrollX),
        m_width(clientWidth),
        m_height(clientHeight) {}

  // Works out the tops of the rows in view and the column edges for the questions that follow.
  void Prepare() const;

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
  // The top of a non-fixed row from TopRow() on, walking the rows in view; -1 when not shown.
  int WalkRowTop(int row) const;

  int m_topRow;
  int m_scrollX;
  int m_width;
  int m_height;
  // Filled by Prepare: the tops of the non-fixed rows in view from TopRow() on, and the left
  // edges of the columns before scrolling, with the right edge of the last one at the end.
  mutable std::vector<int> m_visibleTops;
  mutable std::vector<int> m_columnLefts;
  mutable bool m_prepared = false;
};

// Where the in-place choice list opens over a cell: its top and height in the client area.
struct ChoiceListSpan {
  int top = 0;
  int height = 0;
  bool operator==(const ChoiceListSpan&) const = default;
};

// The list shows `rows` rows (its items, and the cell's own text when no item matches) of the
// cell's height: fewer than four fit exactly inside its frame; from four on it is four rows and
// a scroll bar tall. It opens at the cell's top, or ends at the client's bottom when there is no
// room below.
ChoiceListSpan ChoiceListPlace(int cellTop, int cellHeight, int rows, int frame, int scrollBar,
                               int clientHeight);
