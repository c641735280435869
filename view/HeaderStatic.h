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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_kind;
  QColor m_fill;
  QColor m_frame;
  QColor m_edge;
};
