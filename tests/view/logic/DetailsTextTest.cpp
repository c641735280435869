/*
 * Tests the text of the details pane. IsPlain decides which strings may be shown. FullDetailsText
 * and ShortDetailsText build label and value lines from a SongRecord, an Mp3Info and a byte size.
 * SongNameText picks the header name. ReadDetailsText reads real files written through
 * Mp3TestFiles and falls back to the short text when a source can't be read. Blocks with no usable
 * text are dropped, while every expected full text here still has its Type and Bit Rate lines.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/metadata/Mp3TestFiles.h"
#include "tests/view/logic/SongBuilder.h"
#include "view/logic/DetailsText.h"

namespace {

using namespace mp3bytes;

// An Mp3Info over texts the test owns; the details only read it.
Mp3Info Info(char* year, char* track, char* lyrics, std::uint16_t bitRate) {
  Mp3Info info;
  info.year = year;
  info.track = track;
  info.lyrics = lyrics;
  info.bitRate = bitRate;
  return info;
}

// Plain means valid UTF-8 with no C0 control, DEL or C1 control. The second argument set to true
// also admits CR and LF, but a tab is refused either way.
TEST(DetailsTextTest, PlainTextsAreValidUtf8WithoutControlCharacters) {
  struct Case {
    const char* what;
    std::string text;
    bool plain;
    bool plainAsLyrics;
  } cases[] = {
      {"empty", "", true, true},
      {"ASCII", "Song ~", true, true},
      {"Latin letters", "\xC3\x98rsted Caf\xC3\xA9", true, true},
      {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", true, true},
      {"beyond the first plane", "\xF0\x9F\x8E\xB5", true, true},
      {"a lone byte of 128 or more", "Caf\xE9", false, false},
      {"a cut sequence", "\xE6\x97", false, false},
      {"DEL", "a\x7F", false, false},
      {"tab", "a\tb", false, false},
      {"NUL", std::string("a\0b", 3), false, false},
      {"C1 control", "a\xC2\x85", false, false},
      {"no-break space after the C1 controls", "a\xC2\xA0", true, true},
      {"line breaks only in lyrics", "a\r\nb\nc", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsPlain(c.text), c.plain);
    EXPECT_EQ(IsPlain(c.text, true), c.plainAsLyrics);
  }
}

TEST(DetailsTextTest, FullTextInItsOrder) {
  // The order is Title, Artist, Time, Size, Album, Year, Track, Type and Bit Rate. 187 seconds
  // prints as 0:03:07. Sizes are in units of 1048576 bytes, and 4270000 bytes is 4.07.
  char year[] = "2003-05-01";  // ten characters: the first four are shown
  char track[] = "3/12";
  const SongRecord song =
      SongBuilder().Title("Song").Artist("Band").Album("Record").Seconds(187).Device(
          "MP3-Song.mp3");
  EXPECT_EQ(FullDetailsText(song, Info(year, track, nullptr, 128), 4270000),
            "Title:\nSong\nArtist:\nBand\nTime:\n0:03:07\nSize:\n4.07 MB\nAlbum:\nRecord\n"
            "Year:\n2003\nTrack:\n3/12\nType:\nMP3 Format Sound\nBit Rate:\n128kbps");
}

TEST(DetailsTextTest, FullTextLeavesOutEmptyBlocksButNotTypeAndBitRate) {
  // Without a title, the device name's file part with its extension removed is shown. Zero seconds
  // and zero bytes drop Time and Size, but a bit rate of 0 still prints as 0kbps.
  const SongRecord song = SongBuilder().Device("x/MP3-Tune.MP3");
  EXPECT_EQ(FullDetailsText(song, Info(nullptr, nullptr, nullptr, 0), 0),
            "Title:\nMP3-Tune\nType:\nMP3 Format Sound\nBit Rate:\n0kbps");
}

TEST(DetailsTextTest, LyricsOverSeveralLinesComeLast) {
  // Exactly 1048576 bytes gives 1.00 MB. Lyrics keep their own line breaks after the Lyrics label.
  char lyrics[] = "First line\nSecond line\nThird";
  const SongRecord song = SongBuilder().Title("Song").Seconds(59);
  EXPECT_EQ(FullDetailsText(song, Info(nullptr, nullptr, lyrics, 64), 1048576),
            "Title:\nSong\nTime:\n0:00:59\nSize:\n1.00 MB\nType:\nMP3 Format Sound\n"
            "Bit Rate:\n64kbps\nLyrics:\nFirst line\nSecond line\nThird");
}

TEST(DetailsTextTest, TextsInAnyLanguageAreShownAndOthersLeftOut) {
  // Both the CR LF pair and the lone CR come out as a single line break.
  char lyrics[] = "L\xC3\xA4ngst\r\nvorbei\rJa";  // shown with "\n" breaks
  char controlLyrics[] = "a\x01";
  struct Case {
    const char* what;
    SongBuilder song;
    char* lyrics;
    const char* text;
  };
  // A title that isn't plain falls back to the device name, if that is plain, and otherwise to No
  // Title. Lyrics, artist and album that aren't plain are left out with their labels.
  const Case cases[] = {
      {"every field in its language",
       SongBuilder()
           .Title("\xE6\x97\xA5")
           .Artist("\xC3\x98rsted")
           .Album("\xD0\x9C\xD0\xB8\xD1\x80"),
       lyrics,
       "Title:\n\xE6\x97\xA5\nArtist:\n\xC3\x98rsted\nAlbum:\n\xD0\x9C\xD0\xB8\xD1\x80\n"
       "Type:\nMP3 Format Sound\nBit Rate:\n0kbps\nLyrics:\nL\xC3\xA4ngst\nvorbei\nJa"},
      {"title not UTF-8 falls back to the device name",
       SongBuilder().Title("Caf\xE9").Device("MP3-Caf\xC3\xA9.mp3"), controlLyrics,
       "Title:\nMP3-Caf\xC3\xA9\nType:\nMP3 Format Sound\nBit Rate:\n0kbps"},
      {"then to No Title", SongBuilder().Title("a\tb").Device("Caf\xE9.mp3"), nullptr,
       "Title:\nNo Title\nType:\nMP3 Format Sound\nBit Rate:\n0kbps"},
      {"artist and album with control characters",
       SongBuilder().Title("T").Artist("a\x7F").Album("\xC2\x80"), nullptr,
       "Title:\nT\nType:\nMP3 Format Sound\nBit Rate:\n0kbps"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FullDetailsText(c.song, Info(nullptr, nullptr, c.lyrics, 0), 0), c.text) << c.what;
}

TEST(DetailsTextTest, ShortText) {
  const SongRecord song = SongBuilder().Title("Song").Artist("Band").Album("Record").Seconds(187);
  // The short text has no Time line, even with 187 seconds. 5000000 / 1048576 = 4.768 prints as
  // 4.76, so the size is cut to two decimals, not rounded.
  EXPECT_EQ(ShortDetailsText(song, 5000000),
            "Title:\nSong\nArtist:\nBand\nSize:\n4.76 MB\nAlbum:\nRecord\nType:\nMP3 Format Sound");
  // An empty record still gives a title and a type.
  EXPECT_EQ(ShortDetailsText(SongBuilder(), 0), "Title:\nNo Title\nType:\nMP3 Format Sound");
}

TEST(DetailsTextTest, SongNames) {
  // A title is used as it is. Without one, the device name's file part is used, and without
  // either, the given fallback comes back unchanged, leading space included.
  EXPECT_EQ(SongNameText(SongBuilder().Title("Caf\xC3\xA9").Device("d/MP3-X.mp3"), "cell"),
            "Caf\xC3\xA9");  // the header shows the title as it is
  EXPECT_EQ(SongNameText(SongBuilder().Device("d/MP3-X.mp3"), "cell"), "MP3-X");
  EXPECT_EQ(SongNameText(SongBuilder(), " cell"), " cell");
}

class ReadDetailsTextTest : public ::testing::Test {
 protected:
  // Writes the audio files these tests read and gives the folder they share.
  Mp3TestFiles m_files;
};

TEST_F(ReadDetailsTextTest, ReadableFileGivesTheFullText) {
  // The frames start with text-encoding byte 0, so the tag is ID3v2.3 with ISO-8859-1 text. Title
  // comes from the SongRecord, not from the TIT2 frame. Year and track come from the tag. The
  // lyrics follow the language eng and the descriptor desc.
  const std::string tag = Frame3("TIT2", std::string("\0Tag Title  ", 12)) +
                          Frame3("TYER", std::string("\0"
                                                     "1999",
                                                     5)) +
                          Frame3("TRCK", std::string("\0"
                                                     "7",
                                                     2)) +
                          Frame3("USLT", std::string("\0engdesc\0La la\nLa", 17));
  const std::string path = m_files.Write(Id3v2(3, 0, tag) + SomeAudio());
  const SongRecord song = SongBuilder().Title("Song").Source(path).Seconds(65);
  EXPECT_EQ(ReadDetailsText(song),
            "Title:\nSong\nTime:\n0:01:05\nSize:\n0.00 MB\nYear:\n1999\nTrack:\n7\n"
            "Type:\nMP3 Format Sound\nBit Rate:\n128kbps\nLyrics:\nLa la\nLa");
}

TEST_F(ReadDetailsTextTest, UnusableSourcesGiveTheShortText) {
  const std::string folder = m_files.Folder();
  // The 2000 bytes exist, so the size line is shown, but without a frame there is no bit rate and
  // the short text is used. The empty path, the missing file, the FIFO and the directory give the
  // short text without a size. Opening a FIFO for reading with no writer would wait, so that case
  // hangs unless the reader avoids it.
  const std::string broken = m_files.Write(std::string(2000, 'x'));  // no MPEG frame at all
  const std::string pipe = folder + "/pipe.mp3";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder + "/dir.mp3");
  struct Case {
    std::string path;
    const char* text;
  };
  const Case cases[] = {
      {"", "Title:\nSong\nType:\nMP3 Format Sound"},
      {folder + "/missing.mp3", "Title:\nSong\nType:\nMP3 Format Sound"},
      {pipe, "Title:\nSong\nType:\nMP3 Format Sound"},  // must not block
      {folder + "/dir.mp3", "Title:\nSong\nType:\nMP3 Format Sound"},
      {broken, "Title:\nSong\nSize:\n0.00 MB\nType:\nMP3 Format Sound"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadDetailsText(SongBuilder().Title("Song").Seconds(10).Source(c.path)), c.text)
        << c.path;
}

TEST_F(ReadDetailsTextTest, TagTextsThatAreNotUtf8AreReadInTheLegacyCodePage) {
  // Lyrics in Windows-1251 bytes, declared ISO-8859-1, in an ID3v2.4 tag.
  const std::string tag = Frame4("USLT", std::string("\0eng\0\xCF\xF0\xE8", 8)) +
                          Frame4("TDRC", std::string("\0"
                                                     "2004-02-29",
                                                     11));
  const std::string path = m_files.Write(Id3v2(4, 0, tag) + SomeAudio());
  const SongRecord song = SongBuilder().Title("Song").Source(path);
  const std::string end = "Year:\n2004\nType:\nMP3 Format Sound\nBit Rate:\n128kbps\nLyrics:\n";
  const std::string start = "Title:\nSong\nSize:\n0.00 MB\n";
  // With CP1251 given, the lyric bytes are converted from that code page. Without it they are
  // taken as the declared ISO-8859-1, each byte becoming a two-byte UTF-8 sequence. TDRC's date
  // gives the year 2004 either way.
  EXPECT_EQ(ReadDetailsText(song, "CP1251"), start + end + "\xD0\x9F\xD1\x80\xD0\xB8");
  EXPECT_EQ(ReadDetailsText(song), start + end + "\xC3\x8F\xC3\xB0\xC3\xA8");
}

}  // namespace
