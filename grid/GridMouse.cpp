// How the grid answers the mouse: selecting rows, opening the location list, starting drags and
// sizing columns, and what it tells its owner.
#include "grid/GridMouse.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "grid/CGridCtrl.h"
#include "grid/ColumnFit.h"
#include "grid/GridControl.h"
#include "grid/GridState.h"
#include "grid/IGridOwner.h"

namespace {

// How near a divider the pointer must be to size a column or row.
constexpr int kDividerSlack = 3;

}  // namespace

// The model lives in the shared state, so every change made here is what the grid and the control
// read back.
GridModel& GridMouse::Model() const {
  return m_state.model;
}

// The mode is kept in the shared state, not here, so it carries over from a hover to a press and
// from a press through the moves to the release.
MouseMode GridMouse::Mode() const {
  return m_state.GetMouseMode();
}

// The line is drawn at the last recorded point, which Move confines to the viewport while sizing.
// When nothing is being sized the line is empty and nothing is painted.
void GridMouse::PaintSizingLine(QPainter& painter) const {
  const QRect line = SizingLine(m_lastPoint);
  if (!line.isEmpty()) painter.fillRect(line, m_grid.palette().color(QPalette::Text));
}

// A column line never goes left of the sized column's left edge plus kMinColumnWidth, the same
// floor that FinishColumnSizing applies. A row line stops only at the row's top, so a row can
// shrink to zero height.
QRect GridMouse::SizingLine(QPoint point) const {
  const GridGeometry geometry = m_grid.Geometry();
  if (Mode() == MouseMode::kSizingColumn) {
    const int x = std::max(point.x(), geometry.ColumnLeft(m_sizingIndex) + kMinColumnWidth);
    return QRect(x, 0, 1, m_grid.viewport()->height());
  }
  if (Mode() == MouseMode::kSizingRow) {
    const int y = std::max(point.y(), geometry.RowTop(m_sizingIndex));
    return QRect(0, y, m_grid.viewport()->width(), 1);
  }
  return {};
}

// Column dividers are found only in fixed rows and row dividers only in fixed columns, each only
// when its resize option is on, and the column test wins. Near a left edge only columns past the
// first count, so the grid's outer edge is never a divider. Example: for a cell from x 100 to 180,
// x 102 and x 178 are both on a divider.
MouseMode GridMouse::HoverModeAt(QPoint point) const {
  const GridGeometry geometry = m_grid.Geometry();
  const CellId cell = geometry.HitTest(point.x(), point.y());
  MouseMode mode = MouseMode::kNothing;
  if (cell.row >= 0 && cell.row < m_grid.GetFixedRowCount() && m_state.columnResize) {
    const int left = geometry.ColumnLeft(cell.col);
    const int right = left + m_grid.GetColumnWidth(cell.col);
    if ((cell.col > 0 && point.x() - left <= kDividerSlack) || right - point.x() <= kDividerSlack)
      mode = MouseMode::kOverColumnDivider;
  }
  if (mode == MouseMode::kNothing && cell.col >= 0 && cell.col < m_grid.GetFixedColumnCount() &&
      m_state.rowResize) {
    const int top = geometry.RowTop(cell.row);
    const int bottom = top + m_grid.GetRowHeight(cell.row);
    if ((cell.row > 0 && point.y() - top <= kDividerSlack) || bottom - point.y() <= kDividerSlack)
      mode = MouseMode::kOverRowDivider;
  }
  return mode;
}

// Move calls this only when no button is held, so the mode left in the state tells the next press
// whether it landed on a divider.
void GridMouse::UpdateHoverMode(QPoint point) {
  const MouseMode mode = HoverModeAt(point);
  m_state.SetMouseMode(mode);
  if (mode == MouseMode::kOverColumnDivider) {
    m_grid.viewport()->setCursor(Qt::SplitHCursor);
  } else if (mode == MouseMode::kOverRowDivider) {
    m_grid.viewport()->setCursor(Qt::SplitVCursor);
  } else {
    m_grid.viewport()->unsetCursor();
  }
}

