#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"

// The store's side in memory: positions, order keys and the record operations.

namespace {

constexpr std::uint32_t kKeyStep = 0x10000;
constexpr std::uint64_t kTopGap = 0x20000;
constexpr std::uint64_t kMaxKey = 0xFFFFFFFF;

}  // namespace

void CPlaylistDB::InvalidatePositions() {
  m_positionsValid = false;
  m_countsValid = false;
}

std::size_t CPlaylistDB::HeadRoom(std::size_t count) {
  return std::max<std::size_t>(count / 8, 256);
}

// Songs added after a load grow the array by a little, never by doubling it: room reserved but
// not yet written costs next to no memory, a second copy of a large library would.
void CPlaylistDB::ReserveForMore() {
  if (m_records.size() == m_records.capacity())
    m_records.reserve(m_records.size() + HeadRoom(m_records.size()));
}

void CPlaylistDB::Changed() {
  m_dirty = true;
  m_countsValid = false;
}

int CPlaylistDB::PendingSongCount() const {
  if (!m_countsValid) {
    m_pendingCount = static_cast<int>(
        std::count_if(m_records.begin(), m_records.end(), WaitsForTheHandheld));
    m_countsValid = true;
  }
  return m_pendingCount;
}

const std::vector<std::uint32_t>& CPlaylistDB::Positions() const {
  if (!m_positionsValid) {
    m_positions.clear();
    for (std::size_t i = 0; i < m_records.size(); ++i)
      if (IsLive(m_records[i])) m_positions.push_back(static_cast<std::uint32_t>(i));
    m_positionsValid = true;
  }
  return m_positions;
}

int CPlaylistDB::GetCount() const {
  if (!m_loaded) return -1;
  return static_cast<int>(Positions().size());
}

std::size_t CPlaylistDB::PositionToIndex(int position) const {
  if (m_records.empty()) return 0;
  const auto& positions = Positions();
  if (position < 0 || static_cast<std::size_t>(position) >= positions.size())
    return m_records.size();
  return positions[static_cast<std::size_t>(position)];
}

bool CPlaylistDB::ValidPosition(int position) const {
  return position >= 0 && position < GetCount();
}

void CPlaylistDB::Sort() {
  for (const SongRecord& record : m_records)
    if (IsLive(record)) m_maxOrderKey = std::max(m_maxOrderKey, record.orderKey);
  InvalidatePositions();
  if (m_records.size() < 2) return;
  const auto after = [](const SongRecord& a, const SongRecord& b) { return ComesBefore(b, a); };
  if (std::adjacent_find(m_records.begin(), m_records.end(), after) == m_records.end()) return;

  // Sort small indices, then move every record once: records are large. Equal records keep their
  // relative order, which makes the order of equal keys stable.
  std::vector<std::uint32_t> order(m_records.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
    return ComesBefore(m_records[a], m_records[b]);
  });
  // Follow each cycle of the permutation, holding one record aside.
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    SongRecord held = m_records[start];
    std::size_t at = start;
    for (;;) {
      const std::size_t from = order[at];
      order[at] = static_cast<std::uint32_t>(at);
      if (from == start) {
        m_records[at] = held;
        break;
      }
      m_records[at] = m_records[from];
      at = from;
    }
  }
}

int CPlaylistDB::Renumber(bool markMoved) {
  if (!m_loaded) return kDbErrNotLoaded;
  const auto count = static_cast<std::uint64_t>(GetCount());
  // With 65,536 live songs or more the usual spacing would pass 32 bits: it shrinks to fit.
  const std::uint64_t step =
      count * kKeyStep <= kMaxKey ? kKeyStep : std::max<std::uint64_t>(1, kMaxKey / count);
  std::uint64_t key = count * step;
  for (SongRecord& record : m_records) {
    if (!IsLive(record)) continue;
    record.orderKey = static_cast<std::uint32_t>(key);
    key -= step;
    if (markMoved) record.changeFlags |= kSongMoved;
  }
  // Once the largest key leaves no room above it, it follows the new keys down: otherwise every
  // later top insert would renumber the whole library and mark every song moved.
  if (std::uint64_t{m_maxOrderKey} + kTopGap > kMaxKey)
    m_maxOrderKey = static_cast<std::uint32_t>(count * step);
  Changed();
  return kDbOk;
}

// Key for a new place between the live records at positions `above` and `below` (either may be
// missing). False when no key lies strictly between them; a key never passes 32 bits.
bool CPlaylistDB::NeighbourKey(int above, int below, std::uint32_t& key) const {
  const std::uint64_t previous = ValidPosition(above) ? m_records[PositionToIndex(above)].orderKey
                                                      : std::uint64_t{m_maxOrderKey} + kTopGap;
  const std::uint64_t next = ValidPosition(below) ? m_records[PositionToIndex(below)].orderKey : 0;
  const std::uint64_t middle = (previous + next) / 2;
  key = static_cast<std::uint32_t>(std::min(middle, kMaxKey));
  return previous <= kMaxKey && next < middle && middle < previous;
}

// --- record operations --------------------------------------------------------------------------

int CPlaylistDB::GetRecord(int position, SongRecord* out) const {
  if (!m_loaded) return kDbErrNotLoaded;
  if (out == nullptr || !ValidPosition(position)) return kDbErrBadArg;
  *out = m_records[PositionToIndex(position)];
  return kDbOk;
}

