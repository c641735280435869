// The grid's window events, each handed to the part of the grid that answers it.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "grid/CGridCtrl.h"
#include "grid/GridPainter.h"
#include "grid/IGridOwner.h"

// Each paint rebuilds the painter options from the shared state, so nothing painted is cached
// between events. The drop half is read from the drag-and-drop part on every paint.
void CGridCtrl::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const GridGeometry geometry = Geometry();
  GridPainter::Options options;
  options.images = m_images;
  options.hasFocus = hasFocus();
  options.listMode = m_state.listMode;
  options.dropHalf = m_dragDrop.DropHalf();
  options.choiceColumn = m_state.columns.choice;
  // The marker callback is set only when an owner exists. It is asked row by row: a row shows the
  // marker only when the choice column's edit type is kEditTypeChoice and the owner allows that
  // row's location to change.
  if (Owner() != nullptr)
    options.showChoiceMarker = [this](int row) {
      return m_state.model.GetColumnEditType(m_state.columns.choice) == kEditTypeChoice &&
             m_state.owner->CanChangeLocation(row);
    };
  // The painter gets the event's rectangle as well as the viewport size. The sizing line is
  // painted after it so that the line lies over the cells.
  GridPainter(m_state.model, geometry, palette(), m_state.font, options)
      .Paint(painter, viewport()->width(), viewport()->height(), event->rect());
  m_mouse.PaintSizingLine(painter);
}

// Only the focus rectangle shows whether the grid has the focus.
void CGridCtrl::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The base handler runs first, so hasFocus() already reports the new state when the focus row
  // repaints.
  RedrawRow(GetFocusCell().row);
}

void CGridCtrl::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  RedrawRow(GetFocusCell().row);
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event) {
  // A mouse menu is raised on the right button's release; one from the keyboard goes to the view.
  if (event->reason() == QContextMenuEvent::Mouse) {
    // Accepting keeps the event from reaching the parent, which instead gets its mouse menu from
    // the event that mouseReleaseEvent sends.
    event->accept();
    return;
  }
  event->ignore();
}

void CGridCtrl::wheelEvent(QWheelEvent* event) {
  // m_wheel turns the raw angle delta into whole lines, given m_wheelLines lines per step, and may
  // return 0. The sign is flipped because ScrollLines takes negative counts as upward and a
  // forward turn gives a positive delta.
  const int lines = m_wheel.Lines(event->angleDelta().y(), m_wheelLines);
  if (lines != 0) ScrollLines(-lines);
  event->accept();
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
  m_mouse.Press(event);
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
  m_mouse.Move(event);
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
  m_mouse.Release(event);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  m_mouse.DoubleClick(event);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
  // KeyPress answers false for keys the keyboard part leaves alone; only those reach the base
  // class.
  if (!m_keyboard.KeyPress(event)) QAbstractScrollArea::keyPressEvent(event);
}

void CGridCtrl::dragEnterEvent(QDragEnterEvent* event) {
  m_dragDrop.Enter(event);
}

void CGridCtrl::dragMoveEvent(QDragMoveEvent* event) {
  m_dragDrop.Move(event);
}

void CGridCtrl::dragLeaveEvent(QDragLeaveEvent* event) {
  m_dragDrop.Leave(event);
}

void CGridCtrl::dropEvent(QDropEvent* event) {
  m_dragDrop.Drop(event);
}
