#include <gtest/gtest.h>

#include <random>
#include <string>

#include "metadata/FrameWalk.h"
#include "tests/metadata/LiteralFrameWalk.h"
#include "tests/metadata/Mp3TestFiles.h"

using namespace mp3bytes;

namespace {

constexpr FrameWalkKey kMpeg1At44100{0xFFFB, 3, 0};

class FrameWalkTest : public ::testing::Test {
 protected:
  // Both walks over the same file; the one-pass count must equal the literal one.
  std::uint32_t Count(const std::string& bytes, const FrameWalkKey& key = kMpeg1At44100) {
    platform::File file;
    EXPECT_EQ(platform::File::Open(m_files.Write(bytes), platform::FileAccess::kRead,
                                   platform::FileShare::kShareAll,
                                   platform::FileCreate::kOpenExisting, file),
              0);
    std::uint32_t fast = 0;
    EXPECT_TRUE(CountFramesByWalk(file, bytes.size(), key, fast));
    EXPECT_EQ(fast, CountFramesLiterally(file, key)) << "file of " << bytes.size() << " bytes";
    return fast;
  }

  Mp3TestFiles m_files;
  std::mt19937 m_random{20240601};
};

TEST_F(FrameWalkTest, ConstantBitRateWithAndWithoutPadding) {
  EXPECT_EQ(Count(Frames(FrameSpec{}, 500)), 500u);
  EXPECT_EQ(Count(Frames(FrameSpec{}, 500, 2)), 500u);
  // Longer than the one-pass buffer, so it is refilled many times.
  EXPECT_EQ(Count(Frames(FrameSpec{}, 3000, 3)), 3000u);
}

TEST_F(FrameWalkTest, VariableBitRate) {
  std::string stream;
  FrameSpec layout;
  for (int i = 0; i < 2000; ++i) {
    layout.bitRateIndex = 1 + static_cast<int>(m_random() % 14);
    layout.padding = static_cast<int>(m_random() % 2);
    stream += Frame(layout);
  }
  EXPECT_EQ(Count(stream), 2000u);
}

TEST_F(FrameWalkTest, GarbageAndFalseSyncsBetweenFrames) {
  std::string stream;
  for (int i = 0; i < 1500; ++i) {
    stream += Frame(FrameSpec{});
    const int kind = static_cast<int>(m_random() % 4);
    if (kind == 1) stream += std::string(m_random() % 5000, '\x55');
    if (kind == 2) stream += "\xFF\xFB\xF0";  // a false sync with bit-rate index 15 (length 1)
    if (kind == 3) {
      for (int n = static_cast<int>(m_random() % 3000); n > 0; --n)
        stream += static_cast<char>(m_random() % 4 == 0 ? 0xFF : m_random());
    }
  }
  Count(stream);
}

TEST_F(FrameWalkTest, SyncLikeBytesInsideAnId3v2Tag) {
  std::string body = Frame3("TIT2", std::string("\0T", 2));
  for (int i = 0; i < 40; ++i) body += Header(FrameSpec{}) + std::string(500, 'x');
  // The walk starts at 0 and counts the headers in the tag as frames too.
  EXPECT_EQ(Count(Id3v2(3, 0, body) + Frames(FrameSpec{}, 300)), 340u);
}

TEST_F(FrameWalkTest, EndOfFileCases) {
  const std::string frames = Frames(FrameSpec{}, 200, 4);
  // A truncated last frame still counts; a header with fewer than 64 bytes from it to the end of
  // the file may not, depending on where the 4,096-byte reads fall.
  EXPECT_EQ(Count(frames + Frame(FrameSpec{}).substr(0, 300)), 201u);
  for (std::size_t tail : {0, 3, 4, 20, 63, 64, 65, 100}) {
    SCOPED_TRACE(tail);
    Count(frames + Frame(FrameSpec{}).substr(0, tail));
    Count(std::string(tail, '\0') + Header(FrameSpec{}));
  }
  EXPECT_EQ(Count(""), 0u);
  EXPECT_EQ(Count(Header(FrameSpec{}) + std::string(59, '\0')), 0u);  // 63 bytes: nothing read
  EXPECT_EQ(Count(Header(FrameSpec{}) + std::string(60, '\0')), 1u);
}

TEST_F(FrameWalkTest, NothingPastTheSizeGivenIsRead) {
  // A file that grows (or a device that never ends) is walked only up to the size taken first.
  const std::string frames = Frames(FrameSpec{}, 500);
  platform::File file;
  ASSERT_EQ(platform::File::Open(m_files.Write(frames), platform::FileAccess::kRead,
                                 platform::FileShare::kShareAll,
                                 platform::FileCreate::kOpenExisting, file),
            0);
  std::uint32_t count = 0;
  ASSERT_TRUE(CountFramesByWalk(file, 100 * 417 + 64, kMpeg1At44100, count));
  EXPECT_EQ(count, Count(frames.substr(0, 100 * 417 + 64)));
  EXPECT_EQ(count, 101u);
}

TEST_F(FrameWalkTest, RandomStreamsOfEveryPhase) {
  // Frames of random lengths at random places, in files whose sizes fall anywhere against the
  // 4,096-byte reads of the walk.
  for (int round = 0; round < 60; ++round) {
    std::string stream(m_random() % 9000, '\0');
    while (stream.size() < 20000 + m_random() % 20000) {
      FrameSpec layout;
      layout.bitRateIndex = static_cast<int>(m_random() % 16);
      layout.padding = static_cast<int>(m_random() % 2);
      stream += Header(layout) + std::string(m_random() % 1500, static_cast<char>(m_random() % 3));
    }
    stream.resize(stream.size() - m_random() % 200);
    Count(stream);
  }
}

TEST_F(FrameWalkTest, KeyOfAnotherVersionAndRate) {
  FrameSpec mono;
  mono.versionBits = 2;
  mono.bitRateIndex = 8;
  mono.channelMode = 3;
  const std::string stream = Frames(mono, 400, 5) + Frames(FrameSpec{}, 100);
  EXPECT_EQ(Count(stream, {0xFFF3, 2, 0}), 400u);
}

TEST_F(FrameWalkTest, XingCountIsTheWordEightBytesAfterTheFirstXing) {
  auto find = [](const std::string& bytes) {
    return FindXingFrameCount(std::as_bytes(std::span(bytes.data(), bytes.size())));
  };
  EXPECT_EQ(find("abXing" + Be32(1) + Be32(1234) + "z"), 1234u);
  EXPECT_EQ(find("Xing" + Be32(1) + Be32(7) + "Xing" + Be32(1) + Be32(8) + "z"), 7u);
  // "Xing" must start below size - 12: exactly 12 bytes from it to the end is too few.
  EXPECT_FALSE(find("abXing" + Be32(1) + Be32(1234)).has_value());
  EXPECT_FALSE(find("Xin").has_value());
  EXPECT_FALSE(find("").has_value());
}

}  // namespace
