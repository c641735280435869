#include "view/HeaderStatic.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kNameMargin = 5;

}  // namespace

HeaderStatic::HeaderStatic(int kind, QWidget* parent) : QLabel(parent), m_kind(kind) {
  setTextFormat(Qt::PlainText);
  if (m_kind == 1) {
    QFont name = font();
    name.setBold(true);
    name.setPixelSize(16);
    setFont(name);
  }
}

void HeaderStatic::SetFillColor(const QColor& color) {
  if (color == m_fill) return;
  m_fill = color;
  update();
}

void HeaderStatic::SetFrameColors(const QColor& frame, const QColor& edge) {
  // Set from the view's painting: unchanged colours must not ask for another paint.
  if (frame == m_frame && edge == m_edge) return;
  m_frame = frame;
  m_edge = edge;
  update();
}

void HeaderStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect();
  painter.fillRect(area, m_fill);
  painter.setPen(Qt::white);
  if (m_kind == 1) {
    const QRect textArea = area.adjusted(kNameMargin, 0, 0, 0);
    const QString shown =
        fontMetrics().elidedText(text(), Qt::ElideRight, std::max(textArea.width(), 0));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.setPen(m_frame);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    return;
  }
  painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
  if (text().isEmpty()) return;
  painter.setPen(m_frame);
  painter.drawLine(area.topLeft(), area.topRight());
  painter.drawLine(area.topLeft(), area.bottomLeft());
  painter.setPen(m_edge);
  painter.drawLine(area.topRight(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.bottomRight());
}
