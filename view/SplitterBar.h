#pragma once

#include <QWidget>
#include <functional>

// The bar between the song grid and the details. Dragging it with the left button shows where it
// will go; releasing the button, pressing Escape or the right button ends the drag at the place
// last shown. The view decides how far the bar may go and lays out both sides afterwards.
class SplitterBar : public QWidget {
  Q_OBJECT

 public:
  explicit SplitterBar(QWidget* parent);

  // The offset the bar may actually move by for a wanted one.
  std::function<int(int)> clampOffset;
  // The drag ended `offset` pixels from where it started (not called for 0).
  std::function<void(int)> onDragEnd;

  bool IsDragging() const { return m_dragging; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowDragAt(int offset);
  void EndDrag();

  QWidget* m_dragRect = nullptr;
  bool m_dragging = false;
  int m_pressX = 0;
  int m_offset = 0;
};