void GridMouse::Move(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // With neither button held the move is only a hover: the divider mode and the cursor are
  // updated.
  if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton))) {
    UpdateHoverMode(point);
    m_lastPoint = point;
    return;
  }
  // A drag with only the right button held does nothing more.
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Both the old and the new line areas are invalidated, so the previous line is erased and the
  // new one is drawn. The point is confined first so the line stays inside the viewport.
  if (Mode() == MouseMode::kSizingColumn || Mode() == MouseMode::kSizingRow) {
    const QPoint confined = ConfineToClient(point);
    m_grid.viewport()->update(SizingLine(m_lastPoint));
    m_grid.viewport()->update(SizingLine(confined));
    m_lastPoint = confined;
    return;
  }
  // Selecting and dragging stop while the pointer is outside the viewport, and never happen when
  // the press missed every cell.
  if (!m_grid.viewport()->rect().contains(point) ||
      !Model().IsValid(m_clickedCell.row, m_clickedCell.col))
    return;
  switch (Mode()) {
    case MouseMode::kPrepareDrag:
      // LeftButtonDown resets the count. The drag begins on the sixth move with the left button
      // held after the press, and the earlier moves only add to the count.
      if (m_dragMoveCount == 5) {
        m_dragMoveCount = 0;
        m_control.BeginRowDrag();
      } else {
        ++m_dragMoveCount;
      }
      break;
    case MouseMode::kSelectColumns:
    case MouseMode::kSelectCells: {
      const CellId cell = m_grid.Geometry().HitTest(point.x(), point.y());
      // Outside any cell the selection keeps its last extent.
      if (cell.row < 0) break;
      const CellId anchor = Model().GetAnchor();
      // A column selection covers every row below the header between the anchor's column and the
      // pointer's column. A cell selection covers the rectangle between anchor and pointer: anchor
      // (3,1) and pointer (1,4) select rows 1 to 3 and columns 1 to 4.
      if (Mode() == MouseMode::kSelectColumns) {
        Model().SelectRange({m_grid.GetFixedRowCount(), std::min(anchor.col, cell.col),
                             m_grid.GetRowCount() - 1, std::max(anchor.col, cell.col)});
      } else {
        Model().SelectRange({std::min(anchor.row, cell.row), std::min(anchor.col, cell.col),
                             std::max(anchor.row, cell.row), std::max(anchor.col, cell.col)});
      }
      // With Ctrl, the selection saved at the press is added back to the dragged range.
      if (event->modifiers() & Qt::ControlModifier) Model().AddPreviousSelection();
      // The focus follows the pointer but never onto a fixed cell.
      if (!Model().IsFixed(cell.row, cell.col)) m_grid.SetFocusCell(cell.row, cell.col);
      m_control.RedrawChangedCells();
      break;
    }
    default:
      break;
  }
  m_lastPoint = point;
}

// Taking the max with 0 keeps clamp's lower bound at or below its upper bound when the viewport
// has zero size.
QPoint GridMouse::ConfineToClient(QPoint point) const {
  // The cursor cannot be held inside the client area here, so the sizing stops at its edge.
  return {std::clamp(point.x(), 0, std::max(m_grid.viewport()->width() - 1, 0)),
          std::clamp(point.y(), 0, std::max(m_grid.viewport()->height() - 1, 0))};
}

void GridMouse::Press(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    LeftButtonDown(point, event->modifiers());
  } else if (event->button() == Qt::RightButton) {
    // A right press selects like a left one, but never opens an editor.
    const int focusRow = m_grid.GetFocusCell().row;
    // Each cell of the focus row loses kCellFocused before the press moves the focus, and the
    // change is redrawn at once.
    for (int col = 0; col < m_grid.GetColumnCount(); ++col)
      Model().SetCellState(focusRow, col, m_grid.GetCellState(focusRow, col) & ~kCellFocused);
    m_control.RedrawChangedCells();
    // The flag is cleared right after the call, so it covers only this press.
    m_rightClick = true;
    LeftButtonDown(point, event->modifiers());
    m_rightClick = false;
  }
}

