#include "grid/GridChoiceList.h"

#include <QKeyEvent>

#include "grid/CGridCtrl.h"

namespace {

bool IsNavigationKey(int key) {
  return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up ||
         key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

GridChoiceList::GridChoiceList(CGridCtrl* grid, int row, int col, const QString& cellText)
    : QListWidget(grid->viewport()), m_grid(grid), m_row(row), m_col(col), m_cellText(cellText) {
  setFrameShape(QFrame::Box);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

void GridChoiceList::AddItem(const QString& text, std::uint32_t data) {
  auto* item = new QListWidgetItem(text, this);
  item->setData(Qt::UserRole, static_cast<uint>(data));
  item->setSizeHint(QSize(0, -1));
}

void GridChoiceList::Open(const QFont& font, int itemHeight) {
  setFont(font);
  for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, itemHeight));
  const auto matches = findItems(m_cellText, Qt::MatchExactly);
  if (!matches.isEmpty()) {
    setCurrentItem(matches.first());
    scrollToItem(matches.first());
  } else {
    setCurrentRow(-1);
    setToolTip(m_cellText);
  }
  show();
  setFocus(Qt::OtherFocusReason);
}

void GridChoiceList::End(int key) {
  if (m_ended) return;
  m_ended = true;
  if (key != 0) m_key = key;
  GridEditEnd end;
  end.row = m_row;
  end.col = m_col;
  end.key = m_key;
  end.choiceList = true;
  const QListWidgetItem* chosen = m_cancelled ? nullptr : currentItem();
  if (chosen != nullptr && chosen->isSelected()) {
    end.index = row(chosen);
    end.text = chosen->text().toStdString();
    end.data = chosen->data(Qt::UserRole).toUInt();
  } else {
    end.text = m_cellText.toStdString();
  }
  hide();
  deleteLater();
  if (m_grid != nullptr) m_grid->OnEndEdit(end);
}

void GridChoiceList::GiveFocusBack(int key) {
  m_key = key;
  if (m_grid != nullptr) m_grid->setFocus(Qt::OtherFocusReason);
  // Without a window focus there is no focus-out to end on.
  End(key);
}

void GridChoiceList::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    // Back to the text it opened with: nothing is chosen.
    m_cancelled = true;
    GiveFocusBack(key);
    return;
  }
  if (IsNavigationKey(key) && ((event->modifiers() & Qt::ControlModifier) || m_clicked)) {
    GiveFocusBack(key);
    return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter)
    return;  // ends on release
  QListWidget::keyPressEvent(event);
}

void GridChoiceList::keyReleaseEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
      key == Qt::Key_Enter) {
    GiveFocusBack(key);
    return;
  }
  QListWidget::keyReleaseEvent(event);
}

void GridChoiceList::mousePressEvent(QMouseEvent* event) {
  m_clicked = true;
  m_pressed = true;
  QListWidget::mousePressEvent(event);
}

void GridChoiceList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // Releases on the scroll bar go to the scroll bar; any other that ends a press made in the
  // list ends it. The second click of a double click that opened the list is no choice.
  if (!m_pressed) return;
  m_pressed = false;
  End(0);
}

void GridChoiceList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The list opens under the pointer on the first click of a double click on its cell; the
  // second click lands here and must not choose the item under it.
  event->accept();
}

void GridChoiceList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  // A popup (the scroll bar's menu) takes the focus only for a while.
  if (event->reason() != Qt::PopupFocusReason) End(0);
}

void GridChoiceList::Cancel() {
  if (m_ended) return;
  m_ended = true;
  hide();
  deleteLater();
}
