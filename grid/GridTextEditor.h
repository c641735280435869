#pragma once

#include <QLineEdit>

#include "grid/GridEditEnd.h"

// The in-place text editor over a cell. Escape restores the text; Enter, Tab and the navigation
// keys end it, and so does losing the focus.
class GridTextEditor : public QLineEdit {
  Q_OBJECT

 public:
  GridTextEditor(QWidget* parent, InPlaceEditEnd end, int row, int col, const QString& cellText);

  void Open(const QFont& font, const QString& text);
  // Reports the text to the grid and closes the editor; later calls do nothing.
  void End(int key);
  // Closes without reporting to the grid.
  void Cancel();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  InPlaceEditEnd m_end;
  int m_row;
  int m_col;
  QString m_cellText;
  bool m_ended = false;
};