int CPlaylistDB::PutRecord(int position, const SongRecord& record) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (!ValidPosition(position)) return kDbErrBadArg;
  SongRecord& stored = m_records[PositionToIndex(position)];
  SongRecord replacement = record;
  replacement.orderKey = stored.orderKey;
  replacement.changeFlags = stored.changeFlags;
  // The order stays; the positions change only when the record stops or starts being live.
  const bool wasLive = IsLive(stored);
  stored = replacement;
  if (IsLive(stored) != wasLive) InvalidatePositions();
  Changed();
  return kDbOk;
}

int CPlaylistDB::InsertRecord(SongRecord record) {
  if (!m_loaded) return kDbErrNotOpen;
  record.changeFlags = kSongNew;
  record.syncState = kPendingCopy;
  const int position = static_cast<int>(
      std::min<std::uint32_t>(record.orderKey, static_cast<std::uint32_t>(GetCount())));
  std::uint32_t key = 0;
  const bool good = NeighbourKey(position - 1, position, key);
  record.orderKey = key;

  const std::size_t index = PositionToIndex(position);
  ReserveForMore();
  m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(index), record);
  Changed();
  InvalidatePositions();
  if (!good) {
    // The record already stands at its place; renumbering first keeps it there whatever key it
    // was given.
    Renumber(true);
  }
  Sort();
  return kDbOk;
}

int CPlaylistDB::DeleteRecord(int position) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (!ValidPosition(position)) return kDbErrBadArg;
  const std::size_t index = PositionToIndex(position);
  SongRecord& record = m_records[index];
  if (record.syncState == kOnHandheld) {
    record.changeFlags |= kSongDeleted;
  } else {
    // A copy another record still names is that song's: a damaged or older library file may
    // hold two records of one copy, and removing one song must not take the other's file.
    const std::string_view copy = text::AreaText(record.libraryPath);
    const bool shared = !copy.empty() && std::any_of(m_records.begin(), m_records.end(),
                                                     [&](const SongRecord& other) {
                                                       return &other != &record &&
                                                              text::AreaText(other.libraryPath) ==
                                                                  copy;
                                                     });
    if (!shared) DeleteLibraryCopy(copy);
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  }
  InvalidatePositions();
  Changed();
  return kDbOk;
}

// Deletes a song's copy on this PC, best effort, and only inside the user's library folder: the
// path comes from a file another program writes.
void CPlaylistDB::DeleteLibraryCopy(std::string_view libraryPath) const {
  if (libraryPath.empty() || m_path.empty()) return;
  const std::string path(libraryPath);
  const std::string folder = m_path.substr(0, m_path.rfind('/') + 1);
  if (!platform::IsInsideFolder(path, folder)) return;
  // Copies live in a location's sub-folder; the library's own files (the library file, its lock,
  // the card list) stand directly in the folder and are never a song's copy.
  const std::string parent = path.substr(0, path.rfind('/'));
  if (platform::CanonicalPath(parent) == platform::CanonicalPath(folder)) return;
  platform::SetReadOnly(path, false);
  platform::DeleteFile(path);
}

int CPlaylistDB::MoveRecord(int from, int to) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (from == to) return kDbOk;
  if (!ValidPosition(from) || !ValidPosition(to)) return kDbErrBadArg;
  const int above = to < from ? to - 1 : to;
  const int below = to < from ? to : to + 1;
  std::uint32_t key = 0;
  if (!NeighbourKey(above, below, key)) {
    Renumber(true);
    // After a renumbering neighbours are at least one step apart, unless the library is so large
    // that the step is 1; then the moved record is placed by hand.
    if (!NeighbourKey(above, below, key)) return MoveByRotation(from, to);
  }
  SongRecord& record = m_records[PositionToIndex(from)];
  record.orderKey = key;
  record.changeFlags |= kSongMoved;
  Sort();
  Changed();
  return kDbOk;
}

// Moves the record at `from` to `to` in the array and renumbers; for libraries whose keys are
// packed too tightly for a key between two neighbours.
int CPlaylistDB::MoveByRotation(int from, int to) {
  const auto fromIndex = static_cast<std::ptrdiff_t>(PositionToIndex(from));
  const auto toIndex = static_cast<std::ptrdiff_t>(PositionToIndex(to));
  m_records[static_cast<std::size_t>(fromIndex)].changeFlags |= kSongMoved;
  auto begin = m_records.begin();
  if (fromIndex > toIndex)
    std::rotate(begin + toIndex, begin + fromIndex, begin + fromIndex + 1);
  else
    std::rotate(begin + fromIndex, begin + fromIndex + 1, begin + toIndex + 1);
  InvalidatePositions();
  Renumber(true);
  Sort();
  return kDbOk;
}

int CPlaylistDB::RemoveCard(const char* cardId) {
  if (!m_loaded) return kDbErrNotLoaded;
  if (cardId == nullptr || cardId[0] == '\0' || std::string_view(cardId) == kConsoleCardId)
    return kDbErrBadArg;
  for (SongRecord& record : m_records) {
    if (LocationCardId(record) != cardId) continue;
    record.changeFlags |= kSongDeleted;
    // Without a name the sync component has nothing to remove: the songs stay on the card.
    std::memset(record.deviceFileName, 0, sizeof record.deviceFileName);
  }
  InvalidatePositions();
  Changed();
  return kDbOk;
}
