#include "import/DuplicateCheck.h"

#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"

bool IsDuplicateSong(const CPlaylistDB& db, std::string_view sourcePath,
                     std::string_view locationKey) {
  // The records in place: copying every record out by position costs a whole record per song.
  for (const SongRecord& record : db.Records()) {
    if (!IsLive(record)) continue;
    if (text::AreaText(record.sourcePath) == sourcePath &&
        text::EqualsNoCase(LocationCardId(record), locationKey))
      return true;
  }
  return false;
}
