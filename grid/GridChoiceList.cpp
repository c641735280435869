#include "grid/GridChoiceList.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <utility>

namespace {

// The keys that end the list when pressed with Ctrl or after a click: Page Up, Page Down, arrows.
bool IsListNavigationKey(int key) {
  return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up ||
         key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

GridChoiceList::GridChoiceList(QWidget* parent, InPlaceEditEnd end, int row, int col,
                               const QString& cellText)
    : QListWidget(parent), m_end(std::move(end)), m_row(row), m_col(col), m_cellText(cellText) {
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
    ShowCellText(itemHeight);
  }
  show();
  setFocus(Qt::OtherFocusReason);
}

void GridChoiceList::ShowCellText(int height) {
  // Above the items rather than among them: an item's place is its location code.
  m_cellTextLabel = new QLabel(m_cellText, this);
  QFont italic = font();
  italic.setItalic(true);
  m_cellTextLabel->setFont(italic);
  m_cellTextLabel->setIndent(2);
  m_cellTextLabel->setAutoFillBackground(true);
  m_cellTextLabel->setForegroundRole(QPalette::PlaceholderText);
  m_cellTextLabel->installEventFilter(this);
  setViewportMargins(0, height, 0, 0);
  PlaceCellText();
  m_cellTextLabel->show();
}

void GridChoiceList::PlaceCellText() {
  if (m_cellTextLabel == nullptr) return;
  const QRect area = viewport()->geometry();
  m_cellTextLabel->setGeometry(area.left(), frameWidth(), area.width(),
                               std::max(area.top() - frameWidth(), 0));
}

bool GridChoiceList::eventFilter(QObject* watched, QEvent* event) {
  // A click on the shown text chooses nothing, and must not fall through to the grid's cell
  // beneath the list either.
  if (watched == m_cellTextLabel) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return true;
      default:
        break;
    }
  }
  return QListWidget::eventFilter(watched, event);
}

void GridChoiceList::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  PlaceCellText();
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
  m_end.ReturnFocus(this);
  hide();
  deleteLater();
  m_end.Report(end);
}

void GridChoiceList::GiveFocusBack(int key) {
  m_key = key;
  End(key);
}

bool GridChoiceList::event(QEvent* event) {
  // Tab would move the window's focus along its chain before any key handler saw it; here it
  // ends the list on its release instead, like Enter.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      event->accept();
      return true;
    }
  }
  return QListWidget::event(event);
}

void GridChoiceList::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    // Back to the text it opened with: nothing is chosen.
    m_cancelled = true;
    GiveFocusBack(key);
    return;
  }
  if (IsListNavigationKey(key) && ((event->modifiers() & Qt::ControlModifier) || m_clicked)) {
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
