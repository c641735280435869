// The grid's mouse, keyboard, wheel and painting handlers.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "grid/CGridCtrl.h"
#include "grid/ColumnFit.h"
#include "grid/GridPainter.h"
#include "grid/IGridOwner.h"
#include "grid/WheelScroll.h"

namespace {

// How near a divider the pointer must be to size a column or row.
constexpr int kDividerSlack = 3;

}  // namespace

// Paints the cells, then the one-pixel sizing line while a column or row is being sized. The line
// uses the same clamping as SizingLine, so the rectangles that mouseMoveEvent invalidates cover
// it.
void CGridCtrl::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const GridGeometry geometry = Geometry();
  GridPainter::Options options;
  options.images = m_images;
  options.hasFocus = hasFocus();
  options.listMode = m_listMode;
  options.dropHalf = m_dragDrop.DropHalf();
  if (m_owner != nullptr)
    options.showChoiceMarker = [this](int row) {
      return m_model.GetColumnEditType(2) == kEditTypeChoice && m_owner->CanChangeLocation(row);
    };
  GridPainter(m_model, geometry, palette(), m_gridFont, options)
      .Paint(painter, viewport()->width(), viewport()->height(), event->rect());
  // The column line never goes left of the column's left edge plus kMinColumnWidth, the same floor
  // FinishColumnSizing applies. With the left edge at 100 and the pointer at 90, the line is drawn
  // at 100 + kMinColumnWidth.
  if (m_mouseMode == MouseMode::kSizingColumn) {
    const int left = geometry.ColumnLeft(m_sizingIndex);
    const int x = std::max(m_lastPoint.x(), left + kMinColumnWidth);
    painter.fillRect(x, 0, 1, viewport()->height(), palette().color(QPalette::Text));
  } else if (m_mouseMode == MouseMode::kSizingRow) {
    const int top = geometry.RowTop(m_sizingIndex);
    const int y = std::max(m_lastPoint.y(), top);
    painter.fillRect(0, y, viewport()->width(), 1, palette().color(QPalette::Text));
  }
}

// Gives the rectangle of the sizing line for a pointer position, or an empty rectangle when
// nothing is being sized. mouseMoveEvent repaints only the old and new lines through it.
QRect CGridCtrl::SizingLine(QPoint point) const {
  const GridGeometry geometry = Geometry();
  if (m_mouseMode == MouseMode::kSizingColumn) {
    const int x = std::max(point.x(), geometry.ColumnLeft(m_sizingIndex) + kMinColumnWidth);
    return QRect(x, 0, 1, viewport()->height());
  }
  if (m_mouseMode == MouseMode::kSizingRow) {
    const int y = std::max(point.y(), geometry.RowTop(m_sizingIndex));
    return QRect(0, y, viewport()->width(), 1);
  }
  return {};
}

// Only the focus rectangle shows whether the grid has the focus.
void CGridCtrl::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RedrawRow(GetFocusCell().row);
}

void CGridCtrl::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  RedrawRow(GetFocusCell().row);
}

// Column dividers are found only in header rows, and row dividers only in fixed columns, each
// within kDividerSlack pixels of a cell edge. The left edge of column 0 and the top edge of row 0
// are excluded. Where both could match, the column divider wins. Example: a column at left 100,
// width 80; pointer x 178 gives right minus x = 2, which is at most 3, so the result is the column
// divider.
MouseMode CGridCtrl::HoverModeAt(QPoint point) const {
  const GridGeometry geometry = Geometry();
  const CellId cell = geometry.HitTest(point.x(), point.y());
  MouseMode mode = MouseMode::kNothing;
  if (cell.row >= 0 && cell.row < GetFixedRowCount() && m_columnResize) {
    const int left = geometry.ColumnLeft(cell.col);
    const int right = left + GetColumnWidth(cell.col);
    if ((cell.col > 0 && point.x() - left <= kDividerSlack) || right - point.x() <= kDividerSlack)
      mode = MouseMode::kOverColumnDivider;
  }
  if (mode == MouseMode::kNothing && cell.col >= 0 && cell.col < GetFixedColumnCount() &&
      m_rowResize) {
    const int top = geometry.RowTop(cell.row);
    const int bottom = top + GetRowHeight(cell.row);
    if ((cell.row > 0 && point.y() - top <= kDividerSlack) || bottom - point.y() <= kDividerSlack)
      mode = MouseMode::kOverRowDivider;
  }
  return mode;
}

