/*
 * Tests the fixed byte layout of a song record and of the library header. Decoding places each
 * little-endian field at its offset, and encoding gives back every byte, including reserved and
 * padding bytes the store does not interpret. The tests also check how text areas are filled and
 * cut: the card ID and label pair in the location area, full tag areas without a terminator, and
 * truncation that keeps UTF-8 whole. They finish with which records count as live.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/Text.h"
#include "store/Location.h"
#include "store/RecordCodec.h"

namespace {

// Stores value least significant byte first, starting at `at`.
void Put32(std::array<std::byte, kRecordSize>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
}

// Copies the characters without a terminator; the zero-filled array supplies one unless the text
// fills its area.
void PutText(std::array<std::byte, kRecordSize>& bytes, std::size_t at, const std::string& text) {
  std::memcpy(bytes.data() + at, text.data(), text.size());
}

TEST(RecordLayout, DecodesEveryFieldAtItsOffsetAndEncodesTheSameBytes) {
  std::array<std::byte, kRecordSize> bytes{};
  // The offsets used below give the field sizes. Location is 59 bytes, from 24 to 83.
  // deviceFileName takes 256 bytes, and artist, album and title take 128 each. libraryPath and
  // sourcePath take 256 each, so the record ends at 1235.
  Put32(bytes, 0, 0x11223344);                          // reserved0
  Put32(bytes, 4, 0x00030000);                          // orderKey
  bytes[8] = std::byte{0x19};                           // changeFlags: new | moved | 16
  bytes[9] = std::byte{0x80};                           //   and 0x8000, kept as read
  Put32(bytes, 12, 5);                                  // syncState set by the sync component
  Put32(bytes, 16, 0xCAFEBABE);                         // reserved16
  Put32(bytes, 20, 245);                                // durationSeconds
  // The explicit length of 11 keeps the embedded NUL, where a plain literal would end the string.
  PutText(bytes, 24, std::string("C1\0Red card", 11));  // location: ID, NUL, label
  PutText(bytes, 83, "Music/song.mp3");                 // deviceFileName
  PutText(bytes, 339, "Artist");
  PutText(bytes, 467, "Album");
  PutText(bytes, 595, "Title");
  PutText(bytes, 723, "/lib/C1/song.mp3");
  PutText(bytes, 979, "/home/me/song.mp3");
  bytes[1235] = std::byte{0x5A};  // padding, kept as read

  SongRecord record{};
  DecodeRecord(bytes, record);
  EXPECT_EQ(record.reserved0, 0x11223344u);
  EXPECT_EQ(record.orderKey, 0x30000u);
  // The two flag bytes read little-endian: 0x80 at byte 9 and 0x19 at byte 8 make 0x8019.
  EXPECT_EQ(record.changeFlags, 0x8019);
  EXPECT_EQ(record.syncState, 5u);
  EXPECT_EQ(record.reserved16, 0xCAFEBABEu);
  EXPECT_EQ(record.durationSeconds, 245u);
  EXPECT_EQ(LocationCardId(record), "C1");
  EXPECT_EQ(LocationLabel(record), "Red card");
  EXPECT_EQ(text::AreaText(record.deviceFileName), "Music/song.mp3");
  EXPECT_EQ(text::AreaText(record.artist), "Artist");
  EXPECT_EQ(text::AreaText(record.album), "Album");
  EXPECT_EQ(text::AreaText(record.title), "Title");
  EXPECT_EQ(text::AreaText(record.libraryPath), "/lib/C1/song.mp3");
  EXPECT_EQ(text::AreaText(record.sourcePath), "/home/me/song.mp3");

  std::array<std::byte, kRecordSize> again{};
  EncodeRecord(record, again);
  // Equal bytes show that the reserved words, the unknown flag bits and the padding byte at 1235
  // survive a round trip.
  EXPECT_EQ(again, bytes);
}

TEST(RecordLayout, HeaderAndCardSlotsKeepTheBytesTheyDoNotInterpret) {
  std::array<std::byte, kHeaderSize> bytes{};
  // Each byte holds i * 7 + 1, truncated to 8 bits, so a value read from the wrong offset shows
  // up.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::byte>(i * 7 + 1);
  PlaylistHeader header{};
  DecodeHeader(bytes, header);
  EXPECT_EQ(header.headerSize, 0x160F0801u);  // bytes 1, 8, 15, 22 little-endian
  // This field sits at header byte 155, and 155 * 7 + 1 = 1086 wraps to 62 in a byte.
  EXPECT_EQ(header.cardSlots[1].labelCurrent, static_cast<std::uint8_t>((96 + 59) * 7 + 1));
  std::array<std::byte, kHeaderSize> again{};
  EncodeHeader(header, again);
  EXPECT_EQ(again, bytes);
}

TEST(RecordLayout, LongestCardIdAndLabelFillTheLocationExactly) {
  SongRecord record{};
  // Filling the area with 'x' first shows that SetLocation writes both terminators itself.
  std::memset(record.location, 'x', sizeof record.location);
  const std::string id(31, 'I');
  const std::string label(26, 'L');
  // The 31 ID bytes and their NUL take bytes 0 to 31. The 26 label bytes and their NUL take bytes
  // 32 to 58, which fills all 59.
  SetLocation(record, id, label);
  EXPECT_EQ(LocationCardId(record), id);
  EXPECT_EQ(LocationLabel(record), label);
  EXPECT_EQ(record.location[31], '\0');
  EXPECT_EQ(record.location[58], '\0');

  // Longer texts are cut to the area, never into the next field.
  SetLocation(record, std::string(40, 'J'), std::string(40, 'M'));
  // The texts are cut to the same 31 and 26 bytes, so the label still ends inside the area.
  EXPECT_EQ(LocationCardId(record), std::string(31, 'J'));
  EXPECT_EQ(LocationLabel(record), std::string(26, 'M'));
}

TEST(RecordLayout, FullTagTextHasNoTerminatorAndReadersStopAtTheArea) {
  SongRecord record{};
  const std::string title(128, 't');
  // The 128 bytes fill the title exactly, so no NUL is written and byte 127 keeps the last 't'.
  text::CopyToAreaUnterminated(record.title, sizeof record.title, title);
  EXPECT_EQ(record.title[127], 't');
  // AreaText reads at most the area's 128 bytes, and the untouched album still reads as empty.
  EXPECT_EQ(text::AreaText(record.title), title);
  EXPECT_EQ(text::AreaText(record.album), "");
}

TEST(RecordLayout, TruncationNeverSplitsAUtf8Sequence) {
  char area[6] = {};
  // The terminated copy keeps one byte for its NUL, which leaves 5. "abcd" plus the two-byte é
  // would need 6, so the whole é is dropped.
  text::CopyToArea(area, "abcd\xC3\xA9");  // "abcdé": 6 bytes, room for 5
  EXPECT_EQ(text::AreaText(area), "abcd");
  char unterminated[5] = {};
  // Without a terminator all 5 bytes hold text: "ab" plus the three-byte € fits exactly.
  text::CopyToAreaUnterminated(unterminated, sizeof unterminated, "ab\xE2\x82\xAC");  // "ab€"
  EXPECT_EQ(text::AreaText(unterminated), "ab\xE2\x82\xAC");
  // "abc" plus € would need 6 bytes, so the € is dropped whole rather than cut.
  text::CopyToAreaUnterminated(unterminated, sizeof unterminated, "abc\xE2\x82\xAC");
  EXPECT_EQ(text::AreaText(unterminated), "abc");
}

TEST(RecordLayout, LiveNeedsANameAndNoDeletedFlag) {
  struct Case {
    const char* name;
    std::uint16_t flags;
    bool live;
  };
  // A record is live only with a non-empty deviceFileName and no kSongDeleted bit; kSongNew and
  // kSongMoved make no difference.
  for (const Case& c :
       {Case{"", 0, false}, Case{"", kSongNew, false}, Case{"a.mp3", kSongDeleted, false},
        Case{"a.mp3", kSongNew | kSongMoved, true}, Case{"a.mp3", 0, true}}) {
    SongRecord record{};
    std::strcpy(record.deviceFileName, c.name);
    record.changeFlags = c.flags;
    EXPECT_EQ(IsLive(record), c.live) << "name '" << c.name << "' flags " << c.flags;
  }
}

}  // namespace
