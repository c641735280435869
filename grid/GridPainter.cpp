/*
 * Turns the model and geometry into pixels for one repaint. Paint fills the dirty area and draws
 * the data rows in view that meet it. It then draws the drop bar and the focus frame over them,
 * the header rows last so they cover scrolled rows, and a notice when there is at most one row.
 * Each cell goes through PaintCell or PaintHeaderCell, which draw the background and edges and
 * pass a text rectangle to PaintText for the optional image and the text. Options carry what the
 * model lacks: focus, list mode, drop half, images and which cells get the choice marker.
 */
#include "grid/GridPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <algorithm>

#include "grid/DrawTextFormat.h"
#include "grid/GridImageList.h"
#include "grid/HostColors.h"

namespace {

constexpr int kTextMargin = 3;
constexpr int kMarkerWidth = 14;
constexpr int kEmptyTextOffset = 40;
const char kNoItemsText[] = "There are no items to show in this view";

// Centre wins over right, and neither gives left. A single-line format with both kDtVCenter and
// kDtBottom centres, because VCenter is tested first. Word wrap is used only when the text is not
// single-line.
int AlignmentOf(std::uint32_t format) {
  int flags = 0;
  if (format & kDtCenter) {
    flags |= Qt::AlignHCenter;
  } else if (format & kDtRight) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  // Like DrawText, vertical placement applies to single lines only.
  if ((format & kDtSingleLine) && (format & kDtVCenter)) {
    flags |= Qt::AlignVCenter;
  } else if ((format & kDtSingleLine) && (format & kDtBottom)) {
    flags |= Qt::AlignBottom;
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & kDtSingleLine) {
    flags |= Qt::TextSingleLine;
  } else if (format & kDtWordBreak) {
    flags |= Qt::TextWordWrap;
  }
  return flags;
}

}  // namespace

// Example: 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is ignored.
QColor ColorFromRef(unsigned int ref) {
  return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// Only references are kept to the model, geometry, palette and font, so each must outlive the
// painter. The metrics are built once here for eliding text.
GridPainter::GridPainter(const GridModel& model, const GridGeometry& geometry,
                         const QPalette& palette, const QFont& font, Options options)
    : m_model(model),
      m_geometry(geometry),
      m_palette(palette),
      m_font(font),
      m_metrics(font),
      m_options(std::move(options)) {}

namespace {

// The cell's Right and Bottom are exclusive, while the dirty area's right() and bottom() are
// inclusive. Example: a cell at x 0 of width 80 meets a dirty area starting at x 79 but not one
// starting at x 80.
bool Meets(const GridRect& rect, const QRect& dirty) {
  return rect.x <= dirty.right() && rect.Right() > dirty.left() && rect.y <= dirty.bottom() &&
         rect.Bottom() > dirty.top();
}

}  // namespace

void GridPainter::Paint(QPainter& painter, int width, int height, const QRect& dirty) const {
  // The geometry is prepared before any row or column position is read below.
  m_geometry.Prepare();
  painter.setFont(m_font);
  // The whole dirty area is cleared first, so parts that no skipped cell covers show the base
  // colour and no stale pixels.
  painter.fillRect(dirty, m_palette.color(QPalette::Base));
  const int fixedRows = std::min(m_model.GetFixedRowCount(), m_model.GetRowCount());
  const int lastRow = m_geometry.LastVisibleRow();
  auto paintRow = [&](int row) {
    // Scrolled columns first, so that fixed columns cover them at the left.
    for (int pass = 0; pass < 2; ++pass) {
      for (int col = 0; col < m_model.GetColumnCount(); ++col) {
        const bool fixedCol = col < m_model.GetFixedColumnCount();
        if (fixedCol != (pass == 1)) continue;
        GridRect rect;
        if (!m_geometry.CellRect(row, col, rect) || !Meets(rect, dirty)) continue;
        if (m_model.IsFixed(row, col)) {
          PaintHeaderCell(painter, row, col, rect);
        } else {
          PaintCell(painter, row, col, rect);
        }
      }
    }
  };
  // The walk starts at the top row in view, stops at the first row whose top is below the dirty
  // area, and skips rows that end above it.
  for (int row = m_geometry.TopRow(); row <= lastRow; ++row) {
    const int top = m_geometry.RowTop(row);
    if (top > dirty.bottom()) break;
    if (top + m_model.GetRowHeight(row) > dirty.top()) paintRow(row);
  }
  // These go after the data rows but before the header rows, so any part of them under a header
  // row is covered.
  PaintDropTarget(painter, width, dirty);
  PaintFocus(painter, width);
  // Header rows are painted last whatever the scroll position, so scrolled data rows never show
  // over them.
  for (int row = 0; row < fixedRows; ++row) paintRow(row);
  // Fewer than two rows means at most the header row is left, so the notice is drawn.
  if (m_model.GetRowCount() < 2) PaintEmptyText(painter, width, height);
}

void GridPainter::PaintCell(QPainter& painter, int row, int col, const GridRect& rect) const {
  const GridCell& cell = *m_model.Cell(row, col);
  unsigned int background = GetHostColor(row % 2 == 1 ? 6 : 5);
  if (cell.state & kCellSelected) background = GetHostColor(10);
  painter.fillRect(rect.x, rect.y, rect.width, rect.height, ColorFromRef(background));
  // Grid lines in host colour 5, along the right and bottom edges.
  painter.setPen(ColorFromRef(GetHostColor(5)));
  painter.drawLine(rect.Right() - 1, rect.y, rect.Right() - 1, rect.Bottom() - 1);
  painter.drawLine(rect.x, rect.Bottom() - 1, rect.Right() - 1, rect.Bottom() - 1);
  GridRect textRect = rect;
  // When the marker shows, the text loses kMarkerWidth pixels at the right so it does not run
  // under the arrow. The width never drops below zero.
  if (col == m_options.choiceColumn && m_options.showChoiceMarker &&
      m_options.showChoiceMarker(row)) {
    PaintChoiceMarker(painter, rect);
    textRect.width = std::max(textRect.width - kMarkerWidth, 0);
  }
  PaintText(painter, cell, textRect, m_palette.color(QPalette::Text));
}

void GridPainter::PaintHeaderCell(QPainter& painter, int row, int col, const GridRect& rect) const {
  const GridCell& cell = *m_model.Cell(row, col);
  painter.fillRect(rect.x, rect.y, rect.width, rect.height, m_palette.color(QPalette::Button));
  painter.setPen(m_palette.color(QPalette::Light));
  painter.drawLine(rect.x, rect.y, rect.Right() - 2, rect.y);
  painter.drawLine(rect.x, rect.y, rect.x, rect.Bottom() - 2);
  painter.setPen(m_palette.color(QPalette::Mid));
  painter.drawLine(rect.Right() - 1, rect.y, rect.Right() - 1, rect.Bottom() - 1);
  painter.drawLine(rect.x, rect.Bottom() - 1, rect.Right() - 1, rect.Bottom() - 1);
  GridRect textRect = rect;
  // Header text starts one pixel lower, below the light top edge.
  textRect.y += 1;
  textRect.height -= 1;
  PaintText(painter, cell, textRect, m_palette.color(QPalette::ButtonText));
}

void GridPainter::PaintText(QPainter& painter, const GridCell& cell, const GridRect& rect,
                            QColor color) const {
  int left = rect.x + kTextMargin;
  const int right = rect.Right() - kTextMargin;
  const QString text = QString::fromUtf8(cell.text.data(), static_cast<int>(cell.text.size()));
  const GridImageList* images = m_options.images;
  // An image is drawn only when its index lies inside the list. A centred cell whose text is blank
  // gets its image centred alone, and nothing else is drawn.
  if (cell.image >= 0 && images != nullptr && cell.image < images->Count()) {
    const int y = rect.y + (rect.height - images->Height()) / 2;
    if ((cell.format & kDtCenter) && text.trimmed().isEmpty()) {
      images->Draw(painter, cell.image, rect.x + (rect.width - images->Width()) / 2, y);
      return;
    }
    images->Draw(painter, cell.image, left, y);
    left += images->Width() + kTextMargin;
  }
  // Nothing is drawn when the margins and the image leave no room for text.
  if (text.isEmpty() || right <= left) return;
  const QRect box(left, rect.y + 1, right - left, std::max(rect.height - 2, 0));
  QString shown = text;
  // Line breaks become spaces before eliding, so the ellipsis is measured on the string actually
  // shown.
  if (cell.format & kDtSingleLine) shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (cell.format & kDtEndEllipsis)
    shown = m_metrics.elidedText(shown, Qt::ElideRight, box.width());
  painter.setPen(color);
  painter.drawText(box, AlignmentOf(cell.format), shown);
}

void GridPainter::PaintChoiceMarker(QPainter& painter, const GridRect& rect) const {
  // A small drop-down arrow at the right of the cell: this location can be chosen.
  const int cx = rect.Right() - kMarkerWidth / 2 - 1;
  const int cy = rect.y + rect.height / 2;
  QPolygon arrow;
  arrow << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 2);
  // Saved and restored so the antialiasing, empty pen and brush do not carry over into later
  // cells.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor colour = m_palette.color(QPalette::Text);
  colour.setAlpha(170);
  painter.setBrush(colour);
  painter.drawPolygon(arrow);
  painter.restore();
}

