#include <QColor>
#include <QImage>
#include <QtTest>

#include "resources/Images.h"

namespace {

// What a picture is mostly painted in: the opaque pixels' average colour, and how many there are.
struct Ink {
  int pixels = 0;
  QColor average;
};

Ink InkOf(const QImage& image) {
  long long red = 0;
  long long green = 0;
  long long blue = 0;
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.alpha() < 200) continue;
      ++ink.pixels;
      red += colour.red();
      green += colour.green();
      blue += colour.blue();
    }
  if (ink.pixels > 0)
    ink.average = QColor(static_cast<int>(red / ink.pixels), static_cast<int>(green / ink.pixels),
                         static_cast<int>(blue / ink.pixels));
  return ink;
}

bool CornersTransparent(const QImage& image) {
  const int right = image.width() - 1;
  const int bottom = image.height() - 1;
  for (const QPoint& corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom)})
    if (image.pixelColor(corner).alpha() != 0) return false;
  return true;
}

}  // namespace

class ImagesTest : public QObject {
  Q_OBJECT
 private slots:
  void Sizes() {
    QCOMPARE(StatusImageStrip().size(), QSize(96, 14));
    QCOMPARE(StatusImage(5).size(), QSize(16, 14));
    QVERIFY(StatusImage(6).isNull());
    QVERIFY(StatusImage(-1).isNull());
    QCOMPARE(ListTabImage().size(), QSize(58, 17));
    QCOMPARE(LogoImage().size(), QSize(84, 15));
  }

  // Each picture is drawn in its own colour on a transparent ground: blue arrow, green check,
  // red cross, orange question mark, gold padlock, grey bin.
  void StatusPicturesInTheirColours() {
    for (int i = 0; i < 6; ++i) {
      const QImage image = StatusImage(i).toImage();
      QVERIFY2(CornersTransparent(image), qPrintable(QString::number(i)));
      const Ink ink = InkOf(image);
      QVERIFY2(ink.pixels >= 12, qPrintable(QString::number(i)));
      const QColor c = ink.average;
      switch (i) {
        case 0:
          QVERIFY(c.blue() > c.red() + 60 && c.blue() > c.green() + 40);
          break;
        case 1:
          QVERIFY(c.green() > c.red() + 60 && c.green() > c.blue() + 60);
          break;
        case 2:
          QVERIFY(c.red() > c.green() + 100 && c.red() > c.blue() + 100);
          break;
        case 3:
        case 4:
          QVERIFY(c.red() > c.blue() + 80 && c.green() > c.blue());
          break;
        case 5:
          QVERIFY(qAbs(c.red() - c.blue()) < 40 && qAbs(c.red() - c.green()) < 40);
          break;
      }
    }
  }

  void WordsAreDrawn() {
    const QImage list = ListTabImage().toImage();
    const QImage logo = LogoImage().toImage();
    QVERIFY(InkOf(list).pixels > 200);  // the tab and the word
    QVERIFY(InkOf(logo).pixels > 60);
    QVERIFY(InkOf(logo).average.lightness() > 150);  // light, for the dark bottom bar
    QVERIFY(logo.pixelColor(83, 0).alpha() == 0);
    QVERIFY(list.pixelColor(0, 0).alpha() == 0);  // a rounded corner
  }
};

QTEST_MAIN(ImagesTest)
#include "ImagesTest.moc"