void GridMouse::LeftButtonDown(QPoint point, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  // Reset so that any drag counts its moves from this press.
  m_dragMoveCount = 0;
  // Read before setFocus below, so a drag can only start from a press made while the grid already
  // had focus.
  const bool hadFocus = m_grid.hasFocus();
  const CellId clicked = m_grid.Geometry().HitTest(point.x(), point.y());
  m_clickedCell = clicked;
  m_clickPoint = point;
  // A press outside every cell only takes focus. m_clickedCell stays invalid, which Move and
  // Release both check.
  if (clicked.row < 0) {
    m_grid.setFocus(Qt::MouseFocusReason);
    return;
  }
  // The mode still holds the hover mode set by the last move without buttons, so this tells
  // whether the press landed on a column divider.
  const bool onDivider = Mode() == MouseMode::kOverColumnDivider;
  m_pressedOnDivider = onDivider;
  if (onDivider) m_savedFocus = m_grid.GetFocusCell();
  // A press on the header never anchors a selection: a later Shift press would take the header
  // in as if it were a song.
  if (clicked.row >= m_grid.GetFixedRowCount())
    Model().SetAnchor(shift ? m_grid.GetFocusCell() : clicked);
  // A press on row 0 away from a divider only takes focus.
  if (clicked.row == 0 && !onDivider) {
    m_grid.setFocus(Qt::MouseFocusReason);
    return;
  }
  m_grid.setFocus(Qt::MouseFocusReason);
  // Pressing the focus cell when it is the only selected cell waits for the release to decide
  // whether to edit.
  if (clicked == m_grid.GetFocusCell() && m_grid.GetSelectedCount() == 1) {
    m_state.SetMouseMode(MouseMode::kPrepareEdit);
    return;
  }
  // Sizing a column leaves the focus and the scroll position alone.
  if (Mode() != MouseMode::kOverColumnDivider && Mode() != MouseMode::kOverRowDivider) {
    const int previousRow = m_grid.GetFocusCell().row;
    // Presses on header rows or fixed columns put the focus on the first data row or data column
    // instead.
    m_grid.SetFocusCell(std::max(clicked.row, m_grid.GetFixedRowCount()),
                        std::max(clicked.col, m_grid.GetFixedColumnCount()));
    if (ctrl) m_grid.RedrawRow(previousRow);
    m_grid.ScrollRowIntoView(m_grid.GetFocusCell().row);
    GridRect focusRect;
    const CellId focus = m_grid.GetFocusCell();
    // A plain press inside the data cell that now has focus opens its editor at once, unless it
    // came from the right button. The owner is synced either way.
    if (Mode() == MouseMode::kNothing && !Model().IsFixed(clicked.row, clicked.col) &&
        m_grid.Geometry().CellRect(focus.row, focus.col, focusRect) &&
        focusRect.Contains(point.x(), point.y()) && !ctrl && !shift) {
      if (!m_rightClick) m_control.StartEdit(focus.row, focus.col, QString());
      m_control.SyncOwner();
    }
    // A press on an already selected cell outside the choice column, while the grid had focus, may
    // become a drag. The selection is left alone until Move or Release decides.
    if (m_state.dragAndDrop && hadFocus && m_grid.IsCellSelected(clicked.row, clicked.col) &&
        clicked.col != m_state.columns.choice) {
      m_state.SetMouseMode(MouseMode::kPrepareDrag);
      return;
    }
  }
  if (Mode() == MouseMode::kOverColumnDivider) {
    const int left = m_grid.Geometry().ColumnLeft(clicked.col);
    // The divider belongs to the column whose right edge it is. A press within kDividerSlack plus
    // one pixels of a column's left edge sizes the previous column. Example: with the left edge at
    // 100, a press at 102 in column 3 sizes column 2.
    m_sizingIndex =
        point.x() - left < kDividerSlack + 1 && clicked.col > 0 ? clicked.col - 1 : clicked.col;
    m_state.SetMouseMode(MouseMode::kSizingColumn);
    m_lastPoint = point;
    return;
  }
  if (Mode() == MouseMode::kOverRowDivider) {
    const int top = m_grid.Geometry().RowTop(clicked.row);
    // Rows follow the same rule, measured from the row's top edge.
    m_sizingIndex =
        point.y() - top < kDividerSlack + 1 && clicked.row > 0 ? clicked.row - 1 : clicked.row;
    m_state.SetMouseMode(MouseMode::kSizingRow);
    m_lastPoint = point;
    return;
  }
  // Saved before the new range is set, so a Ctrl drag in Move can add it back.
  Model().SavePreviousSelection();
  const CellId focus = m_grid.GetFocusCell();
  CellId anchor = Model().GetAnchor();
  // With no anchor yet, the range is the focus cell alone.
  if (anchor.row < 0) anchor = focus;
  if (clicked.col < m_grid.GetFixedColumnCount()) {
    // A press on a fixed column selects whole rows.
    Model().SelectRange({std::min(anchor.row, focus.row), 0, std::max(anchor.row, focus.row),
                         m_grid.GetColumnCount() - 1});
  } else {
    // In list mode the selection always covers whole rows.
    m_state.SetMouseMode(m_state.listMode ? MouseMode::kSelectRows : MouseMode::kSelectCells);
    // With Ctrl the selection is left as it is here. The release then toggles the focus row.
    if (!ctrl) {
      if (m_state.listMode) {
        Model().SelectRange({std::min(anchor.row, focus.row), 0, std::max(anchor.row, focus.row),
                             m_grid.GetColumnCount() - 1});
      } else {
        Model().SelectRange({std::min(anchor.row, focus.row), std::min(anchor.col, focus.col),
                             std::max(anchor.row, focus.row), std::max(anchor.col, focus.col)});
      }
    }
    // A plain press can still become a drag. If it is released without moving, Release reselects
    // only the focus row.
    if (!shift && !ctrl && clicked.col != m_state.columns.choice)
      m_state.SetMouseMode(MouseMode::kPrepareDrag);
  }
  m_lastPoint = point;
  m_control.RedrawChangedCells();
}

