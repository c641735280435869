#include "view/logic/PendingChanges.h"

#include "store/CPlaylistDB.h"
#include "store/Location.h"

bool HasPendingChanges(const CPlaylistDB& db, bool changedFlag) {
  if (changedFlag) return true;
  for (const SongRecord& record : db.Records()) {
    if (!IsLive(record)) continue;
    if (record.syncState != kOnHandheld || record.changeFlags == kSongMoved) return true;
  }
  return false;
}
