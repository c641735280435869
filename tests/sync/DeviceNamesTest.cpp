/*
 * Tests the rules for song names on the device. DeviceNameToWrite turns a record's name into one
 * the console or a card can store, or refuses it with a reason. NumberedDeviceName puts a number
 * before the extension within a byte limit, and DeviceNameKey gives a name a key that ignores
 * letter case. Cards get stricter rules than the console: FAT's forbidden characters and invalid
 * UTF-8 are replaced, trailing dots and spaces are dropped, and length is counted in UTF-16 units.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/SongRecord.h"
#include "sync/DeviceNames.h"

namespace {

using devicesync::DeviceNameToWrite;

// Joins piece `times` times; a count of zero or less gives "".
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// what labels the failure message; onCard selects the card rules instead of the console's.
struct WritableCase {
  const char* what;
  std::string recordName;
  bool onCard;
  std::string written;
};

TEST(DeviceNames, EveryNameGetsOneThatItsStorageAccepts) {
  const std::string smiley = "\xF0\x9F\x98\x80";  // U+1F600: 4 bytes, 2 UTF-16 units
  // The console cases show empty and "." parts collapsed and a newline replaced, while FAT's
  // forbidden characters and invalid UTF-8 bytes pass through unchanged. On a card, each invalid
  // byte becomes one '_'.
  const WritableCase cases[] = {
      {"a plain name", "01 Track.mp3", true, "01 Track.mp3"},
      {"folders kept", "Albums/One/01 Track.mp3", true, "Albums/One/01 Track.mp3"},
      {"doubled slash and dot parts", "sub//deep/./ok.mp3", false, "sub/deep/ok.mp3"},
      {"a newline, which the playlist cannot hold", "line\nbreak.mp3", false, "line_break.mp3"},
      {"a tab and DEL on a card", "tab\there\x7F.mp3", true, "tab_here_.mp3"},
      {"FAT's forbidden characters", "a:b*c?d\"e<f>g|h\\i.mp3", true, "a_b_c_d_e_f_g_h_i.mp3"},
      {"the console is no FAT", "a:b?.mp3", false, "a:b?.mp3"},
      {"trailing dots and spaces of every part", "Live... /song.mp3. .", true, "Live/song.mp3"},
      {"a part of dots only", "x/.../y.mp3", true, "x/_/y.mp3"},
      {"bytes that are not UTF-8 on a card", "\xFF\xC3(bad.mp3", true, "__(bad.mp3"},
      {"bytes that are not UTF-8 on the console",
       "\xFF"
       "bad.mp3",
       false,
       "\xFF"
       "bad.mp3"},
      {"UTF-8 kept", "Caf\xC3\xA9 " + smiley + ".mp3", true, "Caf\xC3\xA9 " + smiley + ".mp3"},
      // 200 smileys are 400 units: the base keeps 125 (250 units) beside ".mp3" (4).
      {"over 255 UTF-16 units, cut whole", Repeat(smiley, 200) + ".mp3", true,
       Repeat(smiley, 125) + ".mp3"},
  };
  for (const WritableCase& c : cases) {
    std::string written;
    // A null reason means the name was accepted, and written holds the name to use.
    EXPECT_EQ(DeviceNameToWrite(c.recordName, c.onCard, written), nullptr) << c.what;
    EXPECT_EQ(written, c.written) << c.what;
  }
}

TEST(DeviceNames, NamesThatLeaveTheStorageOrNameItsOwnFilesAreRefused) {
  // Refused on both storages: empty, absolute, ending in a slash, "..", or with a ".." part. Also
  // refused: a name that reduces to nothing, card.ini in any letter case, playlist.m3u behind a
  // "." part, and .ziduz-sync- names in any folder.
  const char* const refused[] = {
      "",
      "/abs.mp3",
      "dir/",
      "..",
      "a/../b.mp3",
      "./.",
      "card.ini",
      "Card.INI",
      "./playlist.m3u",
      ".ziduz-sync-1-2",
      "sub/.ziduz-sync-9",
  };
  for (const bool onCard : {false, true}) {
    for (const char* name : refused) {
      std::string written = "unchanged";
      EXPECT_NE(DeviceNameToWrite(name, onCard, written), nullptr) << name;
      // A refusal clears written, even when it held a value before.
      EXPECT_EQ(written, "") << name;
    }
  }
  // On a card ".." would lose its dots and "playlist.m3u." its dot: refused all the same.
  std::string written;
  EXPECT_NE(DeviceNameToWrite("../x.mp3", true, written), nullptr);
  EXPECT_NE(DeviceNameToWrite("playlist.m3u.", true, written), nullptr);
}

struct NumberedCase {
  std::string name;
  unsigned n;
  // maxBytes caps the whole numbered name, folders included.
  std::size_t maxBytes;
  std::string numbered;
};

TEST(DeviceNames, NumberedNamesFollowTheLibraryCopies) {
  // The number goes before the extension of the last part; a dot in a folder name or a leading dot
  // marks no extension.
  const NumberedCase cases[] = {
      {"01 Track.mp3", 1, 255, "01 Track1.mp3"},
      {"Album/01 Track.mp3", 12, 255, "Album/01 Track12.mp3"},
      {"a.b/noext", 3, 255, "a.b/noext3"},
      {".mp3", 2, 255, ".mp32"},  // a leading dot starts no extension
      // The record holds 255 bytes: the base gives way to the number.
      {Repeat("x", 251) + ".mp3", 1, 255, Repeat("x", 250) + "1.mp3"},
      // Never half a character: "é" is two bytes.
      {"d/" + Repeat("\xC3\xA9", 125) + ".mp3", 7, 255, "d/" + Repeat("\xC3\xA9", 124) + "7.mp3"},
  };
  // 251 x's plus ".mp3" make 255 bytes, so adding "1" drops one x. "d/", 250 bytes of é and ".mp3"
  // make 256, so adding "7" drops one whole é and gives 255.
  for (const NumberedCase& c : cases)
    EXPECT_EQ(devicesync::NumberedDeviceName(c.name, c.n, c.maxBytes), c.numbered) << c.name;
}

TEST(DeviceNames, KeysIgnoreTheCaseOfLettersOnly) {
  // ASCII letters fold, so both spellings give one key.
  EXPECT_EQ(devicesync::DeviceNameKey("A/Song.MP3"), devicesync::DeviceNameKey("a/song.mp3"));
  // É is C3 89 and é is C3 A9, and their keys differ, so letters outside ASCII keep their case.
  EXPECT_NE(devicesync::DeviceNameKey("\xC3\x89.mp3"), devicesync::DeviceNameKey("\xC3\xA9.mp3"));
}

}  // namespace
