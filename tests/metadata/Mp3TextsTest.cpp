/*
 * Checks how MP3 metadata texts become UTF-8. A `ScopedMp3Info` owns the info, `StoreMp3Text` puts
 * raw frame bytes into one of its six texts with an encoding number, and `ConvertMp3Texts`
 * rewrites each text in place as UTF-8. Encoding 1 is read as UTF-16, and so is encoding 2 in
 * ID3v2.4; other texts stay as they are when they are valid UTF-8 and are otherwise read byte by
 * byte in ISO-8859-1 or in a named legacy code page. `TrimMp3Texts` and `FreeMp3Info` then act on
 * the stored texts, and the tests call them in that order: store, convert, trim, free.
 */
#include <gtest/gtest.h>

#include <string>

#include "metadata/LegacyEncoding.h"
#include "metadata/Mp3Texts.h"
#include "metadata/ScopedMp3Info.h"
#include "platform/Text.h"

namespace {

// The span covers `size()` bytes, so embedded zero bytes reach the store. It views the string's
// own storage, so the string must outlive every use of the span.
std::span<const std::byte> AsBytes(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// Converts one text stored as a frame would store it.
std::string Converted(std::uint32_t encoding, const std::string& bytes) {
  ScopedMp3Info info;
  // `EXPECT_TRUE` only records a failed store; the conversion below still runs and its result is
  // still returned.
  EXPECT_TRUE(StoreMp3Text(info.Get(), Mp3Text::kAlbum, encoding, AsBytes(bytes), 2));
  ConvertMp3Texts(info.Get());
  EXPECT_EQ(info->albumEncoding, encoding);  // the encoding read stays
  return info->album;
}

// The byte order mark chooses the byte order, and a text without one is read little-endian.
// Reading ends at the first zero unit or at a lone trailing byte, and each unpaired surrogate
// becomes '?'.
TEST(Mp3TextsTest, Utf16FollowsItsByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"little-endian mark",
       std::string("\xFF\xFE"
                   "A\0\xE9\0",
                   6),
       "A\xC3\xA9"},
      {"big-endian mark", std::string("\xFE\xFF\0A\0\xE9", 6), "A\xC3\xA9"},
      {"no mark is little-endian", std::string("A\0\xAC\x20", 4), "A\xE2\x82\xAC"},
      {"stops at the zero unit",
       std::string("\xFF\xFE"
                   "A\0\0\0B\0",
                   8),
       "A"},
      {"surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"unpaired high surrogate",
       std::string("\xFF\xFE\x3D\xD8"
                   "A\0",
                   6),
       "?A"},
      {"high surrogate at the end",
       std::string("\xFF\xFE"
                   "A\0\x3D\xD8",
                   6),
       "A?"},
      {"unpaired low surrogate",
       std::string("\xFF\xFE\x00\xDE"
                   "A\0",
                   6),
       "?A"},
      {"odd trailing byte ignored",
       std::string("\xFF\xFE"
                   "A\0B",
                   5),
       "A"},
      {"only a mark", std::string("\xFE\xFF", 2), ""},
      {"empty", std::string(), ""},
  };
  for (const Case& c : cases) {
    // Names the failing case in the test output, since every case runs in the same loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Converted(1, c.bytes), c.utf8);
  }
}

