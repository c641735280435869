#pragma once

#include <QColor>
#include <QLabel>

// The two headers over the details: the song's name (kind 1, large bold text from the left, cut
// with an ellipsis) and its location (kind 2, small centred text), white on the fill colour. The
// view keeps reaching them as labels.
class HeaderStatic : public QLabel {
  Q_OBJECT

 public:
  HeaderStatic(int kind, QWidget* parent);

  void SetFillColor(const QColor& color);
  // Kind 1 is framed in `frame`; kind 2, when it has text, in `frame` on the top and left and
  // `edge` on the right and bottom.
  void SetFrameColors(const QColor& frame, const QColor& edge);
  // The location header lies over the name header's right end: the name stops before its text.
  void SetLocationHeader(HeaderStatic* location);

  // Kind 2: the part its text and frame take, centred in its rectangle.
  QRect TextBox() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintName(QPainter& painter);
  void PaintLocation(QPainter& painter);

  int m_kind;
  QColor m_fill;
  QColor m_frame;
  QColor m_edge;
  HeaderStatic* m_location = nullptr;  // kind 1: the header over it
  HeaderStatic* m_name = nullptr;      // kind 2: the header under it
  QRect m_paintedBox;
};
