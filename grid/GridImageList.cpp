/*
 * Holds cell images of one fixed size: AddStrip slices them from a strip and Add scales a single
 * one. Draw paints one by index.
 */
#include "grid/GridImageList.h"

#include <QImage>
#include <QPainter>

void GridImageList::AddStrip(const QImage& strip, QColor transparent) {
  if (m_width <= 0 || m_height <= 0) return;
  QImage image = strip.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = transparent.rgb();
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  // A remainder narrower than the width is dropped.
  for (int x = 0; x + m_width <= image.width(); x += m_width)
    m_images.push_back(QPixmap::fromImage(image.copy(x, 0, m_width, m_height)));
}

void GridImageList::Add(const QPixmap& image) {
  // Stretched to the list's size without keeping the aspect ratio.
  m_images.push_back(image.scaled(m_width, m_height));
}

void GridImageList::Draw(QPainter& painter, int index, int x, int y) const {
  if (index < 0 || index >= Count()) return;
  painter.drawPixmap(x, y, m_images[index]);
}
