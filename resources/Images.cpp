#include "resources/Images.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// Drawn into an image, not a pixmap, so the pictures can be made before a window system exists
// and look the same on every screen.
QImage Transparent(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void Prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

QPen Stroke(const QColor& colour, qreal width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each picture is drawn in its own 16x14 cell, with x and y from the cell's top left.

void DrawCircularArrow(QPainter& p) {
  const QColor blue(0x1E, 0x5F, 0xD0);
  p.setPen(Stroke(blue, 2.0));
  p.setBrush(Qt::NoBrush);
  // Most of a circle, open at the top right where the head sits.
  p.drawArc(QRectF(3.0, 2.0, 10.0, 10.0), 70 * 16, 290 * 16);
  QPainterPath head;
  head.moveTo(9.0, 0.6);
  head.lineTo(13.6, 2.9);
  head.lineTo(9.4, 5.8);
  head.closeSubpath();
  p.setPen(Stroke(blue, 0.8));
  p.setBrush(blue);
  p.drawPath(head);
}

void DrawCheckMark(QPainter& p) {
  p.setPen(Stroke(QColor(0x1A, 0x9E, 0x2E), 2.6));
  p.setBrush(Qt::NoBrush);
  const QPointF points[] = {{2.5, 7.5}, {6.0, 11.0}, {13.5, 2.5}};
  p.drawPolyline(points, 3);
}

void DrawCross(QPainter& p) {
  p.setPen(Stroke(QColor(0xD3, 0x20, 0x20), 2.6));
  p.drawLine(QPointF(3.5, 2.5), QPointF(12.5, 11.5));
  p.drawLine(QPointF(12.5, 2.5), QPointF(3.5, 11.5));
}

void DrawQuestionMark(QPainter& p) {
  const QColor orange(0xE0, 0x7A, 0x00);
  p.setPen(Stroke(orange, 2.2));
  p.setBrush(Qt::NoBrush);
  QPainterPath hook;
  hook.moveTo(4.8, 4.4);
  hook.cubicTo(4.8, 0.6, 11.4, 0.6, 11.4, 4.2);
  hook.cubicTo(11.4, 6.6, 8.0, 6.6, 8.0, 9.0);
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(orange);
  p.drawEllipse(QPointF(8.0, 12.0), 1.4, 1.4);
}

void DrawPadlock(QPainter& p) {
  p.setPen(Stroke(QColor(0x6B, 0x6B, 0x6B), 1.8));
  p.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  shackle.moveTo(5.0, 7.0);
  shackle.lineTo(5.0, 4.5);
  shackle.arcTo(QRectF(5.0, 1.0, 6.0, 6.0), 180, -180);
  shackle.lineTo(11.0, 7.0);
  p.drawPath(shackle);
  p.setPen(Stroke(QColor(0x8A, 0x60, 0x00), 1.0));
  p.setBrush(QColor(0xE8, 0xB0, 0x20));
  p.drawRoundedRect(QRectF(2.5, 6.5, 11.0, 7.0), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5A, 0x40, 0x00));
  p.drawEllipse(QPointF(8.0, 9.6), 1.2, 1.2);
  p.drawRect(QRectF(7.5, 9.6, 1.0, 2.4));
}

void DrawWasteBin(QPainter& p) {
  const QColor grey(0x55, 0x5B, 0x66);
  p.setPen(Stroke(grey, 1.0));
  p.setBrush(QColor(0xB8, 0xBE, 0xC8));
  QPainterPath body;
  body.moveTo(3.5, 4.0);
  body.lineTo(12.5, 4.0);
  body.lineTo(11.5, 13.5);
  body.lineTo(4.5, 13.5);
  body.closeSubpath();
  p.drawPath(body);
  p.setPen(Stroke(grey, 1.4));
  p.drawLine(QPointF(2.0, 3.0), QPointF(14.0, 3.0));  // lid
  p.drawLine(QPointF(6.5, 1.2), QPointF(9.5, 1.2));   // handle
  p.setPen(Stroke(grey, 0.9));
  for (const qreal x : {6.2, 8.0, 9.8}) p.drawLine(QPointF(x, 6.0), QPointF(x, 11.8));
}

// The largest bold sans-serif font, in whole pixels, whose `text` fits `width` x `height`.
QFont FittingFont(const QString& text, qreal width, qreal height, bool italic) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setItalic(italic);
  for (int pixels = static_cast<int>(height); pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width && metrics.capHeight() <= height * 0.72) break;
  }
  return font;
}

}  // namespace

