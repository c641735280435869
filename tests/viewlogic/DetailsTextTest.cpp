/*
 * Checks how the text of a song's details pane is built. FullDetailsText lays out labelled blocks
 * from a SongRecord, an Mp3Info and a byte size, and ShortDetailsText gives the reduced form.
 * ReadDetailsText reads the source file and picks between the two. Songs come from SongBuilder;
 * real and broken files, a named pipe and a directory come from Mp3TestFiles.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/metadata/Mp3TestFiles.h"
#include "tests/viewlogic/SongBuilder.h"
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

TEST(DetailsTextTest, PlainTexts) {
  // An empty text is plain, and so is byte 0x7F; byte 0x80 and the multi-byte sequence are not.
  EXPECT_TRUE(IsPlain(""));
  EXPECT_TRUE(IsPlain("Song ~\x7F"));
  EXPECT_FALSE(IsPlain("Caf\xC3\xA9"));
  EXPECT_FALSE(IsPlain("\x80"));
}

TEST(DetailsTextTest, FullTextInItsOrder) {
  char year[] = "2003-05-01";  // ten characters: the first four are shown
  char track[] = "3/12";
  const SongRecord song =
      SongBuilder().Title("Song").Artist("Band").Album("Record").Seconds(187).Device(
          "MP3-Song.mp3");
  // The blocks come in a fixed order: Title, Artist, Time, Size, Album, Year, Track, Type, Bit
  // Rate. 187 seconds shows as 0:03:07 and 4270000 bytes as 4.07 MB.
  EXPECT_EQ(FullDetailsText(song, Info(year, track, nullptr, 128), 4270000),
            "Title:\nSong\nArtist:\nBand\nTime:\n0:03:07\nSize:\n4.07 MB\nAlbum:\nRecord\n"
            "Year:\n2003\nTrack:\n3/12\nType:\nMP3 Format Sound\nBit Rate:\n128kbps");
}

TEST(DetailsTextTest, FullTextLeavesOutEmptyBlocksButNotTypeAndBitRate) {
  const SongRecord song = SongBuilder().Device("x/MP3-Tune.MP3");
  // With no title, the device name is used without its folder and extension. No seconds and zero
  // bytes drop Time and Size, yet Type and a 0kbps Bit Rate remain.
  EXPECT_EQ(FullDetailsText(song, Info(nullptr, nullptr, nullptr, 0), 0),
            "Title:\nMP3-Tune\nType:\nMP3 Format Sound\nBit Rate:\n0kbps");
}

TEST(DetailsTextTest, LyricsOverSeveralLinesComeLast) {
  char lyrics[] = "First line\nSecond line\nThird";
  const SongRecord song = SongBuilder().Title("Song").Seconds(59);
  // Lyrics keep their line breaks and come after Bit Rate.
  EXPECT_EQ(FullDetailsText(song, Info(nullptr, nullptr, lyrics, 64), 1048576),
            "Title:\nSong\nTime:\n0:00:59\nSize:\n1.00 MB\nType:\nMP3 Format Sound\n"
            "Bit Rate:\n64kbps\nLyrics:\nFirst line\nSecond line\nThird");
}

TEST(DetailsTextTest, TextsThatAreNotPlainAreLeftOut) {
  char lyrics[] = "L\xC3\xA4ngst";
  struct Case {
    const char* what;
    SongBuilder song;
    const char* text;
  };
  // Every case also passes lyrics that are not plain, and none of the expected texts has a Lyrics
  // block.
  const Case cases[] = {
      {"title falls back to the device name",
       SongBuilder().Title("Caf\xC3\xA9").Device("MP3-Cafe.mp3"),
       "Title:\nMP3-Cafe\nType:\nMP3 Format Sound\nBit Rate:\n0kbps"},
      {"then to No Title", SongBuilder().Title("Caf\xC3\xA9").Device("Caf\xC3\xA9.mp3"),
       "Title:\nNo Title\nType:\nMP3 Format Sound\nBit Rate:\n0kbps"},
      {"artist and album", SongBuilder().Title("T").Artist("\xC3\x85sa").Album("\xE2\x82\xAC"),
       "Title:\nT\nType:\nMP3 Format Sound\nBit Rate:\n0kbps"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FullDetailsText(c.song, Info(nullptr, nullptr, lyrics, 0), 0), c.text) << c.what;
}

TEST(DetailsTextTest, ShortText) {
  const SongRecord song = SongBuilder().Title("Song").Artist("Band").Album("Record").Seconds(187);
  // The short text has no Time, Year, Track or Bit Rate, even though 187 seconds are set.
  EXPECT_EQ(ShortDetailsText(song, 5000000),
            "Title:\nSong\nArtist:\nBand\nSize:\n4.76 MB\nAlbum:\nRecord\nType:\nMP3 Format Sound");
  EXPECT_EQ(ShortDetailsText(SongBuilder(), 0), "Title:\nNo Title\nType:\nMP3 Format Sound");
}

TEST(DetailsTextTest, SongNames) {
  // Unlike the details, the name text keeps a title that is not plain. Without a title it falls
  // back to the device name, then to the given default exactly as passed.
  EXPECT_EQ(SongNameText(SongBuilder().Title("Caf\xC3\xA9").Device("d/MP3-X.mp3"), "cell"),
            "Caf\xC3\xA9");  // the header shows the title as it is
  EXPECT_EQ(SongNameText(SongBuilder().Device("d/MP3-X.mp3"), "cell"), "MP3-X");
  EXPECT_EQ(SongNameText(SongBuilder(), " cell"), " cell");
}

class ReadDetailsTextTest : public ::testing::Test {
 protected:
  Mp3TestFiles m_files;
};

TEST_F(ReadDetailsTextTest, ReadableFileGivesTheFullText) {
  // The record's title, Song, wins over the tag's title, while year, track and lyrics come from
  // the frames. The lyrics frame holds an encoding byte, a language, a description and a zero
  // before its text.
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
  const std::string broken = m_files.Write(std::string(2000, 'x'));  // no MPEG frame at all
  const std::string pipe = folder + "/pipe.mp3";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder + "/dir.mp3");
  struct Case {
    std::string path;
    const char* text;
  };
  // A path that cannot be opened as a regular file gives the short text with no Size. A file that
  // opens but holds no MPEG frame gives the short text with its 2000 bytes shown as 0.00 MB. Time
  // never appears, even with 10 seconds set.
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

}  // namespace
