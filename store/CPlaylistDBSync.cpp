#include <cstring>

#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"

// The operations that only the sync component needs: it owns the card slots, the states and the
// flags, and it removes records for good once their songs are off the device.

// Each setter marks the library changed only when it changes something, so that a sync with
// nothing to do does not rewrite the whole file.
int CPlaylistDB::SetCardSlots(const CardSlot (&slots)[2]) {
  if (std::memcmp(&m_header.cardSlots[0], &slots[0], sizeof slots[0]) == 0 &&
      std::memcmp(&m_header.cardSlots[1], &slots[1], sizeof slots[1]) == 0)
    return kDbOk;
  m_header.cardSlots[0] = slots[0];
  m_header.cardSlots[1] = slots[1];
  Changed();
  return kDbOk;
}

int CPlaylistDB::SetSyncState(std::size_t index, std::uint32_t syncState) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (index >= m_records.size()) return kDbErrBadArg;
  if (m_records[index].syncState == syncState) return kDbOk;
  m_records[index].syncState = syncState;
  Changed();
  return kDbOk;
}

int CPlaylistDB::SetDeviceFileName(std::size_t index, std::string_view name) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (index >= m_records.size() || name.empty() || name.size() >= kFileNameSize ||
      name.find('\0') != std::string_view::npos)
    return kDbErrBadArg;
  text::CopyToArea(m_records[index].deviceFileName, name);
  InvalidatePositions();  // a name can make a record live
  Changed();
  return kDbOk;
}

int CPlaylistDB::ClearChangeFlags(std::size_t index, std::uint16_t flags) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (index >= m_records.size()) return kDbErrBadArg;
  if ((m_records[index].changeFlags & flags) == 0) return kDbOk;
  m_records[index].changeFlags &= static_cast<std::uint16_t>(~flags);
  InvalidatePositions();  // clearing the deleted flag makes a record live again
  Changed();
  return kDbOk;
}

int CPlaylistDB::DropRecord(std::size_t index) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (index >= m_records.size()) return kDbErrBadArg;
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  InvalidatePositions();
  Changed();
  return kDbOk;
}

int CPlaylistDB::AppendRecord(const SongRecord& record) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (!IsLive(record)) return kDbErrBadArg;
  const int count = GetCount();
  std::uint32_t key = 0;
  const bool good = NeighbourKey(count - 1, count, key);
  SongRecord added = record;
  added.orderKey = key;
  // At the end of the array the record is below every live one, so a renumbering keeps it last;
  // nothing else changes place, so nothing is marked moved.
  ReserveForMore();
  m_records.push_back(added);
  InvalidatePositions();
  Changed();
  if (!good) Renumber(false);
  Sort();
  return kDbOk;
}

void CPlaylistDB::RemoveLibraryCopy(std::string_view libraryPath) const {
  DeleteLibraryCopy(libraryPath);
}
