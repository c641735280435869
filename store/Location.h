#pragma once

#include <string_view>

#include "store/SongRecord.h"

// The `location` field: the card ID and the card label, two NUL-terminated texts back to back.

std::string_view LocationCardId(const SongRecord& record);
std::string_view LocationLabel(const SongRecord& record);
// Writes both texts; the ID is cut to 31 bytes and the label to what is left of the 59 bytes.
void SetLocation(SongRecord& record, std::string_view cardId, std::string_view label);
// Replaces the label after the card ID in place.
void SetLocationLabel(SongRecord& record, std::string_view label);

// A record with a handheld file name and without the deleted flag. Inline: every walk over the
// records asks it.
inline bool IsLive(const SongRecord& record) {
  return record.deviceFileName[0] != '\0' && (record.changeFlags & kSongDeleted) == 0;
}

// A live song the handheld has not seen as it is: not on it yet, or only moved.
inline bool WaitsForTheHandheld(const SongRecord& record) {
  return IsLive(record) && (record.syncState != kOnHandheld || record.changeFlags == kSongMoved);
}
