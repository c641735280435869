#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <functional>

#include "grid/GridGeometry.h"
#include "grid/GridModel.h"

class GridImageList;
class QPainter;
class QPalette;

// Paints the grid's rows in view, the header row and the drop highlight, in the host's colours:
// index 10 for selected cells, 6 for odd rows, 5 for even rows and the grid lines. Only the cells
// that meet the area to repaint are drawn, so redrawing one cell costs one cell.
class GridPainter {
 public:
  struct Options {
    const GridImageList* images = nullptr;
    bool hasFocus = false;
    bool listMode = false;
    int dropHalf = 0;
    // The column whose cells may get the choice marker, -1 for none.
    int choiceColumn = -1;
    // Whether a row's cell in that column gets it.
    std::function<bool(int row)> showChoiceMarker;
  };

  GridPainter(const GridModel& model, const GridGeometry& geometry, const QPalette& palette,
              const QFont& font, Options options);

  // `dirty` is the part of the client area to repaint.
  void Paint(QPainter& painter, int width, int height, const QRect& dirty) const;

 private:
  void PaintCell(QPainter& painter, int row, int col, const GridRect& rect) const;
  void PaintHeaderCell(QPainter& painter, int row, int col, const GridRect& rect) const;
  void PaintText(QPainter& painter, const GridCell& cell, const GridRect& rect, QColor color) const;
  void PaintChoiceMarker(QPainter& painter, const GridRect& rect) const;
  void PaintFocus(QPainter& painter, int width) const;
  void PaintDropTarget(QPainter& painter, int width, const QRect& dirty) const;
  void PaintEmptyText(QPainter& painter, int width, int height) const;

  const GridModel& m_model;
  const GridGeometry& m_geometry;
  const QPalette& m_palette;
  const QFont& m_font;
  QFontMetrics m_metrics;
  Options m_options;
};

// 0x00BBGGRR to a colour.
QColor ColorFromRef(unsigned int ref);
