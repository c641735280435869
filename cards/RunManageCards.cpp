#include "cards/RunManageCards.h"

#include <QPointer>

#include "cards/CCardLabels.h"
#include "cards/CManageCardsDlg.h"

bool RunManageCards(QWidget* parent, CPlaylistDB* store, IMessageBoxes& messageBoxes,
                    CCardLabels& labels) {
  bool cardDeleted = false;
  // Esc and the close box write nothing: what the dialog took out of the list comes back, as
  // "Labels.lst" still holds it, so that no later OK writes a deletion the user cancelled.
  const CCardLabels listBefore = labels;
  // On the heap: a parent destroyed while the dialog runs takes the dialog with it.
  const QPointer<CManageCardsDlg> dialog =
      new CManageCardsDlg(store, messageBoxes, labels, cardDeleted, parent);
  const int result = dialog->exec();
  delete dialog.data();
  // A list the host's library work freed meanwhile stays freed: the reload brings it back.
  if (result != QDialog::Accepted && labels.IsLoaded()) labels = listBefore;
  return cardDeleted;
}
