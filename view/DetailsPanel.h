#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

#include "grid/WheelScroll.h"

// The scrolling details of the focused song, beside the song list: labelled lines, labels in bold
// and values in the normal weight, on host colour 5.
class DetailsPanel : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DetailsPanel(QWidget* parent = nullptr);

  // Stores the text ("\n" between lines) and counts its lines; Recalculate shows it.
  void SetText(std::string_view text);
  // Fits the scroll range to the text and the window, and goes back to the top.
  void Recalculate();

  const std::string& Text() const { return m_text; }
  int LineCount() const { return m_lineCount; }
  int ContentHeight() const { return m_contentHeight; }
  int ScrollOffset() const { return m_offset; }
  // The distance between two lines: 16 pixels, or more when the fonts are taller.
  int LineStep() const { return m_lineStep; }
  const QFont& LabelFont() const { return m_labelFont; }
  const QFont& ValueFont() const { return m_valueFont; }

  // Told when the person picks "Legacy Tag Encoding..." from the panel's context menu; without
  // it the panel has no context menu.
  std::function<void()> onChooseLegacyEncoding;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::string m_text;
  QStringList m_lines;
  int m_lineCount = 1;
  qsizetype m_valuesFrom = -1;  // the first line after "Lyrics:", or -1
  int m_contentHeight = 0;
  int m_offset = 0;
  int m_lineStep = 16;
  int m_wheelLines = 3;
  WheelScroll m_wheel;  // keeps the part of a line that small wheel steps leave
  QFont m_labelFont;
  QFont m_valueFont;
};
