/*
 * Tests the texts the view shows for a song: the track column, the device name and the location,
 * and the status image chosen for each sync state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/view/logic/SongBuilder.h"
#include "view/logic/SongTexts.h"

namespace {

struct TrackCase {
  const char* what;
  SongBuilder song;
  const char* track;
};

TEST(SongTextsTest, TrackTexts) {
  // Artist and title give " A - T" with a leading space. Without them, the file name of the source
  // path is used with its last extension cut, and a name with no dot gives nothing. Without a
  // source path, the device file name is used with an "MP3-" prefix, in any case, removed.
  const TrackCase cases[] = {
      {"artist and title", SongBuilder().Artist("A").Title("T"), " A - T"},
      {"artist only", SongBuilder().Artist("A"), " A"},
      {"title only", SongBuilder().Title("T"), " T"},
      {"name from the source path",
       SongBuilder().Source("/home/u/Music/Song.mp3").Device("x/MP3-Other.mp3"), "Song"},
      {"only the last dot is cut", SongBuilder().Source("/m/My.Song.mp3"), "My.Song"},
      {"a source name without a dot", SongBuilder().Source("/m/Song"), ""},
      {"a source path without a folder", SongBuilder().Source("Song.mp3"), "Song"},
      {"name from the device file", SongBuilder().Device("x/MP3-Song.MP3"), "Song"},
      {"device prefix in any case", SongBuilder().Device("mp3-Song.Mp3"), "Song"},
      {"device name without the prefix", SongBuilder().Device("a/b/Tune.mp3"), "Tune"},
      {"nothing at all", SongBuilder(), ""},
  };
  for (const TrackCase& c : cases) EXPECT_EQ(TrackText(c.song), c.track) << c.what;
}

// The folders are dropped, but the "MP3-" prefix stays; a name without the prefix keeps its
// extension.
TEST(SongTextsTest, DeviceNameKeepsThePrefix) {
  EXPECT_EQ(DeviceName(SongBuilder().Device("x/MP3-Song.MP3")), "MP3-Song");
  EXPECT_EQ(DeviceName(SongBuilder().Device("Song.wav")), "Song.wav");
  EXPECT_EQ(DeviceName(SongBuilder()), "");
}

// Only the exact card ID "0" is the console; "00" is a card and shows its label.
TEST(SongTextsTest, LocationTexts) {
  EXPECT_EQ(LocationText(SongBuilder().At("0", "")), "Console");
  EXPECT_EQ(LocationText(SongBuilder().At("0", "Red Card")), "Console");
  EXPECT_EQ(LocationText(SongBuilder().At("ABC123", "Red Card")), "Red Card");
  EXPECT_EQ(LocationText(SongBuilder().At("00", "Card Zero")), "Card Zero");
}

// Fields filled to the end with no terminator are read only up to their size: 128 bytes each for
// artist and title, 256 for the device name. A location field filled this way gives an empty text.
TEST(SongTextsTest, TextsWithoutTerminatorsStayInTheirAreas) {
  SongRecord record{};
  std::memset(record.artist, 'a', sizeof record.artist);
  std::memset(record.title, 't', sizeof record.title);
  std::memset(record.location, 'c', sizeof record.location);  // a card ID filling the field
  EXPECT_EQ(TrackText(record), " " + std::string(128, 'a') + " - " + std::string(128, 't'));
  EXPECT_EQ(LocationText(record), "");

  SongRecord unnamed{};
  std::memset(unnamed.deviceFileName, 'd', sizeof unnamed.deviceFileName);
  EXPECT_EQ(TrackText(unnamed), std::string(256, 'd'));
}

// State 1 gets image 1, 2 gets 0, 3 gets 2, 4 gets 3 and 5 gets 4; 0, 6 and the largest value all
// get 3.
TEST(SongTextsTest, StatusImages) {
  // Check 1, arrow 0, cross 2, question mark 3, padlock 4; unknown states get the question mark.
  const std::pair<std::uint32_t, int> cases[] = {{1, 1}, {2, 0}, {3, 2}, {4, 3},
                                                 {5, 4}, {0, 3}, {6, 3}, {0xFFFFFFFF, 3}};
  for (const auto& [state, image] : cases) EXPECT_EQ(StatusImageForState(state), image) << state;
}

}  // namespace