QPixmap StatusImageStrip() {
  QImage image = Transparent(kStatusImageWidth * kStatusImageCount, kStatusImageHeight);
  QPainter painter(&image);
  Prepare(painter);
  void (*const pictures[kStatusImageCount])(QPainter&) = {
      DrawCircularArrow, DrawCheckMark, DrawCross, DrawQuestionMark, DrawPadlock, DrawWasteBin};
  for (int i = 0; i < kStatusImageCount; ++i) {
    painter.save();
    painter.translate(i * kStatusImageWidth, 0);
    painter.setClipRect(0, 0, kStatusImageWidth, kStatusImageHeight);
    pictures[i](painter);
    painter.restore();
  }
  painter.end();
  return QPixmap::fromImage(image);
}

QPixmap StatusImage(int index) {
  if (index < 0 || index >= kStatusImageCount) return {};
  return StatusImageStrip().copy(index * kStatusImageWidth, 0, kStatusImageWidth,
                                 kStatusImageHeight);
}

QPixmap ListTabImage(QColor frame, QColor ground, QColor text) {
  QImage image = Transparent(58, 17);
  QPainter painter(&image);
  Prepare(painter);
  // A tab that rises from the bottom bar, rounded at the top.
  QPainterPath tab;
  tab.moveTo(0.5, 17.0);
  tab.lineTo(0.5, 4.5);
  tab.quadTo(0.5, 0.5, 4.5, 0.5);
  tab.lineTo(53.5, 0.5);
  tab.quadTo(57.5, 0.5, 57.5, 4.5);
  tab.lineTo(57.5, 17.0);
  painter.setPen(QPen(frame, 1.0));
  painter.setBrush(ground);
  painter.drawPath(tab);
  const QString word = QStringLiteral("List");
  painter.setFont(FittingFont(word, 50.0, 15.0, false));
  painter.setPen(text);
  painter.drawText(QRectF(0.0, 1.0, 58.0, 16.0), Qt::AlignCenter, word);
  painter.end();
  return QPixmap::fromImage(image);
}

QPixmap LogoImage() {
  QImage image = Transparent(84, 15);
  QPainter painter(&image);
  Prepare(painter);
  // It sits on the bottom bar, a darker host colour: a light note and a white name, each with a
  // soft shadow so that they keep their edges on a pale ground too.
  QPainterPath note;
  note.addEllipse(QPointF(3.2, 11.6), 2.6, 2.1);
  note.addEllipse(QPointF(10.2, 10.4), 2.6, 2.1);
  note.addRect(QRectF(4.8, 2.4, 1.2, 9.0));
  note.addRect(QRectF(11.8, 1.2, 1.2, 9.0));
  QPainterPath beam;
  beam.moveTo(4.8, 1.8);
  beam.lineTo(13.0, 0.4);
  beam.lineTo(13.0, 2.6);
  beam.lineTo(4.8, 4.0);
  beam.closeSubpath();
  note = note.united(beam);

  const QString name = QStringLiteral("Ziduz");
  QPainterPath word;
  const QFont font = FittingFont(name, 66.0, 15.0, true);
  const QFontMetricsF metrics(font);
  word.addText(QPointF(16.0, (15.0 + metrics.capHeight()) / 2.0), font, name);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 110));
  painter.drawPath(note.translated(0.8, 0.8));
  painter.drawPath(word.translated(0.8, 0.8));
  painter.setBrush(QColor(0xFF, 0xD4, 0x4A));
  painter.drawPath(note);
  painter.setBrush(Qt::white);
  painter.drawPath(word);
  painter.end();
  return QPixmap::fromImage(image);
}
