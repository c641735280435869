#include "view/HeaderStatic.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kNameMargin = 5;
// Room either side of the location's text inside its frame.
constexpr int kLocationPadding = 4;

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

void HeaderStatic::SetLocationHeader(HeaderStatic* location) {
  m_location = location;
  if (location) location->m_name = this;
}

QRect HeaderStatic::TextBox() const {
  if (text().isEmpty()) return {};
  const int width =
      std::min(fontMetrics().horizontalAdvance(text()) + 2 * kLocationPadding, this->width());
  return {(this->width() - width) / 2, 0, width, height()};
}

void HeaderStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_kind == 1) {
    PaintName(painter);
  } else {
    PaintLocation(painter);
  }
}

void HeaderStatic::PaintName(QPainter& painter) {
  const QRect area = rect();
  painter.fillRect(area, m_fill);
  QRect textArea = area.adjusted(kNameMargin, 0, 0, 0);
  if (m_location && m_location->isVisible()) {
    const QRect box = m_location->TextBox().translated(m_location->pos() - pos());
    if (box.isValid() && box.intersects(area)) textArea.setRight(box.left() - kNameMargin);
  }
  painter.setPen(Qt::white);
  const QString shown =
      fontMetrics().elidedText(text(), Qt::ElideRight, std::max(textArea.width(), 0));
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  painter.setPen(m_frame);
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// Only the text's box is painted, so the name header shows around it.
void HeaderStatic::PaintLocation(QPainter& painter) {
  const QRect box = TextBox();
  if (box != m_paintedBox) {
    m_paintedBox = box;
    // The name's room changed with this text.
    if (m_name) m_name->update();
  }
  if (!box.isValid()) return;
  painter.fillRect(box, m_fill);
  painter.setPen(Qt::white);
  // A label longer than the box keeps its beginning rather than its middle.
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
  painter.setPen(m_frame);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(m_edge);
  painter.drawLine(box.topRight(), box.bottomRight());
  painter.drawLine(box.bottomLeft(), box.bottomRight());
}
