/*
 * Builds the table that turns grid rows into store positions, which the grid then reads through
 * RowToPosition. The table is a snapshot, so it goes stale when the store changes and stays that
 * way until Rebuild runs again. Free releases the memory and marks the map absent until the next
 * Reset or Rebuild.
 */
#include "view/logic/RowMap.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "cards/CCardLabels.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"

void RowMap::Reset(int count) {
  // A negative count is clamped to zero, which gives an empty map that still exists.
  m_positions.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
  std::iota(m_positions.begin(), m_positions.end(), 0);
  m_exists = true;
}

void RowMap::Rebuild(const CPlaylistDB& db, int showSelection, const CCardLabels& labels) {
  if (showSelection == 0) {
    Reset(db.GetCount());
    return;
  }
  // The map is cleared before the selection is checked, so an unknown card or a negative selection
  // leaves an existing but empty map.
  m_positions.clear();
  m_exists = true;
  std::string wanted;
  if (showSelection == 1)
    wanted = kConsoleCardId;
  else if (showSelection < 0 || labels.IdAtLocation(wanted, showSelection) != 1)
    return;
  // The records are read in place: copying each one would cost more than the comparison.
  int position = 0;
  for (const SongRecord& record : db.Records()) {
    // Deleted records are skipped without advancing `position`, so positions count live songs
    // only: with records live, deleted, live, the third record becomes position 1.
    if (!IsLive(record)) continue;
    if (text::EqualsNoCase(LocationCardId(record), wanted)) m_positions.push_back(position);
    ++position;
  }
}

int RowMap::GetVisibleCount() const {
  return static_cast<int>(m_positions.size());
}

int RowMap::RowToPosition(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_positions.size()) return -1;
  return m_positions[static_cast<std::size_t>(index)];
}

void RowMap::Free() {
  m_positions.clear();
  m_positions.shrink_to_fit();
  m_exists = false;
}
