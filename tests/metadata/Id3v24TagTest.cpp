#include <gtest/gtest.h>

#include <string>

#include "tests/metadata/Mp3TestFiles.h"

using namespace mp3bytes;

namespace {

// Texts as frames hold them: an encoding byte, then the bytes.
std::string Latin1(std::string_view text) {
  return std::string(1, '\0') + std::string(text);
}
std::string Utf8(std::string_view text) {
  return "\x03" + std::string(text);
}
std::string Bytes(const char* data, std::size_t size) {
  return std::string(data, size);
}

class Id3v24TagTest : public ::testing::Test {
 protected:
  int Read(std::string_view bytes) { return m_info.Read(m_files.Write(bytes)); }
  // Reads a file and converts its texts as an import does.
  int ReadConverted(std::string_view bytes) {
    const int result = Read(bytes);
    ConvertMp3Texts(m_info.Get());
    TrimMp3Texts(m_info.Get());
    return result;
  }

  Mp3TestFiles m_files;
  ScopedMp3Info m_info;
};

TEST_F(Id3v24TagTest, FramesInEveryEncoding) {
  const std::string tag =
      Frame4("TIT2", Utf8("S\xC3\xB8ng")) +
      Frame4("TPE1", Latin1("\xD8rsted Quartet  ")) +  // ISO-8859-1, trailing spaces trimmed
      Frame4("TALB", Bytes("\x01\xFF\xFE\x1F\x04\x40\x04", 7)) +  // UTF-16 with mark: "Пр"
      Frame4("TRCK", Bytes("\x02\0"
                           "3\0/\0"
                           "9",
                           7)) +  // UTF-16 big-endian without a mark
      Frame4("TDRC", Latin1("2003-05-01T10:00")) +
      Frame4("USLT", Utf8(std::string("eng\0", 4) + "One\nTwo")) +
      Frame4("TCON", Latin1("Rock"));  // genre: not carried
  ASSERT_EQ(ReadConverted(Id3v2(4, 0, tag) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(m_info->id3v2Major, 4);
  EXPECT_FALSE(m_info->id3v1Read);
  EXPECT_EQ(Str(m_info->title), "S\xC3\xB8ng");
  EXPECT_EQ(Str(m_info->artist), "\xC3\x98rsted Quartet");
  EXPECT_EQ(Str(m_info->album), "\xD0\x9F\xD1\x80");
  EXPECT_EQ(Str(m_info->track), "3/9");
  EXPECT_EQ(Str(m_info->year), "2003");
  EXPECT_EQ(Str(m_info->lyrics), "One\nTwo");
  // The encodings the frames declared stay.
  EXPECT_EQ(m_info->titleEncoding, 3u);
  EXPECT_EQ(m_info->artistEncoding, 0u);
  EXPECT_EQ(m_info->albumEncoding, 1u);
  EXPECT_EQ(m_info->trackEncoding, 2u);
  EXPECT_EQ(m_info->bitRate, 128);
}

TEST_F(Id3v24TagTest, ValuesSeparatedByZerosAreJoinedWithSlashes) {
  struct Case {
    const char* name;
    std::string data;  // of a TPE1 frame
    std::string artist;
  } cases[] = {
      {"two ISO-8859-1 values", Latin1(Bytes("Ann\0Bob", 7)), "Ann/Bob"},
      {"a terminator is no value", Latin1(Bytes("Ann\0", 4)), "Ann"},
      {"empty values left out", Latin1(Bytes("Ann\0\0Bob\0", 9)), "Ann/Bob"},
      {"UTF-8 values", Utf8(Bytes("\xD0\x96\0\xD0\xAF", 5)), "\xD0\x96/\xD0\xAF"},
      // Each UTF-16 value has its own mark, and may have the other byte order.
      {"UTF-16 values with their marks",
       Bytes("\x01\xFF\xFE"
             "A\0\0\0\xFE\xFF\0B",
             11),
       "A/B"},
      {"UTF-16 value without a mark follows the one before", Bytes("\x01\xFE\xFF\0A\0\0\0B", 9),
       "A/B"},
      {"UTF-16 big-endian values", Bytes("\x02\0A\0\0\0B\0\0", 9), "A/B"},
      {"only terminators", Latin1(Bytes("\0\0", 2)), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ReadConverted(Id3v2(4, 0, Frame4("TPE1", c.data)) + SomeAudio()), kMp3Ok);
    EXPECT_EQ(Str(m_info->artist), c.artist);
  }
}

TEST_F(Id3v24TagTest, YearFromTheRecordingTimeElseTyer) {
  const std::string tdrc = Frame4("TDRC", Latin1("2003-05-01"));
  const std::string tyer = Frame4("TYER", Latin1("1999"));
  struct Case {
    const char* name;
    std::string tag;
    const char* year;
  } cases[] = {
      {"recording time", tdrc, "2003"},
      {"TYER alone", tyer, "1999"},
      {"recording time after TYER", tyer + tdrc, "2003"},
      {"TYER after the recording time", tdrc + tyer, "2003"},
      {"only the first recording time", tdrc + Frame4("TDRC", Latin1("1970")), "2003"},
      {"UTF-16 recording time",
       Frame4("TDRC", Bytes("\x01\xFF\xFE"
                            "2\0"
                            "0\0"
                            "0\0"
                            "4\0-\0",
                            13)),
       "2004"},
      {"shorter than a year", Frame4("TDRC", Utf8("19")), "19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ReadConverted(Id3v2(4, 0, c.tag) + SomeAudio()), kMp3Ok);
    EXPECT_EQ(Str(m_info->year), c.year);
  }
}

TEST_F(Id3v24TagTest, SynchsafeSizesWithThePlainSizeFallback) {
  const std::string longTitle = Latin1(std::string(199, 't'));  // 200 bytes
  const std::string artist = Frame4("TPE1", Latin1("A"));
  // A frame header with the size bytes given.
  auto titleWithSize = [&](std::string size) {
    return "TIT2" + size + std::string(2, '\0') + longTitle;
  };
  struct Case {
    const char* name;
    std::string tag;
    const char* artist;
  } cases[] = {
      {"synchsafe 200", titleWithSize(Synchsafe(200)) + artist, "A"},
      // 00 00 00 C8 is no synchsafe number: only the plain reading is left.
      {"plain 200 with a high bit", titleWithSize(Be32(200)) + artist, "A"},
      // 00 00 01 00 is 128 synchsafe, which ends inside the text; 256 plain ends on TPE1.
      {"plain 256 ends on the next frame",
       "TIT2" + Be32(256) + std::string(2, '\0') + Latin1(std::string(255, 't')) + artist, "A"},
      {"plain 256 ends on padding",
       "TIT2" + Be32(256) + std::string(2, '\0') + Latin1(std::string(255, 't')) +
           std::string(20, '\0'),
       "(null)"},
      // Where the synchsafe size ends on a frame, it is taken even though the plain one would too.
      {"synchsafe wins when both end on a frame",
       "TIT2" + Be32(256) + std::string(2, '\0') + Latin1(std::string(127, 't')) + artist +
           std::string(256 - 128 - artist.size(), 'x') + Frame4("TALB", Latin1("B")),
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Read(Id3v2(4, 0, c.tag) + SomeAudio()), kMp3Ok);
    ASSERT_NE(m_info->title, nullptr);
    EXPECT_EQ(Str(m_info->title).substr(0, 3), "ttt");
    EXPECT_EQ(Str(m_info->artist), c.artist);
  }
}

TEST_F(Id3v24TagTest, FrameFlags) {
  const std::string title = Latin1("Title");
  struct Case {
    const char* name;
    std::string tag;
    int headerFlags;
    const char* title;
  } cases[] = {
      {"grouping byte", Frame4("TIT2", "g" + title, 0x40), 0, "Title"},
      {"data length indicator", Frame4("TIT2", Synchsafe(6) + title, 0x01), 0, "Title"},
      {"grouping and data length", Frame4("TIT2", "g" + Synchsafe(6) + title, 0x41), 0, "Title"},
      {"too short for its data length", Frame4("TIT2", "\0\0", 0x01), 0, "(null)"},
      // Frame unsynchronisation: FF 00 FE was FF FE, the byte-order mark.
      {"unsynchronised frame", Frame4("TIT2", Bytes("\x01\xFF\0\xFEZ\0", 6), 0x02), 0, "Z"},
      // The header flag says every frame is unsynchronised, whatever the frame's own flags.
      {"unsynchronised tag", Frame4("TIT2", Bytes("\x01\xFF\0\xFEZ\0", 6)), 0x80, "Z"},
      {"unsynchronised with a data length",
       Frame4("TIT2", Synchsafe(5) + Bytes("\x01\xFF\0\xFEZ\0", 6), 0x03), 0, "Z"},
      // Compressed and encrypted frames are not read; a later frame of the ID takes their place.
      {"compressed", Frame4("TIT2", Synchsafe(9) + "xyz", 0x09), 0, "(null)"},
      {"encrypted", Frame4("TIT2", "m" + title, 0x04), 0, "(null)"},
      {"encrypted, then plain", Frame4("TIT2", "m" + title, 0x04) + Frame4("TIT2", Latin1("Two")),
       0, "Two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ReadConverted(Id3v2(4, c.headerFlags, c.tag) + SomeAudio()), kMp3Ok);
    EXPECT_EQ(Str(m_info->title), c.title);
  }
}

TEST_F(Id3v24TagTest, ExtendedHeaderBySynchsafeSize) {
  const std::string title = Frame4("TIT2", Latin1("Ext"));
  struct Case {
    const char* name;
    std::string extended;
    const char* title;
  } cases[] = {
      {"six bytes", Synchsafe(6) + "\x01" + std::string(1, '\0'), "Ext"},
      {"with CRC",
       Synchsafe(11) + "\x01\x20" +
           "\x05"
           "abcd",
       "Ext"},
      {"size below six", Synchsafe(4) + "\x01" + std::string(1, '\0'), "(null)"},
      {"size past the tag", Synchsafe(5000) + "\x01" + std::string(1, '\0'), "(null)"},
      {"size not synchsafe", Be32(0x80) + "\x01" + std::string(1, '\0'), "(null)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Read(Id3v2(4, 0x40, c.extended + title) + SomeAudio()), kMp3Ok);
    EXPECT_EQ(Str(m_info->title), c.title);
  }
}

TEST_F(Id3v24TagTest, ScanEndsAtPaddingAndAtFramesPastTheTagsEnd) {
  const std::string title = Frame4("TIT2", Latin1("T"));
  const std::string artist = Frame4("TPE1", Latin1("A"));
  std::string overlong = Frame4("TALB", Latin1("Album"));
  overlong[7] = 100;  // declares 100 bytes, 6 follow
  struct Case {
    const char* name;
    std::string tag;
    const char* artist;
  } cases[] = {
      {"padding", title + std::string(10, '\0') + artist, "(null)"},
      {"an empty frame is passed over", title + Frame4("TALB", "") + artist, "A"},
      {"frame past the end", title + overlong + artist, "(null)"},
      {"frame header past the end", title + "TPE1" + std::string(2, '\0'), "(null)"},
      {"both read", title + artist + std::string(20, '\0'), "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Read(Id3v2(4, 0, c.tag) + SomeAudio()), kMp3Ok);
    EXPECT_EQ(Str(m_info->title), "T");
    EXPECT_EQ(Str(m_info->artist), c.artist);
    EXPECT_EQ(m_info->album, nullptr);
  }
}

TEST_F(Id3v24TagTest, Id3v1FillsInOnlyWhatTheTagLacks) {
  // A title longer than ID3v1's 30 bytes, an artist frame without a value, no album.
  const std::string title = "A title that does not fit thirty bytes";
  const std::string tag = Frame4("TIT2", Utf8(title)) + Frame4("TPE1", Latin1(Bytes("\0", 1)));
  const std::string v1 = Id3v1("A title that does not fit", "Band", "Record", "1984", 5);
  ASSERT_EQ(ReadConverted(Id3v2(4, 0, tag) + SomeAudio() + v1), kMp3Ok);
  EXPECT_TRUE(m_info->id3v1Read);
  EXPECT_EQ(Str(m_info->title), title);
  EXPECT_EQ(m_info->titleEncoding, 3u);
  EXPECT_EQ(Str(m_info->artist), "Band");
  EXPECT_EQ(m_info->artistEncoding, 0u);
  EXPECT_EQ(Str(m_info->album), "Record");
  EXPECT_EQ(Str(m_info->year), "1984");
  EXPECT_EQ(Str(m_info->track), "5");

  // Without an ID3v1 tag nothing is filled; with a bad stream the ID3v1 tag is not read.
  ASSERT_EQ(Read(Id3v2(4, 0, tag) + SomeAudio()), kMp3Ok);
  EXPECT_FALSE(m_info->id3v1Read);
  EXPECT_EQ(m_info->album, nullptr);
  ASSERT_EQ(Read(Id3v2(4, 0, tag) + std::string(3000, 'a') + v1), kMp3BadStream);
  EXPECT_EQ(m_info->album, nullptr);
  EXPECT_EQ(Str(m_info->title), title);
}

TEST_F(Id3v24TagTest, StreamStartsBehindTheFooter) {
  // A UTF-16 title starts with FF FE, which reads as a Layer I header: the stream search starts
  // behind the tag and its footer.
  const std::string body = Frame4("TIT2", Bytes("\x01\xFF\xFE"
                                                "F\0",
                                                5));
  const std::string footer = "3DI" + Id3v2(4, 0x10, body).substr(3, 7);
  const std::string audio = Frames(FrameSpec{}, 100);
  ASSERT_EQ(ReadConverted(Id3v2(4, 0x10, body) + footer + audio), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), "F");
  EXPECT_EQ(m_info->bitRate, 128);
  EXPECT_EQ(m_info->sampleRate, 44100);
  EXPECT_EQ(m_info->durationSeconds, 100u * 1152 / 44100);
}

// A tag at the end of a file: header, body and footer.
std::string Appended(const std::string& body) {
  const std::string tag = Id3v2(4, 0x10, body);
  return tag + "3DI" + tag.substr(3, 7);
}

TEST_F(Id3v24TagTest, TagAppendedAtTheEnd) {
  const std::string body = Frame4("TIT2", Latin1("At the end")) + std::string(40, '\0');
  const std::string v1 = Id3v1("Old", "Band", "", "");
  std::string badFooter = Appended(body);
  badFooter[badFooter.size() - 1] = 1;  // a size that does not match the header's
  struct Case {
    const char* name;
    std::string file;
    int result;
    const char* title;
    const char* artist;
    bool appended;
  } cases[] = {
      {"at the very end", SomeAudio() + Appended(body), kMp3Ok, "At the end", "(null)", true},
      {"before an ID3v1 tag", SomeAudio() + Appended(body) + v1, kMp3Ok, "At the end", "Band",
       true},
      {"footer and header disagree", SomeAudio() + badFooter + v1, kMp3Ok, "Old", "Band", false},
      {"footer without a tag before it", SomeAudio() + "3DI" + Appended(body).substr(3, 7),
       kMp3NoTag, "(null)", "(null)", false},
      {"footer larger than the file",
       SomeAudio() + "3DI" + Id3v2(4, 0x10, std::string(100000, '\0')).substr(3, 7), kMp3NoTag,
       "(null)", "(null)", false},
      // A tag at the start stands alone.
      {"behind an ID3v2.3 tag",
       Id3v2(3, 0, Frame3("TPE1", Latin1("First"))) + SomeAudio() + Appended(body), kMp3Ok,
       "(null)", "First", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadConverted(c.file), c.result);
    EXPECT_EQ(Str(m_info->title), c.title);
    EXPECT_EQ(Str(m_info->artist), c.artist);
    EXPECT_EQ(m_info->id3v2Appended, c.appended);
    EXPECT_EQ(m_info->bitRate, 128);
  }
}

}  // namespace
