/*
 * Checks SpaceLineFor alone: the per-storage needs give the line for one shown card or, given an
 * empty ID, for all of them, flagged when a storage lacks room.
 */
#include <gtest/gtest.h>

#include "view/logic/SpaceLine.h"

namespace {

constexpr std::uint64_t kMB = 1 << 20;

struct LineCase {
  const char* shown;  // the card ID Show is on; "" for All
  const char* text;
  bool wontFit;
};

TEST(SpaceLine, ShowsTheNeedOfTheShownStorageOrOfAllAndWarnsBeforeASyncThatWillNotFit) {
  const std::vector<devicesync::SpaceNeed> needs = {
      {"0", "Console", 2 * kMB, 900 * kMB},
      {"C1", "Blue 256MB", 31 * kMB, 12 * kMB},
      {"C2", "Red", 1 * kMB, std::nullopt},
  };
  // Only C1 lacks room (31 MB against 12 MB), yet that alone flags the All line. A card ID with no
  // need gives an empty line.
  const LineCase cases[] = {
      {"0", "Console: 2 MB to copy, 900 MB free", false},
      {"C1", "Will not fit: Blue 256MB: 31 MB to copy, 12 MB free", true},
      {"C2", "Red: 1 MB to copy, free space not known yet", false},
      {"C9", "", false},  // nothing waits for that card
      {"",
       "Will not fit: Console: 2 MB to copy, 900 MB free; Blue 256MB: 31 MB to copy, 12 MB "
       "free; Red: 1 MB to copy, free space not known yet",
       true},
  };
  for (const LineCase& c : cases) {
    const SpaceLine line = SpaceLineFor(needs, c.shown);
    EXPECT_EQ(line.text, c.text) << c.shown;
    EXPECT_EQ(line.wontFit, c.wontFit) << c.shown;
  }
  EXPECT_EQ(SpaceLineFor({}, "").text, "");
}

}  // namespace
