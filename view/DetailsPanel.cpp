#include "view/DetailsPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "grid/HostColors.h"
#include "grid/WheelScroll.h"
#include "resources/StringTable.h"
#include "view/logic/DetailsLayout.h"

namespace {

QColor FromColorRef(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// A sans-serif font a step above the desktop's own, so the details read at least as well as the
// rest of the desktop.
QFont DetailsFont(bool bold) {
  QFont font = QApplication::font();
  font.setFamily(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * 1.15);
  else
    font.setPixelSize(std::max(16, font.pixelSize()));
  font.setBold(bold);
  return font;
}

}  // namespace

DetailsPanel::DetailsPanel(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_wheelLines(ReadWheelScrollLines()),
      m_labelFont(DetailsFont(true)),
      m_valueFont(DetailsFont(false)) {
  m_lineStep = std::max(
      {kDetailsLineHeight, QFontMetrics(m_labelFont).height(), QFontMetrics(m_valueFont).height()});
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::ClickFocus);
  verticalScrollBar()->setSingleStep(kDetailsLineStep);
  verticalScrollBar()->setPageStep(kDetailsPageStep);
  SetText({});
  Recalculate();
}

void DetailsPanel::SetText(std::string_view text) {
  m_text.assign(text);
  m_lineCount = DetailsLineCount(m_text);
  m_lines = QString::fromUtf8(m_text.data(), static_cast<qsizetype>(m_text.size())).split('\n');
  m_contentHeight = DetailsContentHeight(m_lineCount, m_lineStep);
  // Lyrics may hold lines that look like labels: from their label on, every line is a value.
  const QString lyricsLabel = QString::fromUtf8(LoadString(kIdsLyricsLabel)) + ':';
  m_valuesFrom = m_lines.indexOf(lyricsLabel);
  if (m_valuesFrom >= 0) ++m_valuesFrom;
}

void DetailsPanel::Recalculate() {
  const int window = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  // The range is set before the bar is shown, so showing it never scrolls on its own.
  bar->setRange(0, MaxDetailsScroll(m_contentHeight, window));
  bar->setValue(0);
  setVerticalScrollBarPolicy(window <= m_contentHeight ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
  m_offset = 0;
  viewport()->update();
}

void DetailsPanel::contextMenuEvent(QContextMenuEvent* event) {
  if (!onChooseLegacyEncoding) {
    QAbstractScrollArea::contextMenuEvent(event);
    return;
  }
  event->accept();
  QMenu menu(this);
  const QAction* choose = menu.addAction(QStringLiteral("Legacy Tag Encoding..."));
  // Called after the menu is gone: the dialog it opens must not sit on an open menu.
  if (menu.exec(event->globalPos()) == choose) onChooseLegacyEncoding();
}

void DetailsPanel::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Recalculate();
}

void DetailsPanel::scrollContentsBy(int, int) {
  m_offset =
      ClampDetailsScroll(verticalScrollBar()->value(), m_contentHeight, viewport()->height());
  viewport()->update();
}

void DetailsPanel::wheelEvent(QWheelEvent* event) {
  if (!verticalScrollBar()->isVisible()) {
    event->ignore();
    return;
  }
  const int lines = m_wheel.Lines(event->angleDelta().y(), m_wheelLines);
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() - lines * kDetailsLineStep);
  event->accept();
}

void DetailsPanel::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QColor background = FromColorRef(GetHostColor(5));
  painter.fillRect(viewport()->rect(), background);
  // The text colour is the view's, from the host's table.
  painter.setPen(palette().color(QPalette::Text));
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(background);

  const QFontMetrics labelMetrics(m_labelFont);
  const QFontMetrics valueMetrics(m_valueFont);
  const int width = viewport()->width() - kDetailsLeftMargin;
  // Only the lines in view are drawn.
  const int first = std::max(0, (m_offset - kDetailsTopMargin) / m_lineStep);
  const int last = (m_offset + viewport()->height()) / m_lineStep + 1;
  for (qsizetype i = first; i < m_lines.size() && i <= last; ++i) {
    const bool label = i % 2 == 0 && (m_valuesFrom < 0 || i < m_valuesFrom);
    const int top = kDetailsTopMargin + static_cast<int>(i) * m_lineStep - m_offset;
    QString line = m_lines[i];
    if (line.endsWith('\r')) line.chop(1);  // lyrics written with CR LF
    painter.setFont(label ? m_labelFont : m_valueFont);
    const QFontMetrics& metrics = label ? labelMetrics : valueMetrics;
    painter.drawText(QRect(kDetailsLeftMargin, top, width, m_lineStep),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(line, Qt::ElideRight, width));
  }
}
