#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/metadata/Mp3TestFiles.h"

using namespace mp3bytes;

namespace {

class ResultCodeTest : public ::testing::Test {
 protected:
  int Read(std::string_view bytes) { return m_info.Read(m_files.Write(bytes)); }

  Mp3TestFiles m_files;
  ScopedMp3Info m_info;
};

TEST_F(ResultCodeTest, HeaderResultStandsInFilesShorterThanAnId3v1Tag) {
  // One frame header is stream enough; files of 128 bytes and more get an ID3v1 verdict instead.
  const std::string frame = Header(FrameSpec{});
  struct Case {
    const char* name;
    std::string file;
    int result;
  } cases[] = {
      // A 4-byte file: the sync at offset 0 is tested, the rest of the window is missing.
      {"fewer than 10 bytes", frame, kMp3TagTooShort},
      {"no ID3", frame + std::string(100, '\0'), kMp3NoTag},
      {"no ID3 and no ID3v1 in a long file", SomeAudio(), kMp3NoTag},
      {"major version 5", Id3v2(5, 0, "") + frame, kMp3TagVersion},
      {"version 4 with flag 0x08", Id3v2(4, 0x08, "") + frame, kMp3TagFlags},
      {"version 3 with flag 0x10", Id3v2(3, 0x10, "") + frame, kMp3TagFlags},
      {"version 2 with flag 0x20", Id3v2(2, 0x20, "") + frame, kMp3TagFlags},
      {"version 3 with its defined flags", Id3v2(3, 0xE0, std::string(10, '\0')) + frame, kMp3Ok},
      {"version 2 with its defined flags", Id3v2(2, 0xC0, "") + frame, kMp3Ok},
      {"version 4 with its defined flags but the footer",
       Id3v2(4, 0xE0, std::string(10, '\0')) + frame, kMp3Ok},
      {"a long file with version 5", Id3v2(5, 0, "") + SomeAudio(), kMp3NoTag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.file), c.result);
    EXPECT_EQ(m_info->bitRate, 128);
    EXPECT_EQ(m_info->title, nullptr);
  }
}

TEST_F(ResultCodeTest, Id3v1DecidesWhenNoId3v2TagWasAccepted) {
  const std::string v1 = Id3v1("Title", "Artist", "Album", "1984", 7);
  for (const std::string& start : {std::string(), Id3v2(5, 0, ""), Id3v2(3, 0x01, "")}) {
    ASSERT_EQ(Read(start + SomeAudio() + v1), kMp3Ok);
    EXPECT_EQ(Bytes(m_info->title, m_info->textBytes[0], 1),
              std::string("Title") + std::string(26, '\0'));
    EXPECT_EQ(Str(m_info->artist), "Artist");
    EXPECT_EQ(Str(m_info->album), "Album");
    EXPECT_EQ(Str(m_info->year), "1984");
    EXPECT_EQ(Str(m_info->track), "7");
    EXPECT_EQ(m_info->titleEncoding + m_info->trackEncoding, 0u);
  }
}

TEST_F(ResultCodeTest, Id3v1TrackOnlyFromVersion1Point1) {
  struct Case {
    int track;  // -1: ID3v1.0
    const char* text;
  } cases[] = {{123, "123"}, {12, "12"}, {0, "(null)"}, {-1, "(null)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    ASSERT_EQ(Read(SomeAudio() + Id3v1("T", "A", "B", "2000", c.track)), kMp3Ok);
    EXPECT_EQ(Str(m_info->track), c.text);
  }
}

TEST_F(ResultCodeTest, Id3v1TitleOfSpacesBecomesEmptyAfterTrimming) {
  ASSERT_EQ(Read(SomeAudio() + Id3v1(std::string(30, ' '), "Band  ", "x", "1990")), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), std::string(30, ' '));  // spaces stay until trimmed
  ConvertMp3Texts(m_info.Get());
  TrimMp3Texts(m_info.Get());
  ASSERT_NE(m_info->title, nullptr);
  EXPECT_EQ(Str(m_info->title), "");
  EXPECT_EQ(Str(m_info->artist), "Band");
}

TEST_F(ResultCodeTest, BadStreamKeepsId3v2TextsAndSkipsId3v1) {
  const std::string title = Frame3("TIT2", std::string("\0Kept", 5));
  FrameSpec layer2;
  layer2.layerBits = 2;
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"nothing after the tag", Id3v2(3, 0, title)},
      {"no sync after the tag", Id3v2(3, 0, title) + std::string(3000, 'a')},
      {"Layer II first", Id3v2(3, 0, title) + Frame(layer2) + SomeAudio()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.file), kMp3BadStream);
    EXPECT_EQ(Str(m_info->title), "Kept");
    EXPECT_EQ(m_info->bitRate, 0);
  }
  // Without an accepted tag the ID3v1 tag is not read either.
  EXPECT_EQ(Read(std::string(3000, 'a') + Id3v1("T", "A", "B", "2000")), kMp3BadStream);
  EXPECT_EQ(m_info->title, nullptr);
}

TEST_F(ResultCodeTest, FilesThatCannotBeOpened) {
  EXPECT_EQ(m_info.Read(m_files.Folder() + "/missing.mp3"), kMp3CannotOpen);
  EXPECT_EQ(m_info.Read(m_files.Folder()), kMp3CannotOpen);  // a folder
  EXPECT_EQ(m_info.Read(""), kMp3CannotOpen);
}

TEST_F(ResultCodeTest, Version4TagThatIsNotReadIsStillSkippedForTheStream) {
  // Undefined flags: the tag is not read. A UTF-16 title in it starts with FF FE, which reads as a
  // Layer I header: the stream search starts behind the tag (and its footer), the texts come from
  // the ID3v1 tag.
  const std::string body = Frame4("TIT2", std::string("\x01\xFF\xFE"
                                                      "A\0",
                                                      5)) +
                           std::string(30, '\0');
  const std::string footer = "3DI" + Id3v2(4, 0x18, body).substr(3, 7);
  const std::string v1 = Id3v1("From v1", "A", "B", "2004", 2);
  const std::string audio = Frames(FrameSpec{}, 100);
  ASSERT_EQ(Read(Id3v2(4, 0x08, body) + audio + v1), kMp3Ok);
  EXPECT_EQ(Str(m_info->title), "From v1");
  EXPECT_EQ(m_info->id3v2Major, 0);
  EXPECT_TRUE(m_info->id3v1Read);
  EXPECT_EQ(m_info->bitRate, 128);
  // 100 frames of 1152 samples at 44100 Hz; the estimate leaves out the tag's size.
  EXPECT_EQ(m_info->durationSeconds, 100u * 1152 / 44100);

  ASSERT_EQ(Read(Id3v2(4, 0x18, body) + footer + audio), kMp3NoTag);
  EXPECT_EQ(m_info->bitRate, 128);

  // A picture larger than the first window, with no sync in it.
  ASSERT_EQ(Read(Id3v2(4, 0x08, Frame4("APIC", std::string(20000, 'x'))) + audio), kMp3NoTag);
  EXPECT_EQ(m_info->sampleRate, 44100);

  // A size that is not synchsafe: no tag is read, the search starts at 0 as before and meets the
  // Layer I sync.
  std::string broken = Id3v2(4, 0, body) + audio;
  broken[9] = '\x80';
  EXPECT_EQ(Read(broken), kMp3BadStream);
  EXPECT_EQ(m_info->title, nullptr);
}

}  // namespace
