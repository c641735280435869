/*
 * Combines the view's own removal flag with the store's pending-song count.
 */
#include "view/logic/PendingChanges.h"

#include "store/CPlaylistDB.h"

bool HasPendingChanges(const CPlaylistDB& db, bool changedFlag) {
  return changedFlag || db.PendingSongCount() > 0;
}
