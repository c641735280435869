#include <gtest/gtest.h>

#include <string>

#include "tests/metadata/Mp3TestFiles.h"

using namespace mp3bytes;

namespace {

class MpegStreamTest : public ::testing::Test {
 protected:
  int Read(std::string_view bytes) {
    m_size = bytes.size();
    return m_info.Read(m_files.Write(bytes));
  }

  Mp3TestFiles m_files;
  ScopedMp3Info m_info;
  std::size_t m_size = 0;
};

// A frame whose body holds a "Xing" header with a frame count (flags not examined).
std::string XingFrame(const FrameSpec& layout, std::uint32_t frames) {
  std::string frame = Header(layout) + std::string(32, '\0') + "Xing" + Be32(15) + Be32(frames);
  frame.resize(FrameLength(layout), '\0');
  return frame;
}

TEST_F(MpegStreamTest, ConstantBitRateWithoutXingCountsPaddedFrames) {
  ASSERT_EQ(Read(Frames(FrameSpec{}, 1000, 3)), kMp3NoTag);
  EXPECT_EQ(m_size, 1000u * 417 + 334);  // every third frame is 418 bytes
  EXPECT_EQ(m_info->bitRate, 128);
  EXPECT_EQ(m_info->sampleRate, 44100);
  EXPECT_EQ(m_info->channels, 2);
  EXPECT_EQ(m_info->durationSeconds, 1000u * 1152 / 44100);  // 26
}

TEST_F(MpegStreamTest, MonoMpeg2At22050Hz) {
  FrameSpec layout;
  layout.versionBits = 2;
  layout.bitRateIndex = 8;  // 64 kbit/s
  layout.channelMode = 3;
  ASSERT_EQ(Read(Frames(layout, 3000)), kMp3NoTag);
  EXPECT_EQ(m_info->bitRate, 64);
  EXPECT_EQ(m_info->sampleRate, 22050);
  EXPECT_EQ(m_info->channels, 1);
  EXPECT_EQ(m_info->durationSeconds, 3000u * 576 / 22050);  // 78
}

TEST_F(MpegStreamTest, XingCountGivesPlayTimeAndAverageBitRate) {
  // The first frame says 128 kbit/s, the rest are 320: the estimate is far off, so the bit rate
  // becomes the average over the counted time.
  FrameSpec fast;
  fast.bitRateIndex = 14;
  const std::string file = XingFrame(FrameSpec{}, 2000) + Frames(fast, 1999);
  ASSERT_EQ(Read(file), kMp3NoTag);
  const std::uint32_t seconds = 2000u * 1152 / 44100;  // 52
  EXPECT_EQ(m_info->durationSeconds, seconds);
  EXPECT_EQ(m_info->bitRate, file.size() / (seconds * 125));  // 321
  EXPECT_EQ(m_info->sampleRate, 44100);

  // Close to the estimate (within 2 seconds): the first frame's bit rate stays.
  const std::string steady = XingFrame(FrameSpec{}, 1000) + Frames(FrameSpec{}, 999);
  ASSERT_EQ(Read(steady), kMp3NoTag);
  EXPECT_EQ(m_info->durationSeconds, 1000u * 1152 / 44100);
  EXPECT_EQ(m_info->bitRate, 128);
}

TEST_F(MpegStreamTest, LongPlayTimeDoesNotWrapAroundThirtyTwoBits) {
  // 2,097,152 frames of 1152 stereo samples pass 2^32 samples: about 15 hours, not 1.7.
  ASSERT_EQ(Read(XingFrame(FrameSpec{}, 2'097'152) + Frames(FrameSpec{}, 99)), kMp3NoTag);
  EXPECT_EQ(m_info->durationSeconds, 2'097'152ull * 1152 / 44100);  // 54782
}

TEST_F(MpegStreamTest, TagLargerThan4096BytesHidesXingAndFramesAreWalked) {
  FrameSpec fast;
  fast.bitRateIndex = 14;
  const std::string tag =
      Id3v2(3, 0, Frame3("TIT2", std::string("\0T", 2)) + std::string(5000, '\0'));
  const std::string audio = XingFrame(FrameSpec{}, 2000) + Frames(fast, 1999);
  ASSERT_EQ(Read(tag + audio), kMp3Ok);
  // The header word does not hold the bit rate: the walk counts all 2000 frames, each jumped
  // over by its own length. The audio bytes include the tag's header.
  const std::uint32_t seconds = 2000u * 1152 / 44100;
  EXPECT_EQ(m_info->durationSeconds, seconds);
  EXPECT_EQ(m_info->bitRate, (audio.size() + 10) / (seconds * 125));

  ASSERT_EQ(Read(tag + XingFrame(FrameSpec{}, 9) + Frames(FrameSpec{}, 2999, 2)), kMp3Ok);
  EXPECT_EQ(m_info->durationSeconds, 3000u * 1152 / 44100);  // 78, not the 9 frames of Xing
}

TEST_F(MpegStreamTest, AudioBytesLeaveOutOnlyTheDeclaredTagSize) {
  // A 20,000-byte tag of padding, then frames, zeros and an ID3v1 tag. The audio bytes are the file
  // less the declared tag size: the tag's 10-byte header and the ID3v1 tag count as audio. Each
  // file is sized so that the audio bytes are an exact multiple of the divisor: subtracting the
  // header or the ID3v1 tag as well would lose a whole unit, keeping the tag would add one.
  constexpr std::size_t kTagSize = 20000;
  struct Case {
    const char* name;
    int frames;
    std::size_t audioBytes;
    int bitRate;
    std::uint32_t seconds;
  } cases[] = {
      // 30 frames are less than a second: the estimate stays, 80,000 / (128 x 125).
      {"estimate", 30, 80000, 128, 5},
      // 1000 frames are 26 seconds, 14 off the estimate of 40: the average over 26 x 125.
      {"average bit rate", 1000, 650000, 200, 1000 * 1152 / 44100},
  };
  for (const int major : {2, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", ID3v2." + std::to_string(major));
      std::string file = Id3v2(major, 0, std::string(kTagSize, '\0'));
      file += Frames(FrameSpec{}, c.frames);
      const std::string id3v1 = Id3v1("One", "", "", "");
      file += std::string(kTagSize + c.audioBytes - file.size() - id3v1.size(), '\0') + id3v1;
      ASSERT_EQ(Read(file), kMp3Ok);
      EXPECT_EQ(m_info->bitRate, c.bitRate);
      EXPECT_EQ(m_info->durationSeconds, c.seconds);
      EXPECT_EQ(m_info->title, nullptr);  // the accepted ID3v2 tag wins, even empty
    }
  }
}

