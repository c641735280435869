#include "grid/GridTextEditor.h"

#include <QKeyEvent>

#include "grid/CGridCtrl.h"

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
  switch (event->key()) {
    case Qt::Key_Escape:
      setText(m_cellText);
      End(event->key());
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
      End(event->key());
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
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
