#include <gtest/gtest.h>

#include <string>

#include "tests/metadata/Mp3TestFiles.h"

using namespace mp3bytes;

namespace {

// The frame IDs and header layout of the two tag versions that are read.
struct TagVersion {
  int major;
  const char* title;
  const char* artist;
  const char* album;
  const char* lyrics;
  std::size_t lastSizeByte;  // within the frame header

  std::string Frame(std::string_view id, std::string_view data) const {
    return major == 2 ? Frame2(id, data) : Frame3(id, data);
  }
};

constexpr TagVersion kTagVersions[] = {
    {2, "TT2", "TP1", "TAL", "ULT", 5},
    {3, "TIT2", "TPE1", "TALB", "USLT", 7},
};

class Id3v2TagTest : public ::testing::Test {
 protected:
  int Read(std::string_view bytes) { return m_info.Read(m_files.Write(bytes)); }

  Mp3TestFiles m_files;
  ScopedMp3Info m_info;
};

TEST_F(Id3v2TagTest, Version3TextFramesAreCopiedWithTwoZerosAndTheirEncoding) {
  const std::string tag = Frame3("TIT2", std::string("\0Title", 6)) +
                          Frame3("TPE1", std::string("\x01\xFF\xFE"
                                                     "A\0B\0",
                                                     7)) +  // UTF-16 with BOM
                          Frame3("TALB", std::string("\0Album", 6)) +
                          Frame3("TRCK", std::string("\0"
                                                     "3/12",
                                                     5)) +
                          Frame3("TYER", std::string("\0"
                                                     "1999",
                                                     5)) +
                          Frame3("TCON", std::string("\0Rock", 5));  // genre: not carried
  ASSERT_EQ(Read(Id3v2(3, 0, tag) + SomeAudio()), kMp3Ok);
  const Mp3Info& info = m_info.Get();
  // A frame of size S gives the S - 1 text bytes, then 0, 0.
  EXPECT_EQ(Bytes(info.title, info.textBytes[0]), std::string("Title\0\0", 7));
  EXPECT_EQ(info.titleEncoding, 0u);
  EXPECT_EQ(Bytes(info.artist, info.textBytes[1]), std::string("\xFF\xFE"
                                                               "A\0B\0\0\0",
                                                               8));
  EXPECT_EQ(info.artistEncoding, 1u);  // still UTF-16 until ConvertMp3Texts
  EXPECT_EQ(Str(info.album), "Album");
  EXPECT_EQ(Str(info.track), "3/12");
  EXPECT_EQ(Str(info.year), "1999");
  EXPECT_EQ(info.lyrics, nullptr);
}

TEST_F(Id3v2TagTest, OnlyTheFirstFrameOfAnIdCountsEncodingIncluded) {
  const std::string tag =
      Frame3("TIT2", std::string("\0First", 6)) + Frame3("TIT2", std::string("\x01\xFF\xFES\0", 5));
  ASSERT_EQ(Read(Id3v2(3, 0, tag) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), "First");
  EXPECT_EQ(m_info->titleEncoding, 0u);
}

TEST_F(Id3v2TagTest, AnAcceptedTagWinsOverAnId3v1Tag) {
  // Only a comment frame: nothing wanted, yet the ID3v1 tag is not consulted.
  const std::string tag = Frame3("COMM", std::string("\0engdesc\0text", 13));
  ASSERT_EQ(Read(Id3v2(3, 0, tag) + SomeAudio() + Id3v1("T", "A", "B", "2001")), kMp3Ok);
  EXPECT_EQ(m_info->title, nullptr);
  EXPECT_EQ(m_info->artist, nullptr);
  EXPECT_EQ(m_info->album, nullptr);
}

TEST_F(Id3v2TagTest, ExtendedHeaderIsSkippedByItsCrcFlag) {
  // The extended header's own size field (here 99) is not used: 14 bytes with CRC, else 10.
  const std::string title = Frame3("TIT2", std::string("\0Ext", 4));
  const std::string withCrc = Be32(99) + std::string("\x80\0", 2) + Be32(0) + Be32(0x1234);
  const std::string withoutCrc = Be32(99) + std::string("\0\0", 2) + Be32(0);
  ASSERT_EQ(Read(Id3v2(3, 0x40, withCrc + title) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), "Ext");
  ASSERT_EQ(Read(Id3v2(3, 0x40, withoutCrc + title) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), "Ext");
  // An extended header longer than the tag: no frames.
  ASSERT_EQ(Read(Id3v2(3, 0x40, std::string("\0\0\0\0\x80\0\0\0", 8)) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(m_info->title, nullptr);
}

TEST_F(Id3v2TagTest, LyricsSkipLanguageAndDescriptor) {
  struct Case {
    const char* name;
    std::string data;    // of the lyrics frame
    std::string lyrics;  // with the two zeros, or "(null)"
  } cases[] = {
      {"single-byte descriptor", std::string("\0engdesc\0Words", 14), std::string("Words\0\0", 7)},
      // The UTF-16 terminator is a zero unit found by steps of two from the descriptor's start.
      {"UTF-16 descriptor",
       std::string("\x01"
                   "eng\xFF\xFE"
                   "d\0\0\0\xFF\xFEW\0",
                   14),
       std::string("\xFF\xFEW\0\0\0", 6)},
      {"unaligned zero pair is no terminator",
       std::string("\x01"
                   "eng"
                   "a\0\0b\0\0L\0",
                   12),
       std::string("L\0\0\0", 4)},
      {"no terminator gives no lyrics", std::string("\0engdescription", 15), "(null)"},
      {"frame too short for the language", std::string("\0en", 3), "(null)"},
  };
  for (const TagVersion& v : kTagVersions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(v.lyrics) + ": " + c.name);
      const std::string tag = v.Frame(v.lyrics, c.data) + v.Frame(v.title, std::string("\0T", 2));
      ASSERT_EQ(Read(Id3v2(v.major, 0, tag) + SomeAudio()), kMp3Ok);
      EXPECT_EQ(Bytes(m_info->lyrics, m_info->textBytes[5]), c.lyrics);
      if (m_info->lyrics != nullptr) {
        EXPECT_EQ(m_info->lyricsEncoding, static_cast<std::uint8_t>(c.data[0]));
      }
      EXPECT_EQ(Str(m_info->title), "T");  // the scan goes on after the lyrics frame
    }
  }
}

TEST_F(Id3v2TagTest, ScanEndsAtPaddingAndAtFramesPastTheTagsEnd) {
  for (const TagVersion& v : kTagVersions) {
    const std::string title = v.Frame(v.title, std::string("\0T", 2));
    const std::string artist = v.Frame(v.artist, std::string("\0A", 2));
    std::string overlong = v.Frame(v.album, std::string("\0Album", 6));
    overlong[v.lastSizeByte] = 100;  // declares 100 bytes, 6 follow
    struct Case {
      const char* name;
      std::string tag;
      const char* artist;
    } cases[] = {
        {"padding", title + std::string(10, '\0') + artist, "(null)"},
        {"size 0 behind an ID", title + v.Frame(v.album, "") + artist, "(null)"},
        {"frame past the end", title + overlong + artist, "(null)"},
        {"frame header past the end", title + v.artist + std::string(2, '\0'), "(null)"},
        {"both read", title + artist + std::string(20, '\0'), "A"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(v.title) + ": " + c.name);
      ASSERT_EQ(Read(Id3v2(v.major, 0, c.tag) + SomeAudio()), kMp3Ok);
      EXPECT_EQ(Str(m_info->title), "T");
      EXPECT_EQ(Str(m_info->artist), c.artist);
      EXPECT_EQ(m_info->album, nullptr);
    }
  }
}

TEST_F(Id3v2TagTest, Version2FramesAndCompression) {
  const std::string tag = Frame2("TT2", std::string("\0Two", 4)) +
                          Frame2("TP1", std::string("\0Art", 4)) +
                          Frame2("TAL", std::string("\0Alb", 4)) +
                          Frame2("TRK", std::string("\0"
                                                    "7",
                                                    2)) +
                          Frame2("TYE", std::string("\0"
                                                    "1987",
                                                    5)) +
                          Frame2("ULT", std::string("\0eng\0Sung", 9)) +
                          Frame2("TIT2", std::string("\0x", 2));  // a 2.3 ID means nothing here
  ASSERT_EQ(Read(Id3v2(2, 0, tag) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), "Two");
  EXPECT_EQ(Str(m_info->artist), "Art");
  EXPECT_EQ(Str(m_info->album), "Alb");
  EXPECT_EQ(Str(m_info->track), "7");
  EXPECT_EQ(Str(m_info->year), "1987");
  EXPECT_EQ(Str(m_info->lyrics), "Sung");

  // Compression: the tag is skipped, no frame is read, and the stream behind it is found.
  ASSERT_EQ(Read(Id3v2(2, 0x40, tag) + SomeAudio()), kMp3Ok);
  EXPECT_EQ(m_info->title, nullptr);
  EXPECT_EQ(m_info->bitRate, 128);
}

TEST_F(Id3v2TagTest, UnsynchronisedTagIsParsedAsStored) {
  ASSERT_EQ(Read(Id3v2(3, 0x80, Frame3("TIT2", std::string("\0\xFF\0x", 4))) + SomeAudio()),
            kMp3Ok);
  EXPECT_EQ(Bytes(m_info->title, m_info->textBytes[0]), std::string("\xFF\0x\0\0", 5));
}

TEST_F(Id3v2TagTest, DeclaredSizeBeyondTheFileParsesWhatIsThere) {
  // A tag that claims 200 MB: only the bytes present are read (no allocation beyond the file) and
  // the frames in them parsed; with nothing behind the tag there is no stream.
  std::string file = Id3v2(3, 0, Frame3("TIT2", std::string("\0Big", 4)) + SomeAudio());
  const std::string size = Synchsafe(200'000'000);
  file.replace(6, 4, size);
  EXPECT_EQ(Read(file), kMp3BadStream);
  EXPECT_EQ(Str(m_info->title), "Big");
}

}  // namespace
