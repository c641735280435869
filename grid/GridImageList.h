#pragma once

#include <QColor>
#include <QPixmap>
#include <vector>

class QImage;
class QPainter;

// Images for cells, all of one size; the grid borrows the list.
class GridImageList {
 public:
  GridImageList(int width, int height) : m_width(width), m_height(height) {}

  // Cuts a strip into images of the list's width; pixels of the transparent colour are cleared.
  void AddStrip(const QImage& strip, QColor transparent);
  void Add(const QPixmap& image);
  int Count() const { return static_cast<int>(m_images.size()); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Draws nothing for an index out of range.
  void Draw(QPainter& painter, int index, int x, int y) const;

 private:
  int m_width;
  int m_height;
  std::vector<QPixmap> m_images;
};