void GridMouse::SelectFocusRow() {
  const int row = m_grid.GetFocusCell().row;
  Model().SelectRange(Model().WholeRow(row));
  m_control.RedrawChangedCells();
}

void GridMouse::Release(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    // A right release ends any mode and syncs the owner before the menu event reaches the parent.
    m_state.SetMouseMode(MouseMode::kNothing);
    m_control.SyncOwner();
    // The view shows its context menu on the release.
    if (QWidget* parent = m_grid.parentWidget()) {
      // The point is mapped from viewport to parent coordinates, because the event is sent to the
      // parent.
      QContextMenuEvent menu(QContextMenuEvent::Mouse, m_grid.viewport()->mapTo(parent, point),
                             event->globalPosition().toPoint(), event->modifiers());
      QCoreApplication::sendEvent(parent, &menu);
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const CellId focus = m_grid.GetFocusCell();
  switch (Mode()) {
    case MouseMode::kPrepareEdit: {
      GridRect rect;
      // Editing starts only when the release is still inside the focus cell and left of its
      // rightmost 20 pixels.
      if (m_grid.Geometry().CellRect(focus.row, focus.col, rect) &&
          rect.Contains(point.x(), point.y()) && point.x() < rect.Right() - 20)
        m_control.StartEdit(focus.row, focus.col, QString());
      break;
    }
    case MouseMode::kPrepareDrag:
      // Pressed on a selected row and released without dragging.
      if (ctrl) {
        // With Ctrl the focus row is toggled. Otherwise the selection shrinks to that row alone.
        Model().ToggleRowSelection(focus.row);
      } else {
        Model().ClearSelectedRange();
        SelectFocusRow();
      }
      m_control.RedrawChangedCells();
      break;
    case MouseMode::kSizingColumn:
      FinishColumnSizing(ConfineToClient(point));
      break;
    case MouseMode::kSizingRow:
      FinishRowSizing(ConfineToClient(point));
      break;
    default:
      if (ctrl) {
        Model().ToggleRowSelection(focus.row);
        m_control.RedrawChangedCells();
      }
      break;
  }
  // After the selection changes above, so that the owner sees the selection as it now stands.
  m_control.SyncOwner();
  // The mode is reset only after the switch has used it. The cursor is reset because the hover
  // mode is cleared with it.
  m_state.SetMouseMode(MouseMode::kNothing);
  m_grid.viewport()->unsetCursor();
  // The lambda captures the state pointer and the id by value, not the event, so it looks up the
  // owner again when it runs.
  if (Model().IsValid(m_clickedCell.row, m_clickedCell.col) && m_state.Owner() != nullptr) {
    const int id = m_state.controlId;
    const GridState* state = &m_state;
    // Posted, as the window system posts it: the owner hears of the click after it is over. The
    // state lives as long as the grid, and the call is dropped with the grid.
    QMetaObject::invokeMethod(
        &m_grid,
        [state, id] {
          if (IGridOwner* owner = state->Owner()) owner->GridCommand(id, 0);
        },
        Qt::QueuedConnection);
  }
  m_control.RedrawChangedCells();
}

void GridMouse::FinishColumnSizing(QPoint point) {
  // A release at the press point changes no width, though the focus is still restored. Otherwise
  // the width is the distance from the column's left edge to the pointer, at least
  // kMinColumnWidth. The widths then go through AbsorbInLastColumn with the grid's fit width
  // before they are stored back.
  if (point != m_clickPoint) {
    const int left = m_grid.Geometry().ColumnLeft(m_sizingIndex);
    const int width = std::max(point.x() - left, kMinColumnWidth);
    Model().SetColumnWidth(m_sizingIndex, width);
    std::vector<int> widths = Model().ColumnWidths();
    AbsorbInLastColumn(widths, m_grid.FitWidth());
    Model().SetColumnWidths(widths);
  }
  // Restores the focus cell saved when the press on the divider began.
  Model().SetFocusCell(m_savedFocus.row, m_savedFocus.col);
  m_control.UpdateScrollBars();
  m_control.Redraw();
}

void GridMouse::FinishRowSizing(QPoint point) {
  if (point != m_clickPoint) {
    const int top = m_grid.Geometry().RowTop(m_sizingIndex);
    // A negative row top leaves the height as it is. Unlike columns, rows get no minimum height
    // here, only zero.
    if (top >= 0) Model().SetRowHeight(m_sizingIndex, std::max(point.y() - top, 0));
  }
  m_control.UpdateScrollBars();
  m_control.Redraw();
}

void GridMouse::DoubleClick(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  // The first press of a double click on a column divider began sizing and its release ended
  // it; the pointer still over that divider makes the double click play the focus song.
  if (m_pressedOnDivider && HoverModeAt(point) == MouseMode::kOverColumnDivider) {
    const int row = m_grid.GetFocusCell().row;
    // A focus row in the header plays nothing.
    if (row < m_grid.GetFixedRowCount()) return;
    SelectFocusRow();
    if (IGridOwner* owner = m_state.Owner()) owner->PlaySong(row);
    return;
  }
  const CellId cell = m_grid.Geometry().HitTest(point.x(), point.y());
  const CellId focus = m_grid.GetFocusCell();
  GridRect focusRect;
  // Only a double click inside the focused data cell goes on.
  if (cell.row < 0 || Model().IsFixed(cell.row, cell.col) || focus.row < 0 ||
      !m_grid.Geometry().CellRect(focus.row, focus.col, focusRect) ||
      !focusRect.Contains(point.x(), point.y()))
    return;
  // The choice column opens its list; the other columns play the song.
  m_control.StartEdit(focus.row, focus.col, QString());
  // StartEdit runs for every column. Only the choice column with a choice edit type stops here;
  // the others go on to select the row and play it.
  if (focus.col == m_state.columns.choice &&
      Model().GetColumnEditType(focus.col) == kEditTypeChoice)
    return;
  SelectFocusRow();
  if (IGridOwner* owner = m_state.Owner()) owner->PlaySong(focus.row);
}
