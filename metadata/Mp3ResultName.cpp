/*
 * Maps a result code to the name of its constant by indexing a table kept in code order.
 */
#include <iterator>

#include "metadata/Mp3Info.h"

const char* Mp3ResultName(int result) {
  static constexpr const char* kNames[] = {
      "kMp3Ok",       "kMp3TagTooShort", "kMp3NoTag",      "kMp3TagVersion",
      "kMp3TagFlags", "kMp3BadStream",   "kMp3CannotOpen", "kMp3NoMemory",
  };
  if (result < 0 || result >= static_cast<int>(std::size(kNames))) return "unknown";
  return kNames[result];
}
