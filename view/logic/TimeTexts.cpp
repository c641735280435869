/*
 * Formats durations and byte sizes into fixed-size stack buffers with snprintf.
 */
#include "view/logic/TimeTexts.h"

#include <cstdio>

std::string TotalTimeText(std::uint64_t seconds) {
  const std::uint64_t hours = seconds / 3600;
  // 3725 seconds gives hours 1, minutes 2 and seconds 5, written "Total Time : 1:02:05".
  const unsigned minutes = static_cast<unsigned>(seconds % 3600 / 60);
  const unsigned secs = static_cast<unsigned>(seconds % 60);
  char buffer[64];
  if (hours != 0)
    std::snprintf(buffer, sizeof buffer, "Total Time : %llu:%02u:%02u",
                  static_cast<unsigned long long>(hours), minutes, secs);
  else
    std::snprintf(buffer, sizeof buffer, "Total Time : %u:%02u", minutes, secs);
  return buffer;
}

std::string DurationText(std::uint32_t seconds) {
  char buffer[32];
  // Hours have no upper bound, so 90000 seconds gives "25:00:00".
  std::snprintf(buffer, sizeof buffer, "%u:%02u:%02u", seconds / 3600, seconds % 3600 / 60,
                seconds % 60);
  return buffer;
}

std::string SizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kMegabyte = 1'048'576;
  // A hundredth of a megabyte, rounded up so that the remainder gives at most 99.
  constexpr std::uint64_t kHundredth = 10'486;
  char buffer[48];
  // 4,270,000 bytes is 4 MB with a remainder of 75,696, and 75,696 / 10,486 = 7, so the text is
  // "4.07 MB"; the hundredths are truncated, not rounded.
  std::snprintf(buffer, sizeof buffer, "%llu.%02llu MB",
                static_cast<unsigned long long>(bytes / kMegabyte),
                static_cast<unsigned long long>(bytes % kMegabyte / kHundredth));
  return buffer;
}
