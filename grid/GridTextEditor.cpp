#include "grid/GridTextEditor.h"

#include <QKeyEvent>

#include "grid/CGridCtrl.h"
#include "grid/NavigationKey.h"

GridTextEditor::GridTextEditor(CGridCtrl* grid, int row, int col, const QString& cellText)
    : QLineEdit(grid->viewport()), m_grid(grid), m_row(row), m_col(col), m_cellText(cellText) {
  setFrame(false);
}

void GridTextEditor::Open(const QFont& font, const QString& text) {
  setFont(font);
  setText(text);
  show();
  setFocus(Qt::OtherFocusReason);
}

void GridTextEditor::End(int key) {
  if (m_ended) return;
  m_ended = true;
  GridEditEnd end;
  end.row = m_row;
  end.col = m_col;
  end.text = text().toStdString();
  end.key = key;
  hide();
  deleteLater();
  if (m_grid != nullptr) {
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->OnEndEdit(end);
  }
}

void GridTextEditor::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    setText(m_cellText);
    End(key);
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
      key == Qt::Key_Backtab || IsNavigationKey(key)) {
    End(key);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void GridTextEditor::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) End(0);
}

void GridTextEditor::Cancel() {
  if (m_ended) return;
  m_ended = true;
  hide();
  deleteLater();
}
