#include "view/MenuBuilder.h"

#include <QAction>
#include <QMenu>

void AddMenuItems(QMenu& menu, const MenuItemResource& popup) {
  for (const MenuItemResource& item : popup.items) {
    if (item.separator) {
      menu.addSeparator();
      continue;
    }
    // A card label is the user's text: an "&" in it is shown, never taken for a mnemonic.
    QString text = QString::fromStdString(item.text);
    if (item.id >= kIdmFirstCardLabel) text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (item.IsSubmenu()) {
      QMenu* submenu = menu.addMenu(text);
      submenu->setEnabled(!item.grayed);
      AddMenuItems(*submenu, item);
      continue;
    }
    QAction* action = menu.addAction(text);
    action->setData(item.id);
    action->setEnabled(!item.grayed);
  }
}
