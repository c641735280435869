#include "cards/RunManageCards.h"

#include <QPointer>

#include "cards/CManageCardsDlg.h"

bool RunManageCards(QWidget* parent, CPlaylistDB* store, IMessageBoxes& messageBoxes,
                    int& messageBoxGuard) {
  bool cardDeleted = false;
  // On the heap: a parent destroyed while the dialog runs takes the dialog with it.
  const QPointer<CManageCardsDlg> dialog =
      new CManageCardsDlg(store, messageBoxes, messageBoxGuard, cardDeleted, parent);
  dialog->exec();
  delete dialog.data();
  return cardDeleted;
}
