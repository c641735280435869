// ziduz-icon FOLDER: draws the program's icon into FOLDER/hicolor/, as a scalable SVG and as PNGs
// of the theme's usual sizes, all from the one set of shapes below. Run at build time.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>
#include <vector>

namespace {

constexpr char kIconName[] = "org.ziduz.Ziduz";
constexpr double kCanvas = 256.0;
constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Shape {
  QPainterPath path;
  QColor color;
};

// A handheld console seen from the front, with the beamed notes of the view's logo on its
// screen.
std::vector<Shape> IconShapes() {
  std::vector<Shape> shapes;
  QPainterPath body;
  body.addRoundedRect(QRectF(40, 12, 176, 232), 30, 30);
  shapes.push_back({body, QColor(0x2F, 0x4A, 0x6E)});

  QPainterPath screen;
  screen.addRoundedRect(QRectF(60, 32, 136, 118), 12, 12);
  shapes.push_back({screen, QColor(0xE8, 0xEE, 0xF5)});

  // Heads, stems and beam joined one by one into one outline: overlapping sub-paths of one path
  // would leave holes under the even-odd rule.
  QPainterPath heads[2];
  heads[0].addEllipse(QPointF(100, 122), 17, 13);
  heads[1].addEllipse(QPointF(154, 112), 17, 13);
  QPainterPath stems[2];
  stems[0].addRect(QRectF(108, 56, 8, 66));
  stems[1].addRect(QRectF(162, 46, 8, 66));
  QPainterPath beam;
  beam.moveTo(108, 52);
  beam.lineTo(170, 40);
  beam.lineTo(170, 58);
  beam.lineTo(108, 70);
  beam.closeSubpath();
  QPainterPath note = beam;
  for (const QPainterPath& part : {heads[0], heads[1], stems[0], stems[1]})
    note = note.united(part);
  shapes.push_back({note, QColor(0x4A, 0x6A, 0x90)});

  // The pad on the left, two buttons on the right and a card slot's mark below.
  QPainterPath pad;
  pad.addRoundedRect(QRectF(64, 180, 48, 16), 4, 4);
  pad.addRoundedRect(QRectF(80, 164, 16, 48), 4, 4);
  pad.setFillRule(Qt::WindingFill);
  shapes.push_back({pad, QColor(0xFF, 0xD4, 0x4A)});
  QPainterPath buttons;
  buttons.addEllipse(QPointF(164, 196), 11, 11);
  buttons.addEllipse(QPointF(188, 174), 11, 11);
  shapes.push_back({buttons, QColor(0xFF, 0xD4, 0x4A)});
  QPainterPath slot;
  slot.addRoundedRect(QRectF(104, 226, 48, 6), 3, 3);
  shapes.push_back({slot, QColor(0x1E, 0x30, 0x48)});
  return shapes;
}

// Two decimals are finer than any size the icon is drawn at; trailing zeros go.
QString Number(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text == "-0" ? QStringLiteral("0") : text;
}

// The path in SVG's path syntax: Qt's curves are cubic, as SVG's "C" is.
QString SvgPathData(const QPainterPath& path) {
  QString data;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    const QString point = Number(element.x) + " " + Number(element.y);
    switch (element.type) {
      case QPainterPath::MoveToElement:
        data += (data.isEmpty() ? "M" : "Z M") + point;
        break;
      case QPainterPath::LineToElement:
        data += " L" + point;
        break;
      case QPainterPath::CurveToElement:
        data += " C" + point;
        break;
      case QPainterPath::CurveToDataElement:
        data += " " + point;
        break;
    }
  }
  return data + " Z";
}

QString Svg(const std::vector<Shape>& shapes) {
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                    "viewBox=\"0 0 %1 %1\">\n")
                    .arg(kCanvas);
  for (const Shape& shape : shapes)
    svg += QStringLiteral("  <path fill=\"%1\" fill-rule=\"%2\" d=\"%3\"/>\n")
               .arg(shape.color.name(),
                    shape.path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd",
                    SvgPathData(shape.path));
  return svg + "</svg>\n";
}

QImage Png(const std::vector<Shape>& shapes, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / kCanvas, size / kCanvas);
  painter.setPen(Qt::NoPen);
  for (const Shape& shape : shapes) {
    painter.setBrush(shape.color);
    painter.drawPath(shape.path);
  }
  painter.end();
  return image;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
         file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ziduz-icon FOLDER\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor/";
  const std::vector<Shape> shapes = IconShapes();
  if (!WriteFile(root + "scalable/apps/" + kIconName + ".svg", Svg(shapes).toUtf8())) {
    std::fprintf(stderr, "ziduz-icon: cannot write the SVG under %s\n", argv[1]);
    return 1;
  }
  for (const int size : kPngSizes) {
    const QString folder = root + QStringLiteral("%1x%1/apps/").arg(size);
    if (!QDir().mkpath(folder) || !Png(shapes, size).save(folder + kIconName + ".png", "PNG")) {
      std::fprintf(stderr, "ziduz-icon: cannot write the %dx%d picture under %s\n", size, size,
                   argv[1]);
      return 1;
    }
  }
  return 0;
}
