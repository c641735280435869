#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "resources/Images.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/MusicDlgPrivate.h"
#include "view/SplitterBar.h"
#include "view/ViewComboBox.h"
#include "view/layout/PaintGeometry.h"
#include "view/layout/ViewColors.h"

// The host's colour table on every part of the view, the ring that shows where the keyboard
// is, and the order Tab walks the controls in.

namespace {

QColor PartColor(ViewPart part) {
  const std::uint32_t color = GetHostColor(HostColorIndex(part));
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

// Called from every paint of the view, since the host may read its table after the view is made:
// a scheme the host switched to reaches the controls on the next paint. While the table stays as
// it was last applied, a paint costs one comparison.
void CMusicDlg::ApplyHostColors() {
  std::array<std::uint32_t, kHostColorCount> table{};
  for (int index = 1; index <= kHostColorCount; ++index)
    table[static_cast<std::size_t>(index - 1)] = GetHostColor(index);
  if (d->appliedColors == table) return;
  d->appliedColors = table;

  QPalette view = palette();
  view.setColor(QPalette::Window, PartColor(ViewPart::kGround));
  view.setColor(QPalette::WindowText, PartColor(ViewPart::kText));
  view.setColor(QPalette::Button, PartColor(ViewPart::kButtonGround));
  view.setColor(QPalette::ButtonText, PartColor(ViewPart::kText));
  view.setColor(QPalette::Base, PartColor(ViewPart::kDetailsGround));
  view.setColor(QPalette::Text, PartColor(ViewPart::kDetailsText));
  view.setColor(QPalette::Highlight, PartColor(ViewPart::kFocusRing));
  view.setColor(QPalette::HighlightedText, PartColor(ViewPart::kListHeaderText));
  setPalette(view);

  // The grid paints its rows itself; its ground, text and header row come from its palette.
  QPalette list = view;
  list.setColor(QPalette::Base, PartColor(ViewPart::kListRows));
  list.setColor(QPalette::Text, PartColor(ViewPart::kListText));
  list.setColor(QPalette::Button, PartColor(ViewPart::kListHeader));
  list.setColor(QPalette::ButtonText, PartColor(ViewPart::kListHeaderText));
  // Header cells stand apart by thin lines in the rows' colour.
  list.setColor(QPalette::Light, PartColor(ViewPart::kListHeader));
  list.setColor(QPalette::Mid, PartColor(ViewPart::kListRows));
  d->grid->setPalette(list);
  // The scroll bars keep the view's button colours, not the header's.
  for (QScrollBar* scroll : {d->grid->verticalScrollBar(), d->grid->horizontalScrollBar()})
    scroll->setPalette(view);

  QPalette bar = d->splitter->palette();
  bar.setColor(QPalette::Button, PartColor(ViewPart::kSideBar));
  bar.setColor(QPalette::Window, PartColor(ViewPart::kSideBar));
  d->splitter->setPalette(bar);

  d->listTab = ListTabImage(PartColor(ViewPart::kTabFrame), PartColor(ViewPart::kTabGround),
                            PartColor(ViewPart::kTabText));
}

// A ring in the host's dark colour around the selector, list or button that has the keyboard,
// whatever the style draws (some draw none on a button).
void CMusicDlg::PaintFocusRing(QPainter& painter) const {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return;
  for (QWidget* control : std::initializer_list<QWidget*>{d->showCombo, d->locationCombo, d->grid,
                                                          d->addButton, d->removeButton}) {
    if (focus != control && !control->isAncestorOf(focus)) continue;
    const QRect box = control->geometry();
    const LayoutRect ring =
        FocusRingRect({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
    QPen pen(PartColor(ViewPart::kFocusRing), kFocusRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen of width 2 straddles the rectangle: inset by one to stay inside the ring's box.
    painter.drawRect(QRect(ring.left + 1, ring.top + 1, ring.Width() - 2, ring.Height() - 2));
    return;
  }
}

// Tab walks the top row, then the list, then the buttons: the order a person reads the view in.
void CMusicDlg::SetTabOrder() {
  QWidget::setTabOrder(d->showCombo, d->locationCombo);
  QWidget::setTabOrder(d->locationCombo, d->grid);
  QWidget::setTabOrder(d->grid, d->addButton);
  QWidget::setTabOrder(d->addButton, d->removeButton);
  // The ring follows the keyboard's focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if ((old != nullptr && isAncestorOf(old)) || (now != nullptr && isAncestorOf(now))) update();
  });
}
