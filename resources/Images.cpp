#include "resources/Images.h"

#include <QColor>

namespace {

QPixmap Transparent(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QPixmap StatusImageStrip() {
  return Transparent(kStatusImageWidth * kStatusImageCount, kStatusImageHeight);
}

QPixmap StatusImage(int index) {
  if (index < 0 || index >= kStatusImageCount) return {};
  return StatusImageStrip().copy(index * kStatusImageWidth, 0, kStatusImageWidth,
                                 kStatusImageHeight);
}

QPixmap ListTabImage() {
  return Transparent(58, 17);
}

QPixmap LogoImage() {
  return Transparent(84, 15);
}
