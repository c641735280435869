/*
 * Passes each resize on to the set callback with the page's new rectangle.
 */
#include "desktop/ControlPage.h"

#include <QResizeEvent>

void ControlPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_onResize) m_onResize(rect());
}