void GridPainter::PaintFocus(QPainter& painter, int width) const {
  const CellId focus = m_model.GetFocusCell();
  if (!m_options.hasFocus || focus.row < 0) return;
  GridRect rect;
  if (!m_geometry.CellRect(focus.row, focus.col, rect)) return;
  // In list mode the frame spans the row from the first column's left edge. Its width is the total
  // column width, but no more than what remains of the view.
  if (m_options.listMode) {
    rect.x = m_geometry.ColumnLeft(0);
    rect.width = std::min(m_model.GetTotalColumnWidth(), width - rect.x);
  }
  QPen pen(m_palette.color(QPalette::Text), 1, Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.x, rect.y, rect.width - 2, rect.height - 2);
}

void GridPainter::PaintDropTarget(QPainter& painter, int width, const QRect& dirty) const {
  const int lastRow = m_geometry.LastVisibleRow();
  for (int row = m_geometry.TopRow(); row <= lastRow; ++row) {
    const int top = m_geometry.RowTop(row);
    if (top > dirty.bottom()) break;
    if (top + m_model.GetRowHeight(row) <= dirty.top()) continue;
    for (int col = 0; col < m_model.GetColumnCount(); ++col) {
      if (!(m_model.GetCellState(row, col) & kCellDropTarget)) continue;
      GridRect rect;
      if (!m_geometry.CellRect(row, col, rect)) continue;
      // A bar where the rows will land: above the row or below it.
      const int y = m_options.dropHalf == 1 ? rect.Bottom() - 2 : rect.y;
      painter.fillRect(0, y, width, 2, ColorFromRef(GetHostColor(3)));
      return;
    }
  }
}

void GridPainter::PaintEmptyText(QPainter& painter, int width, int height) const {
  painter.setPen(m_palette.color(QPalette::Text));
  // The text starts kEmptyTextOffset pixels down and wraps across the full width; the height is
  // clamped so it is never negative.
  painter.drawText(QRect(0, kEmptyTextOffset, width, std::max(height - kEmptyTextOffset, 0)),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromUtf8(kNoItemsText));
}