TEST_F(MpegStreamTest, SecondWindowGivesTheReferenceOnlyForAHigherRateWithABitRate) {
  FrameSpec mpeg2;
  mpeg2.versionBits = 2;
  mpeg2.bitRateIndex = 8;  // 64 kbit/s, 22050 Hz
  FrameSpec free;
  free.bitRateIndex = 0;
  FrameSpec slow;
  slow.versionBits = 2;
  slow.rateIndex = 2;  // 16000 Hz
  const std::string first = Header(mpeg2) + std::string(10240 - 4, '\0');
  const std::string tail(200000, '\0');
  struct Case {
    const char* name;
    std::string second;  // the start of the second window
    int bitRate;
    int sampleRate;
    std::size_t offset;  // of the reference within its window
  } cases[] = {
      {"higher rate", "abc" + Header(FrameSpec{}), 128, 44100, 3},
      {"higher rate without a bit rate", "abc" + Header(free), 64, 22050, 0},
      {"lower rate", "abc" + Header(slow), 64, 22050, 0},
      {"no frame", "abc", 64, 22050, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Read(first + c.second + tail), kMp3NoTag);
    EXPECT_EQ(m_info->bitRate, c.bitRate);
    EXPECT_EQ(m_info->sampleRate, c.sampleRate);
    // One frame is less than a second: the estimate stays.
    EXPECT_EQ(m_info->durationSeconds, (m_size - c.offset) / (c.bitRate * 125u));
  }
  // A stream shorter than the first window: the first frame is the reference.
  ASSERT_EQ(Read(Header(mpeg2) + std::string(100, '\0')), kMp3NoTag);
  EXPECT_EQ(m_info->sampleRate, 22050);
}

TEST_F(MpegStreamTest, DivisionsWithoutADivisor) {
  // Free-format frames carry no length (1 in the table): headers 100 bytes apart.
  FrameSpec free;
  free.bitRateIndex = 0;
  std::string freeFrames;
  for (int i = 0; i < 3000; ++i) freeFrames += Header(free) + std::string(96, '\0');
  const std::uint32_t freeSeconds = 3000u * 1152 / 44100;  // 78
  FrameSpec noRate;
  noRate.versionBits = 0;
  noRate.bitRateIndex = 8;  // 64 kbit/s
  noRate.rateIndex = 3;     // MPEG 2.5 with the reserved rate: 0 Hz
  struct Case {
    const char* name;
    std::string file;
    std::size_t bitRate;
    std::uint32_t seconds;
  } cases[] = {
      // No estimate without a bit rate; the frame count gives the time and the average rate.
      {"free format", freeFrames, 300000 / (freeSeconds * 125), freeSeconds},
      {"no sample rate: the estimate stays", Header(noRate) + std::string(63996, '\0'), 64,
       64000 / 8000},
      {"Xing count 0: the estimate stays", XingFrame(FrameSpec{}, 0) + Frames(FrameSpec{}, 999),
       128, 1000 * 417 / 16000},
      {"less than a second of frames", Frames(FrameSpec{}, 30), 128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Read(c.file), kMp3NoTag);
    EXPECT_EQ(m_info->bitRate, c.bitRate);
    EXPECT_EQ(m_info->durationSeconds, c.seconds);
  }
}

}  // namespace
