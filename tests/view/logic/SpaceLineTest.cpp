/*
 * Checks the one-line space summary. SpaceLineFor turns a list of per-storage needs into the text
 * for one shown card or, given an empty ID, for all of them, and flags a sync that would not fit.
 * SpaceLineForLibrary builds the same line from pending library records and from the free space
 * that a past sync kept in the library folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Text.h"
#include "store/Location.h"
#include "tests/support/TempDesktopHome.h"
#include "view/logic/SpaceLine.h"

namespace {

// One mebibyte, 1048576 bytes; every size below is a whole multiple of it, so each shows as a
// whole number of MB.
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
  // C1 needs 31 MB but has only 12 MB free, so its own line and the All line both begin with the
  // warning. Red's unknown free space does not set wontFit.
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

TEST(SpaceLine, ALibraryShowsOnlyWhatASyncHasMeasured) {
  TempDesktopHome home;
  const std::string folder = home.Path() + "/library/";
  std::filesystem::create_directories(folder);
  std::ofstream(home.Path() + "/song.mp3") << std::string(3 * kMB, 's');
  RecordArray records(2);
  for (SongRecord& record : records) {
    text::CopyToArea(record.deviceFileName, "song.mp3");
    text::CopyToArea(record.sourcePath, home.Path() + "/song.mp3");
    record.syncState = kPendingCopy;
  }
  SetLocation(records[0], "0", "");
  SetLocation(records[1], "C1", "Blue 256MB");

  // Both records wait to be copied, yet the line stays empty because no sync has kept measured
  // space in the folder.
  EXPECT_EQ(SpaceLineForLibrary(records, folder, "").text, "");  // never synced
  // Only C1 gets a measurement: 2 MB free against the 3 MB song pending for it.
  ASSERT_EQ(devicesync::KeepKnownSpace(folder, {{"C1", "Blue 256MB", 2 * kMB}}), 0);
  const SpaceLine line = SpaceLineForLibrary(records, folder, "");
  EXPECT_EQ(line.text, "Will not fit: Blue 256MB: 3 MB to copy, 2 MB free");
  EXPECT_TRUE(line.wontFit);
  // The console was never measured, so showing it gives no line.
  EXPECT_EQ(SpaceLineForLibrary(records, folder, "0").text, "");
}

}  // namespace
