#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/SongRecord.h"

// Refreshes the label that a record keeps after its card ID: from a header slot whose label is
// current, else, when the record has no label, from the card label list. The list file is read at
// most once, when the first record needs it; it cannot change while one load runs.
class CardLabelRefresher {
 public:
  CardLabelRefresher(const PlaylistHeader& header, std::string labelsPath);

  void RefreshCardLabels(SongRecord& record);

 private:
  void LookupCardLabel(SongRecord& record);

  struct Slot {
    std::string_view cardId;
    std::string_view label;
    bool labelCurrent;
  };
  Slot m_slots[2];
  std::string m_labelsPath;
  std::vector<CardLabelEntry> m_entries;
  bool m_entriesRead = false;
};