// The hover mode is stored in m_mouseMode and the cursor set from it. LeftButtonDown reads that
// mode to decide whether a press starts sizing, so it must have been set by a move before the
// press.
void CGridCtrl::UpdateHoverMode(QPoint point) {
  const MouseMode mode = HoverModeAt(point);
  m_mouseMode = mode;
  if (mode == MouseMode::kOverColumnDivider) {
    viewport()->setCursor(Qt::SplitHCursor);
  } else if (mode == MouseMode::kOverRowDivider) {
    viewport()->setCursor(Qt::SplitVCursor);
  } else {
    viewport()->unsetCursor();
  }
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // With no button held this is only hovering: the divider mode and cursor are refreshed.
  if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton))) {
    UpdateHoverMode(point);
    m_lastPoint = point;
    return;
  }
  // A drag with only the right button does nothing further.
  if (!(event->buttons() & Qt::LeftButton)) return;
  // While sizing, the old and new line rectangles are repainted, with the point kept inside the
  // viewport.
  if (m_mouseMode == MouseMode::kSizingColumn || m_mouseMode == MouseMode::kSizingRow) {
    const QPoint confined = ConfineToClient(point);
    viewport()->update(SizingLine(m_lastPoint));
    viewport()->update(SizingLine(confined));
    m_lastPoint = confined;
    return;
  }
  // Drag selection and drag start need the pointer inside the viewport and a press that landed on
  // a valid cell.
  if (!viewport()->rect().contains(point) || !m_model.IsValid(m_clickedCell.row, m_clickedCell.col))
    return;
  switch (m_mouseMode) {
    case MouseMode::kPrepareDrag:
      // m_dragMoveCount is zeroed at the press and counts moves with the left button held. The
      // sixth such move, which finds the count at 5, starts the row drag and resets the count.
      if (m_dragMoveCount == 5) {
        m_dragMoveCount = 0;
        m_dragDrop.BeginDrag();
      } else {
        ++m_dragMoveCount;
      }
      break;
    case MouseMode::kSelectColumns:
    case MouseMode::kSelectCells: {
      const CellId cell = Geometry().HitTest(point.x(), point.y());
      if (cell.row < 0) break;
      const CellId anchor = m_model.GetAnchor();
      // Column selection spans every data row between the anchor's and pointer's columns. Cell
      // selection spans the rectangle between anchor and pointer.
      if (m_mouseMode == MouseMode::kSelectColumns) {
        m_model.SelectRange({GetFixedRowCount(), std::min(anchor.col, cell.col), GetRowCount() - 1,
                             std::max(anchor.col, cell.col)});
      } else {
        m_model.SelectRange({std::min(anchor.row, cell.row), std::min(anchor.col, cell.col),
                             std::max(anchor.row, cell.row), std::max(anchor.col, cell.col)});
      }
      // With Ctrl, the selection saved by SavePreviousSelection at the press is added to the new
      // range.
      if (event->modifiers() & Qt::ControlModifier) m_model.AddPreviousSelection();
      // The focus follows the pointer only onto non-fixed cells.
      if (!m_model.IsFixed(cell.row, cell.col)) SetFocusCell(cell.row, cell.col);
      RedrawChangedCells();
      break;
    }
    default:
      break;
  }
  m_lastPoint = point;
}

// The max with 0 keeps the clamp's upper bound from falling below its lower one when the viewport
// has no width or height.
QPoint CGridCtrl::ConfineToClient(QPoint point) const {
  // The cursor cannot be held inside the client area here, so the sizing stops at its edge.
  return {std::clamp(point.x(), 0, std::max(viewport()->width() - 1, 0)),
          std::clamp(point.y(), 0, std::max(viewport()->height() - 1, 0))};
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    LeftButtonDown(point, event->modifiers());
  } else if (event->button() == Qt::RightButton) {
    // A right press selects like a left one, but never opens an editor.
    const int focusRow = GetFocusCell().row;
    for (int col = 0; col < GetColumnCount(); ++col)
      m_model.SetCellState(focusRow, col, GetCellState(focusRow, col) & ~kCellFocused);
    RedrawChangedCells();
    m_rightClick = true;
    LeftButtonDown(point, event->modifiers());
    m_rightClick = false;
  }
}

