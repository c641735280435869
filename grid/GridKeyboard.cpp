/*
 * Handles the grid's key presses in a fixed order: first Ctrl+C, Ctrl+V and Ctrl+X, then the
 * focus-moving keys, then a printable character that opens the focus cell's editor. MoveFocus
 * moves the focus, scrolls it into view, selects whole rows from the anchor to the focus, then
 * redraws the changed cells and tells the owner.
 */
#include "grid/GridKeyboard.h"

#include <QKeyEvent>
#include <algorithm>

#include "grid/CGridCtrl.h"
#include "grid/GridControl.h"
#include "grid/GridState.h"

GridModel& GridKeyboard::Model() const {
  return m_state.model;
}

bool GridKeyboard::MoveFocus(int key, Qt::KeyboardModifiers modifiers) {
  CellId focus = m_grid.GetFocusCell();
  const int firstRow = m_grid.GetFixedRowCount();
  const int lastRow = m_grid.GetRowCount() - 1;
  // A grid with no non-fixed rows has nowhere to move the focus.
  if (lastRow < firstRow) return false;
  const GridGeometry geometry = m_grid.Geometry();
  switch (key) {
    case Qt::Key_PageUp: {
      const int before = m_state.topRow;
      m_control.ScrollLines(-geometry.PageRows());
      // The focus moves by the rows the view actually scrolled. Example: topRow 10 and a page of 5
      // take topRow to 5 and the focus up 5. When the view is already at its top, the focus stays.
      focus.row += m_state.topRow - before;
      break;
    }
    case Qt::Key_PageDown: {
      const int before = m_state.topRow;
      m_control.ScrollLines(geometry.PageRows());
      focus.row += m_state.topRow - before;
      break;
    }
    case Qt::Key_Home:
      m_grid.ScrollRowIntoView(0);
      focus.row = firstRow;
      break;
    case Qt::Key_End:
      m_grid.ScrollRowIntoView(-1);
      focus.row = lastRow;
      break;
    case Qt::Key_Up:
      --focus.row;
      break;
    case Qt::Key_Down:
      ++focus.row;
      break;
    case Qt::Key_Left:
      focus.col = std::max(focus.col - 1, m_grid.GetFixedColumnCount());
      break;
    case Qt::Key_Right:
      focus.col = std::min(focus.col + 1, m_grid.GetColumnCount() - 1);
      break;
    default:
      return false;
  }
  focus.row = std::clamp(focus.row, firstRow, lastRow);
  // The key is still consumed when the focus cannot move, for example Down on the last row.
  if (focus == m_grid.GetFocusCell()) return true;
  m_grid.SetFocusCell(focus.row, focus.col);
  m_grid.ScrollRowIntoView(focus.row);
  CellId anchor = Model().GetAnchor();
  // Shift keeps the existing anchor. Without Shift, or with no anchor yet, the anchor restarts at
  // the new focus.
  if (!(modifiers & Qt::ShiftModifier) || anchor.row < 0) {
    anchor = focus;
    Model().SetAnchor(anchor);
  }
  // The selection always spans whole rows, from column 0 to the last column, whatever the focus
  // column.
  Model().SelectRange({std::min(anchor.row, focus.row), 0, std::max(anchor.row, focus.row),
                       m_grid.GetColumnCount() - 1});
  m_control.RedrawChangedCells();
  m_control.SyncOwner();
  return true;
}

bool GridKeyboard::KeyPress(QKeyEvent* event) {
  const CellId focus = m_grid.GetFocusCell();
  // With no focus cell, every key goes to the default handling.
  if (focus.row < 0) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && event->key() == Qt::Key_C) {
    m_grid.CopySelection();
    return true;
  }
  if (ctrl && event->key() == Qt::Key_V) {
    m_grid.PasteClipboard();
    return true;
  }
  if (ctrl && event->key() == Qt::Key_X) {
    m_grid.CutSelection();
    return true;
  }
  if (MoveFocus(event->key(), event->modifiers())) return true;
  const QString text = event->text();
  // Only when no mouse action is under way and the focus cell is fully in view.
  if (!ctrl && !text.isEmpty() && text.at(0).isPrint() &&
      m_state.GetMouseMode() == MouseMode::kNothing &&
      m_grid.Geometry().IsCellFullyVisible(focus.row, focus.col)) {
    // The typed character becomes the editor's starting text.
    m_control.StartEdit(focus.row, focus.col, text);
    return true;
  }
  return false;
}
