#include "view/SplitterBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitHCursor);
  setFocusPolicy(Qt::NoFocus);
  // The drag rectangle lies over the view's other controls, so it is the view's child.
  m_dragRect = new QWidget(parent);
  m_dragRect->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_dragRect->setAutoFillBackground(true);
  QPalette palette = m_dragRect->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
  m_dragRect->setPalette(palette);
  m_dragRect->hide();
}

void SplitterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (m_dragging) {
    if (event->button() == Qt::RightButton) EndDrag();
    return;
  }
  // A control that has the mouse (an open list, say) keeps it.
  if (event->button() != Qt::LeftButton || (mouseGrabber() != nullptr && mouseGrabber() != this))
    return;
  m_dragging = true;
  m_pressX = event->globalPosition().toPoint().x();
  m_offset = 0;
  grabKeyboard();
  ShowDragAt(0);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return;
  const int wanted = event->globalPosition().toPoint().x() - m_pressX;
  ShowDragAt(clampOffset ? clampOffset(wanted) : wanted);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragging && event->button() == Qt::LeftButton) EndDrag();
}

void SplitterBar::keyPressEvent(QKeyEvent* event) {
  if (m_dragging && event->key() == Qt::Key_Escape) {
    EndDrag();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SplitterBar::ShowDragAt(int offset) {
  m_offset = offset;
  m_dragRect->setGeometry(geometry().translated(offset, 0));
  m_dragRect->show();
  m_dragRect->raise();
}

// The bar goes where the drag rectangle was last shown, whichever way the drag ended.
void SplitterBar::EndDrag() {
  m_dragging = false;
  releaseKeyboard();
  m_dragRect->hide();
  const int offset = m_offset;
  m_offset = 0;
  if (offset != 0 && onDragEnd) onDragEnd(offset);
}
