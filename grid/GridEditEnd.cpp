#include "grid/GridEditEnd.h"

#include <QApplication>

void InPlaceEditEnd::ReturnFocus(const QWidget* editor) const {
  if (m_grid == nullptr) return;
  const QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && focus != editor && focus != m_grid && focus->window() == m_grid->window())
    return;
  // In a window that is not active this only marks the grid to get the focus on activation.
  m_grid->setFocus(Qt::OtherFocusReason);
}

void InPlaceEditEnd::Report(const GridEditEnd& end) const {
  if (m_grid != nullptr && m_report) m_report(end);
}
