#pragma once

#include <vector>

class CPlaylistDB;
class CCardLabels;

// Grid rows to store positions for the current Show filter: entry i is the position of the song
// on grid row i + 1.
class RowMap {
 public:
  // Every position 0..count-1, in order.
  void Reset(int count);
  // The songs that pass Show selection `showSelection`: 0 all, 1 the console, 2 and up the card of
  // label list entry showSelection - 2. A selection of -1 or a card that is not in the list gives
  // no rows.
  void Rebuild(const CPlaylistDB& db, int showSelection, const CCardLabels& labels);

  int GetVisibleCount() const;
  // The store position of entry `index`, or -1 outside the map or without one.
  int RowToPosition(int index) const;
  bool Exists() const { return m_exists; }
  void Free();

 private:
  std::vector<int> m_positions;
  bool m_exists = false;
};
