/*
 * Runs a one-cell line editor that closes only through End or Cancel: End hands the focus back,
 * then reports the row, column, text and ending key through the InPlaceEditEnd, while Cancel only
 * closes. The m_ended flag makes the first of them the only one that counts.
 */
#include "grid/GridTextEditor.h"

#include <QKeyEvent>
#include <utility>

#include "grid/NavigationKey.h"

GridTextEditor::GridTextEditor(QWidget* parent, InPlaceEditEnd end, int row, int col,
                               const QString& cellText)
    : QLineEdit(parent), m_end(std::move(end)), m_row(row), m_col(col), m_cellText(cellText) {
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
  // Set first, so a focus-out raised while the focus returns or the widget hides finds the editor
  // already ended.
  m_ended = true;
  GridEditEnd end;
  end.row = m_row;
  end.col = m_col;
  end.text = text().toStdString();
  end.key = key;
  m_end.ReturnFocus(this);
  hide();
  // Deferred, because End runs inside this widget's own event handlers.
  deleteLater();
  m_end.Report(end);
}

bool GridTextEditor::event(QEvent* event) {
  // Tab ends the editor like Enter, before the window's focus chain could take it.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      End(key);
      return true;
    }
  }
  return QLineEdit::event(event);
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
  // A popup taking the focus leaves the editor open.
  if (event->reason() != Qt::PopupFocusReason) End(0);
}

void GridTextEditor::Cancel() {
  if (m_ended) return;
  m_ended = true;
  hide();
  deleteLater();
}