void CGridCtrl::LeftButtonDown(QPoint point, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  m_dragMoveCount = 0;
  const bool hadFocus = hasFocus();
  const CellId clicked = Geometry().HitTest(point.x(), point.y());
  m_clickedCell = clicked;
  m_clickPoint = point;
  // A press outside every cell only takes the focus.
  if (clicked.row < 0) {
    setFocus(Qt::MouseFocusReason);
    return;
  }
  const bool onDivider = m_mouseMode == MouseMode::kOverColumnDivider;
  m_pressedOnDivider = onDivider;
  // FinishColumnSizing puts this focus back when the sizing ends.
  if (onDivider) m_savedFocus = GetFocusCell();
  // A press on the header never anchors a selection: a later Shift press would take the header
  // in as if it were a song.
  if (clicked.row >= GetFixedRowCount()) m_model.SetAnchor(shift ? GetFocusCell() : clicked);
  // A plain press on the first row only takes the focus.
  if (clicked.row == 0 && !onDivider) {
    setFocus(Qt::MouseFocusReason);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // A second press on the focus cell, when it is the only selected cell, waits for the release to
  // open the editor.
  if (clicked == GetFocusCell() && GetSelectedCount() == 1) {
    m_mouseMode = MouseMode::kPrepareEdit;
    return;
  }
  // Sizing a column leaves the focus and the scroll position alone.
  if (m_mouseMode != MouseMode::kOverColumnDivider && m_mouseMode != MouseMode::kOverRowDivider) {
    const int previousRow = GetFocusCell().row;
    // A press on a fixed row or column moves the focus to the nearest data row or column instead.
    SetFocusCell(std::max(clicked.row, GetFixedRowCount()),
                 std::max(clicked.col, GetFixedColumnCount()));
    if (ctrl) RedrawRow(previousRow);
    ScrollRowIntoView(GetFocusCell().row);
    GridRect focusRect;
    const CellId focus = GetFocusCell();
    // A plain press (no Ctrl or Shift) inside the focus cell, while no other gesture is under way,
    // opens the editor at once. A right press skips the editor but still syncs the owner.
    if (m_mouseMode == MouseMode::kNothing && !m_model.IsFixed(clicked.row, clicked.col) &&
        Geometry().CellRect(focus.row, focus.col, focusRect) &&
        focusRect.Contains(point.x(), point.y()) && !ctrl && !shift) {
      if (!m_rightClick) m_editing.Start(focus.row, focus.col, QString());
      SyncOwner();
    }
    // Pressing an already selected cell outside column 2, when the grid had the focus, prepares a
    // drag. It returns before the selection is touched, so the drag carries the whole current
    // selection.
    if (m_dragAndDrop && hadFocus && IsCellSelected(clicked.row, clicked.col) && clicked.col != 2) {
      m_mouseMode = MouseMode::kPrepareDrag;
      return;
    }
  }
  if (m_mouseMode == MouseMode::kOverColumnDivider) {
    const int left = Geometry().ColumnLeft(clicked.col);
    // A press within kDividerSlack + 1 pixels of the column's left edge sizes the column before
    // it. Example: left 100, press at 102 gives 2 < 4, so column clicked.col − 1 is sized.
    m_sizingIndex =
        point.x() - left < kDividerSlack + 1 && clicked.col > 0 ? clicked.col - 1 : clicked.col;
    m_mouseMode = MouseMode::kSizingColumn;
    m_lastPoint = point;
    return;
  }
  if (m_mouseMode == MouseMode::kOverRowDivider) {
    const int top = Geometry().RowTop(clicked.row);
    m_sizingIndex =
        point.y() - top < kDividerSlack + 1 && clicked.row > 0 ? clicked.row - 1 : clicked.row;
    m_mouseMode = MouseMode::kSizingRow;
    m_lastPoint = point;
    return;
  }
  m_model.SavePreviousSelection();
  const CellId focus = GetFocusCell();
  CellId anchor = m_model.GetAnchor();
  // With no anchor yet, the focus serves as one, so the range is just the focus row or cell.
  if (anchor.row < 0) anchor = focus;
  if (clicked.col < GetFixedColumnCount()) {
    // A press on a fixed column selects whole rows.
    m_model.SelectRange({std::min(anchor.row, focus.row), 0, std::max(anchor.row, focus.row),
                         GetColumnCount() - 1});
  } else {
    m_mouseMode = m_listMode ? MouseMode::kSelectRows : MouseMode::kSelectCells;
    // With Ctrl the selection stays as it was; the release toggles the focus row instead.
    if (!ctrl) {
      if (m_listMode) {
        m_model.SelectRange({std::min(anchor.row, focus.row), 0, std::max(anchor.row, focus.row),
                             GetColumnCount() - 1});
      } else {
        m_model.SelectRange({std::min(anchor.row, focus.row), std::min(anchor.col, focus.col),
                             std::max(anchor.row, focus.row), std::max(anchor.col, focus.col)});
      }
    }
    if (!shift && !ctrl && clicked.col != 2) m_mouseMode = MouseMode::kPrepareDrag;
  }
  m_lastPoint = point;
  RedrawChangedCells();
}

void CGridCtrl::SelectFocusRow() {
  const int row = GetFocusCell().row;
  m_model.SelectRange(m_model.WholeRow(row));
  RedrawChangedCells();
}

// A right release ends any gesture and sends a mouse context menu event to the parent. The
// position is mapped from viewport to parent coordinates, and the global position is kept for
// placing the menu.
void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    m_mouseMode = MouseMode::kNothing;
    SyncOwner();
    // The view shows its context menu on the release.
    if (QWidget* parent = parentWidget()) {
      QContextMenuEvent menu(QContextMenuEvent::Mouse, viewport()->mapTo(parent, point),
                             event->globalPosition().toPoint(), event->modifiers());
      QCoreApplication::sendEvent(parent, &menu);
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const CellId focus = GetFocusCell();
  switch (m_mouseMode) {
    case MouseMode::kPrepareEdit: {
      GridRect rect;
      // The editor opens only if the release is still inside the focus cell and left of its
      // rightmost 20 pixels.
      if (Geometry().CellRect(focus.row, focus.col, rect) && rect.Contains(point.x(), point.y()) &&
          point.x() < rect.Right() - 20)
        m_editing.Start(focus.row, focus.col, QString());
      break;
    }
    case MouseMode::kPrepareDrag:
      // Pressed on a selected row and released without dragging.
      if (ctrl) {
        m_model.ToggleRowSelection(focus.row);
      } else {
        m_model.ClearSelectedRange();
        SelectFocusRow();
      }
      RedrawChangedCells();
      break;
    case MouseMode::kSizingColumn:
      FinishColumnSizing(ConfineToClient(point));
      break;
    case MouseMode::kSizingRow:
      FinishRowSizing(ConfineToClient(point));
      break;
    default:
      if (ctrl) {
        m_model.ToggleRowSelection(focus.row);
        RedrawChangedCells();
      }
      break;
  }
  // After the selection changes above, so that the owner sees the selection as it now stands.
  SyncOwner();
  m_mouseMode = MouseMode::kNothing;
  viewport()->unsetCursor();
  if (m_model.IsValid(m_clickedCell.row, m_clickedCell.col) && m_owner != nullptr) {
    const int id = m_controlId;
    // GridCommand is queued, so it runs after this handler has finished. It checks the owner again
    // because it runs later.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
          if (m_owner != nullptr) m_owner->GridCommand(id, 0);
        },
        Qt::QueuedConnection);
  }
  RedrawChangedCells();
}

