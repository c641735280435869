/*
 * Reads and writes the two texts packed in a record's `location` area; the label always starts one
 * byte after the stored card ID's NUL, so each label operation first measures the ID as stored.
 */
#include "store/Location.h"

#include <cstring>

#include "platform/Text.h"

std::string_view LocationCardId(const SongRecord& record) {
  return text::AreaText(record.location, kLocationSize);
}

std::string_view LocationLabel(const SongRecord& record) {
  const std::size_t id = LocationCardId(record).size();
  // With no byte left after the ID and its NUL there is no label to read.
  if (id + 1 >= kLocationSize) return {};
  return text::AreaText(record.location + id + 1, kLocationSize - id - 1);
}

void SetLocation(SongRecord& record, std::string_view cardId, std::string_view label) {
  text::CopyToArea(record.location, kCardIdSize, cardId);
  // The ID goes in first because the label's place depends on the ID's length after cutting.
  SetLocationLabel(record, label);
}

void SetLocationLabel(SongRecord& record, std::string_view label) {
  const std::size_t id = LocationCardId(record).size();
  if (id + 1 >= kLocationSize) return;
  // The label keeps to its own 27 bytes and to what the ID leaves of the area.
  const std::size_t room = std::min(kLocationSize - id - 1, kLabelSize);
  text::CopyToArea(record.location + id + 1, room, label);
}
