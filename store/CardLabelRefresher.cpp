/*
 * Fixes the two header card slots at construction and then, for each record, takes the label of a
 * matching slot whose label is current. When no label results, it falls back to the label list
 * file. The slot views point into the header's text, so the header must outlive the refresher.
 */
#include "store/CardLabelRefresher.h"

#include "platform/Text.h"
#include "store/CardLabelFile.h"
#include "store/Location.h"

CardLabelRefresher::CardLabelRefresher(const PlaylistHeader& header, std::string labelsPath)
    : m_labelsPath(std::move(labelsPath)) {
  for (int i = 0; i < 2; ++i) {
    const CardSlot& slot = header.cardSlots[i];
    m_slots[i] = {text::AreaText(slot.cardId), text::AreaText(slot.label), slot.labelCurrent != 0};
  }
}

void CardLabelRefresher::RefreshCardLabels(SongRecord& record) {
  const std::string_view id = LocationCardId(record);
  if (id == m_slots[0].cardId && m_slots[0].labelCurrent)
    SetLocationLabel(record, m_slots[0].label);
  else if (id == m_slots[1].cardId && m_slots[1].labelCurrent)
    SetLocationLabel(record, m_slots[1].label);
  if (LocationLabel(record).empty()) LookupCardLabel(record);
}

// Card IDs compare exactly here; the last matching entry wins.
void CardLabelRefresher::LookupCardLabel(SongRecord& record) {
  if (!m_entriesRead) {
    // Any read error is ignored, which leaves the list empty; the flag is still set, so the file
    // is not tried again.
    ReadCardLabelFile(m_labelsPath, m_entries);
    m_entriesRead = true;
  }
  const std::string_view id = LocationCardId(record);
  for (const CardLabelEntry& entry : m_entries)
    if (text::AreaText(entry.cardId) == id) SetLocationLabel(record, text::AreaText(entry.label));
}
