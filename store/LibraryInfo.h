#pragma once

#include <cstdint>
#include <string>

#include "store/SongRecord.h"

// What the store tells the cards and settings code about the current user's library.
struct LibraryInfo {
  std::uint32_t formatVersion = 0;
  CardSlot cardSlots[2] = {};
  std::string libraryFolder;  // ends with "/"
  std::uint32_t reserved16 = 0;
};