void CGridCtrl::FinishColumnSizing(QPoint point) {
  // A release back at the press point counts as a click on the divider and leaves the widths
  // alone. Example: left 100, release at x 250 gives width 150, or kMinColumnWidth if that is
  // larger.
  if (point != m_clickPoint) {
    const int left = Geometry().ColumnLeft(m_sizingIndex);
    const int width = std::max(point.x() - left, kMinColumnWidth);
    m_model.SetColumnWidth(m_sizingIndex, width);
    std::vector<int> widths = m_model.ColumnWidths();
    AbsorbInLastColumn(widths, viewport()->width());
    m_model.SetColumnWidths(widths);
  }
  m_model.SetFocusCell(m_savedFocus.row, m_savedFocus.col);
  UpdateScrollBars();
  Redraw();
}

void CGridCtrl::FinishRowSizing(QPoint point) {
  if (point != m_clickPoint) {
    const int top = Geometry().RowTop(m_sizingIndex);
    // Nothing changes when the row's top is negative. The height is never set below 0.
    if (top >= 0) m_model.SetRowHeight(m_sizingIndex, std::max(point.y() - top, 0));
  }
  UpdateScrollBars();
  Redraw();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  // The first press of a double click on a column divider began sizing and its release ended
  // it; the pointer still over that divider makes the double click play the focus song.
  if (m_pressedOnDivider && HoverModeAt(point) == MouseMode::kOverColumnDivider) {
    const int row = GetFocusCell().row;
    // With the focus in the header there is no song to play.
    if (row < GetFixedRowCount()) return;
    SelectFocusRow();
    if (m_owner != nullptr) m_owner->PlaySong(row);
    return;
  }
  const CellId cell = Geometry().HitTest(point.x(), point.y());
  const CellId focus = GetFocusCell();
  GridRect focusRect;
  // The double click must land on the focus cell in the data area; anywhere else it does nothing.
  if (cell.row < 0 || m_model.IsFixed(cell.row, cell.col) || focus.row < 0 ||
      !Geometry().CellRect(focus.row, focus.col, focusRect) ||
      !focusRect.Contains(point.x(), point.y()))
    return;
  // Column 2 chooses a location; the other columns play the song.
  m_editing.Start(focus.row, focus.col, QString());
  // The editor is started for every column. For a choice column it is left open; for the others
  // the row is selected and played.
  if (focus.col == 2 && m_model.GetColumnEditType(2) == kEditTypeChoice) return;
  SelectFocusRow();
  if (m_owner != nullptr) m_owner->PlaySong(focus.row);
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event) {
  // A mouse menu is raised on the right button's release; one from the keyboard goes to the view.
  if (event->reason() == QContextMenuEvent::Mouse) {
    event->accept();
    return;
  }
  event->ignore();
}

