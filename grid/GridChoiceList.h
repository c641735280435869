#pragma once

#include <QListWidget>
#include <cstdint>

#include "grid/GridEditEnd.h"

class QLabel;

// The in-place list that chooses a cell's value (a song's location). It ends once, when it loses
// the focus or when a click in it is released, and hands the choice to the grid.
class GridChoiceList : public QListWidget {
  Q_OBJECT

 public:
  GridChoiceList(QWidget* parent, InPlaceEditEnd end, int row, int col, const QString& cellText);

  // For the owner that fills the list.
  void AddItem(const QString& text, std::uint32_t data);
  int Row() const { return m_row; }
  int Col() const { return m_col; }

  // Takes the font and item height, selects the item that matches the cell and takes the focus.
  void Open(const QFont& font, int itemHeight);
  // Reports the current choice to the grid and closes the list; later calls do nothing.
  void End(int key);
  // Closes without reporting to the grid.
  void Cancel();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void GiveFocusBack(int key);
  // A cell text that no item matches stays in view above the items.
  void ShowCellText(int height);
  void PlaceCellText();

  InPlaceEditEnd m_end;
  int m_row;
  int m_col;
  QString m_cellText;
  QLabel* m_cellTextLabel = nullptr;
  bool m_clicked = false;
  // A press began in the list; only its release ends it.
  bool m_pressed = false;
  bool m_cancelled = false;
  bool m_ended = false;
  int m_key = 0;
};
