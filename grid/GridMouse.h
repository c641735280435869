#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

#include "grid/CellItem.h"
#include "grid/MouseMode.h"

class CGridCtrl;
class GridControl;
class GridState;
class GridModel;
class QMouseEvent;
class QPainter;

// The grid's mouse: what a press, a move and a release select, when a click opens the location
// list, when a press turns into a drag, how dividers size columns, and what the owner is told.
class GridMouse {
 public:
  GridMouse(CGridCtrl& grid, GridState& state, GridControl& control)
      : m_grid(grid), m_state(state), m_control(control) {}

  void Press(QMouseEvent* event);
  void Move(QMouseEvent* event);
  void Release(QMouseEvent* event);
  void DoubleClick(QMouseEvent* event);
  // The line of a column or row being sized, over the painted cells.
  void PaintSizingLine(QPainter& painter) const;

 private:
  // The grid's cells, which this part changes.
  GridModel& Model() const;
  MouseMode Mode() const;
  void LeftButtonDown(QPoint point, Qt::KeyboardModifiers modifiers);
  MouseMode HoverModeAt(QPoint point) const;
  void UpdateHoverMode(QPoint point);
  // The line of a column or row being sized, at the point; empty when nothing is sized.
  QRect SizingLine(QPoint point) const;
  QPoint ConfineToClient(QPoint point) const;
  void FinishColumnSizing(QPoint point);
  void FinishRowSizing(QPoint point);
  void SelectFocusRow();

  CGridCtrl& m_grid;
  GridState& m_state;
  GridControl& m_control;
  CellId m_clickedCell;
  QPoint m_clickPoint;
  QPoint m_lastPoint;
  int m_dragMoveCount = 0;
  // Set only while a right press is handled as a left one: it never opens an editor.
  bool m_rightClick = false;
  bool m_pressedOnDivider = false;
  // The focus cell when a press on a column divider began, restored when the sizing ends.
  CellId m_savedFocus;
  int m_sizingIndex = -1;
};
