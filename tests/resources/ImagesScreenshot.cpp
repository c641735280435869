// Draws the view's pictures eight times enlarged on a light ground and on the bottom bar's default
// colour into a PNG. Usage: images_screenshot [output.png]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "resources/Images.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "/tmp/images.png";
  constexpr int kScale = 8;
  const QPixmap pictures[] = {StatusImageStrip(), ListTabImage(), LogoImage()};
  QImage sheet(2 * 100 * kScale + 30, 3 * 20 * kScale + 40, QImage::Format_ARGB32);
  sheet.fill(QColor(0xF4, 0xF4, 0xF4));
  QPainter painter(&sheet);
  painter.fillRect(QRect(sheet.width() / 2, 0, sheet.width() / 2, sheet.height()),
                   QColor(72, 104, 140));
  int y = 10;
  for (const QPixmap& picture : pictures) {
    const QPixmap large = picture.scaled(picture.size() * kScale);
    painter.drawPixmap(10, y, large);
    painter.drawPixmap(sheet.width() / 2 + 10, y, large);
    // And at their real size, as the view shows them.
    painter.drawPixmap(10 + large.width() + 10, y, picture);
    y += large.height() + 10;
  }
  painter.end();
  return sheet.save(output) ? 0 : 1;
}