// Every encoding but 1 goes through the single-byte path here, because `Converted` leaves the
// major version as the info was built. A cut multi-byte sequence is not valid UTF-8, so each of
// its bytes is read as ISO-8859-1 instead.
TEST(Mp3TextsTest, SingleByteTextsStayUtf8OrAreTakenAsLatin1) {
  struct Case {
    std::uint32_t encoding;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {0, "Caf\xC3\xA9", "Caf\xC3\xA9"},    // already UTF-8
      {0, "Caf\xE9", "Caf\xC3\xA9"},        // ISO-8859-1
      {0, std::string("Ab\0cd", 5), "Ab"},  // up to the first zero
      {0, "\xC3", "\xC3\x83"},              // a cut sequence is no UTF-8
      {3, "\xE2\x82\xAC", "\xE2\x82\xAC"},  // other encodings go like 0
      {2,
       "\xA3"
       "5",
       "\xC2\xA3"
       "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Converted(c.encoding, c.bytes), c.utf8);
  }
}

// The code page name is matched without regard to case, and an unknown name falls back to the
// default. A byte the page leaves undefined, or a lead byte with no second byte, becomes '?'.
// Valid UTF-8 is kept whatever page is named.
TEST(Mp3TextsTest, TextsThatAreNotUtf8AreReadInTheLegacyCodePage) {
  struct Case {
    const char* name;
    std::uint32_t encoding;
    int id3v2Major;
    const char* codePage;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"Cyrillic", 0, 0, "CP1251", "\xCF\xF0\xE8\xE2\xE5\xF2",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"name without regard to case", 0, 4, "cp1251", "\xCF", "\xD0\x9F"},
      {"Greek", 0, 4, "ISO-8859-7", "\xC1\xE8", "\xCE\x91\xCE\xB8"},
      {"Japanese", 0, 0, "CP932", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"undefined byte", 0, 0, "CP1251", "a\x98z", "a?z"},
      {"lead byte cut off at the end", 0, 0, "CP932", "ab\x93", "ab?"},
      {"valid UTF-8 stays", 0, 0, "CP1251", "Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"UTF-8 declared but not valid", 3, 4, "CP1251", "\xCF", "\xD0\x9F"},
      {"the default", 0, 0, "ISO-8859-1", "Caf\xE9", "Caf\xC3\xA9"},
      {"a name not in the list reads as the default", 0, 0, "KLINGON", "\xCF", "\xC3\x8F"},
      // UTF-16 is not touched by the code page; encoding 2 is UTF-16 only in ID3v2.4.
      {"UTF-16", 1, 4, "CP1251", std::string("\xFF\xFE\xCF\0", 4), "\xC3\x8F"},
      {"encoding 2 in ID3v2.4", 2, 4, "CP1251", std::string("\xFF\xFE\xCF\0", 4), "\xC3\x8F"},
      {"encoding 2 before ID3v2.4", 2, 3, "CP1251", "\xCF", "\xD0\x9F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedMp3Info info;
    // Must be set before the conversion, because it decides whether encoding 2 is read as UTF-16.
    info->id3v2Major = static_cast<std::uint8_t>(c.id3v2Major);
    StoreMp3Text(info.Get(), Mp3Text::kTitle, c.encoding, AsBytes(c.bytes), 2);
    ConvertMp3Texts(info.Get(), c.codePage);
    // Asserted first, since building a `std::string` from a null pointer would be undefined.
    ASSERT_NE(info->title, nullptr);
    EXPECT_EQ(std::string(info->title), c.utf8);
  }
}

TEST(Mp3TextsTest, EveryListedCodePageIsKnownToTheConversion) {
  // Every code page but the default reads some byte above 127 otherwise than ISO-8859-1 does; a
  // name the conversion did not know would read exactly as ISO-8859-1.
  std::string high;
  // All 128 bytes from 0x80 to 0xFF, the range where code pages differ from one another.
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  ASSERT_FALSE(LegacyEncodings().empty());
  // The default must head the list.
  EXPECT_EQ(LegacyEncodings()[0].name, kDefaultLegacyEncoding);
  for (const LegacyEncoding& encoding : LegacyEncodings()) {
    SCOPED_TRACE(std::string(encoding.name));
    // Each listed name is found under its own name; a name not in the list gives an empty result,
    // as the last check shows.
    EXPECT_EQ(FindLegacyEncoding(encoding.name), encoding.name);
    const std::string read = LegacyToUtf8(high, encoding.name);
    EXPECT_TRUE(text::IsValidUtf8(read));
    if (encoding.name != kDefaultLegacyEncoding) {
      EXPECT_NE(read, text::Latin1ToUtf8(high));
    }
  }
  EXPECT_EQ(FindLegacyEncoding("utf-8"), "");
}

// Each input is two UTF-16 units of 4 bytes that become 6 UTF-8 bytes, so every converted text
// outgrows the bytes it was stored in.
TEST(Mp3TextsTest, ConversionCoversEveryTextAndGrowsBuffersAsNeeded) {
  ScopedMp3Info info;
  // Six texts of characters that take three UTF-8 bytes for two UTF-16 bytes.
  const std::string euros = std::string("\xAC\x20", 2) + std::string("\xAC\x20", 2);
  // Enumerator values 0 to 5 cover all six texts.
  for (int i = 0; i < 6; ++i)
    StoreMp3Text(info.Get(), static_cast<Mp3Text>(i), 1, AsBytes(euros), 2);
  ConvertMp3Texts(info.Get());
  for (const char* text :
       {info->title, info->artist, info->album, info->track, info->year, info->lyrics})
    EXPECT_STREQ(text, "\xE2\x82\xAC\xE2\x82\xAC");
}

TEST(Mp3TextsTest, ASecondConversionChangesNothing) {
  // The encoding still says UTF-16 after the first conversion; the text must not be taken as
  // UTF-16 (or ISO-8859-1) again.
  ScopedMp3Info info;
  StoreMp3Text(info.Get(), Mp3Text::kTitle, 1, AsBytes(std::string("\xE9\0", 2)), 2);
  StoreMp3Text(info.Get(), Mp3Text::kArtist, 0, AsBytes("\xE9"), 2);
  ConvertMp3Texts(info.Get());
  // The second call must leave both texts as the first call made them.
  ConvertMp3Texts(info.Get());
  EXPECT_STREQ(info->title, "\xC3\xA9");
  EXPECT_STREQ(info->artist, "\xC3\xA9");
  // The encoding number is not rewritten to mark the text as converted.
  EXPECT_EQ(info->titleEncoding, 1u);
}

// Only title, artist and album are trimmed, and only ' ' at the end. Leading spaces stay.
TEST(Mp3TextsTest, TrimRemovesTrailingSpacesOfTitleArtistAndAlbumOnly) {
  ScopedMp3Info info;
  const std::string padded = " x  ";
  for (int i = 0; i < 6; ++i)
    StoreMp3Text(info.Get(), static_cast<Mp3Text>(i), 0, AsBytes(padded), 2);
  // Storing again replaces the album's padded text with spaces and a tab.
  StoreMp3Text(info.Get(), Mp3Text::kAlbum, 0, AsBytes("   \t  "), 2);
  TrimMp3Texts(info.Get());
  EXPECT_STREQ(info->title, " x");
  EXPECT_STREQ(info->artist, " x");
  EXPECT_STREQ(info->album, "   \t");  // only " " is a space here
  EXPECT_STREQ(info->track, " x  ");
  EXPECT_STREQ(info->year, " x  ");
  EXPECT_STREQ(info->lyrics, " x  ");

  // A text made only of spaces is trimmed down to an empty string.
  StoreMp3Text(info.Get(), Mp3Text::kTitle, 0, AsBytes("    "), 2);
  TrimMp3Texts(info.Get());
  ASSERT_NE(info->title, nullptr);  // an emptied text is kept
  EXPECT_STREQ(info->title, "");
}

TEST(Mp3TextsTest, FreeReleasesEveryTextOnce) {
  // A plain `Mp3Info` is used here, so the test itself controls every call that releases the
  // texts.
  Mp3Info info;
  StoreMp3Text(info, Mp3Text::kTitle, 0, AsBytes("a"), 2);
  StoreMp3Text(info, Mp3Text::kLyrics, 1, AsBytes("b"), 2);
  // Each text pointer is set back to null, which is what makes a second call harmless.
  FreeMp3Info(info);
  EXPECT_EQ(info.title, nullptr);
  EXPECT_EQ(info.lyrics, nullptr);
  FreeMp3Info(info);  // a second call finds nothing to release
  // Releasing leaves the encoding fields as they were.
  EXPECT_EQ(info.lyricsEncoding, 1u);
}

}  // namespace
