#include "view/logic/SongCommands.h"

#include <utility>

#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "view/logic/SongTexts.h"

namespace {

// Where a song's source file is: its path as it is, and the card ID folded.
std::string PlaceKey(std::string_view sourcePath, std::string_view cardId) {
  std::string key(sourcePath);
  key += '\0';
  for (char c : cardId) key += text::FoldAscii(c);
  return key;
}

}  // namespace

RemoveStatus RemoveSong(CPlaylistDB& db, int position) {
  SongRecord record{};
  if (db.GetRecord(position, &record) != kDbOk) return RemoveStatus::kNoSuchSong;
  if (db.DeleteRecord(position) != kDbOk) return RemoveStatus::kNoSuchSong;
  return record.syncState == kOnHandheld ? RemoveStatus::kMarkedDeleted : RemoveStatus::kRemoved;
}

LocationChange::LocationChange(const CPlaylistDB& db, std::string targetCardId,
                               std::string targetLabel)
    : m_cardId(std::move(targetCardId)), m_label(std::move(targetLabel)) {
  for (const SongRecord& record : db.Records())
    if (IsLive(record))
      ++m_places[PlaceKey(text::AreaText(record.sourcePath), LocationCardId(record))];
}

MoveStatus LocationChange::Move(CPlaylistDB& db, int position) {
  SongRecord record{};
  if (db.GetRecord(position, &record) != kDbOk) return MoveStatus::kNoSuchSong;
  if (record.syncState == kOnHandheld) return MoveStatus::kOnHandheld;

  const std::string_view source = text::AreaText(record.sourcePath);
  const std::string targetKey = PlaceKey(source, m_cardId);
  if (const auto found = m_places.find(targetKey); found != m_places.end() && found->second > 0) {
    // The song itself there is no move; another song of the same file there is a duplicate.
    const bool itself = text::EqualsNoCase(LocationCardId(record), m_cardId);
    return itself && found->second == 1 ? MoveStatus::kAlreadyThere : MoveStatus::kDuplicate;
  }
  --m_places[PlaceKey(source, LocationCardId(record))];
  ++m_places[targetKey];

  // The handheld name: without folders, ending in ".mp3".
  text::CopyToArea(record.deviceFileName, DeviceName(record) + ".mp3");
  if (m_cardId == kConsoleCardId) {
    // Only the card ID becomes "0"; the bytes after it stay as the file had them.
    record.location[0] = '0';
    record.location[1] = '\0';
  } else {
    SetLocation(record, m_cardId, m_label);
  }
  record.syncState = kPendingCopy;
  db.PutRecord(position, record);
  return MoveStatus::kMoved;
}