void CGridCtrl::wheelEvent(QWheelEvent* event) {
  const int lines = m_wheel.Lines(event->angleDelta().y(), m_wheelLines);
  if (lines != 0) ScrollLines(-lines);
  event->accept();
}

// Answers true for every navigation key it knows, even when the focus does not move. It answers
// false for other keys, or when there are no data rows. The selection it leaves always covers
// whole rows. With Shift it spans from the anchor; otherwise the anchor moves to the new focus.
bool CGridCtrl::MoveFocusByKey(int key, Qt::KeyboardModifiers modifiers) {
  CellId focus = GetFocusCell();
  const int firstRow = GetFixedRowCount();
  const int lastRow = GetRowCount() - 1;
  if (lastRow < firstRow) return false;
  const GridGeometry geometry = Geometry();
  switch (key) {
    case Qt::Key_PageUp: {
      const int before = m_topRow;
      ScrollLines(-geometry.PageRows());
      // Page keys move the focus by as many rows as the view really scrolled. If the top row goes
      // from 10 to 30, the focus moves 20 rows down. Near the list's end this can be fewer rows
      // than a page.
      focus.row += m_topRow - before;
      break;
    }
    case Qt::Key_PageDown: {
      const int before = m_topRow;
      ScrollLines(geometry.PageRows());
      focus.row += m_topRow - before;
      break;
    }
    case Qt::Key_Home:
      ScrollRowIntoView(0);
      focus.row = firstRow;
      break;
    case Qt::Key_End:
      ScrollRowIntoView(-1);
      focus.row = lastRow;
      break;
    case Qt::Key_Up:
      --focus.row;
      break;
    case Qt::Key_Down:
      ++focus.row;
      break;
    case Qt::Key_Left:
      // Left and Right stay within the data columns.
      focus.col = std::max(focus.col - 1, GetFixedColumnCount());
      break;
    case Qt::Key_Right:
      focus.col = std::min(focus.col + 1, GetColumnCount() - 1);
      break;
    default:
      return false;
  }
  // Every case ends inside the data rows, so Up on the first data row leaves the focus where it
  // is.
  focus.row = std::clamp(focus.row, firstRow, lastRow);
  if (focus == GetFocusCell()) return true;
  SetFocusCell(focus.row, focus.col);
  ScrollRowIntoView(focus.row);
  CellId anchor = m_model.GetAnchor();
  if (!(modifiers & Qt::ShiftModifier) || anchor.row < 0) {
    anchor = focus;
    m_model.SetAnchor(anchor);
  }
  m_model.SelectRange(
      {std::min(anchor.row, focus.row), 0, std::max(anchor.row, focus.row), GetColumnCount() - 1});
  RedrawChangedCells();
  SyncOwner();
  return true;
}

// Keys reach the base class when there is no focus cell, or when neither the clipboard shortcuts,
// the navigation keys nor typing handle them.
void CGridCtrl::keyPressEvent(QKeyEvent* event) {
  const CellId focus = GetFocusCell();
  if (focus.row < 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && event->key() == Qt::Key_C) {
    CopySelection();
    return;
  }
  if (ctrl && event->key() == Qt::Key_V) {
    PasteClipboard();
    return;
  }
  if (ctrl && event->key() == Qt::Key_X) {
    CutSelection();
    return;
  }
  if (MoveFocusByKey(event->key(), event->modifiers())) return;
  const QString text = event->text();
  // A printable key opens the editor with that text as its first input. This happens only when no
  // mouse gesture is under way and the focus cell is fully visible.
  if (!ctrl && !text.isEmpty() && text.at(0).isPrint() && m_mouseMode == MouseMode::kNothing &&
      Geometry().IsCellFullyVisible(focus.row, focus.col)) {
    m_editing.Start(focus.row, focus.col, text);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}
