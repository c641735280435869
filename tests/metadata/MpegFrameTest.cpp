/*
 * Checks the MPEG frame header search and the values read from it. `FindFrame` scans a byte window
 * for the first sync, reads that header through a `BitReader` and the MPEG tables into an
 * `MpegFrameInfo`, and returns `kFrameFound`, `kFrameNotLayer3` or `kFrameNoSync`. Headers and
 * expected frame lengths come from the `mp3bytes` test helpers. The last test checks the frame
 * length table against them.
 */
#include <gtest/gtest.h>

#include <string>

#include "metadata/BitReader.h"
#include "metadata/MpegFrame.h"
#include "metadata/MpegTables.h"
#include "tests/metadata/Mp3Bytes.h"

using namespace mp3bytes;

namespace {

// Wraps the string's bytes as a span so test windows can hold zero bytes.
int Find(const std::string& window, MpegFrameInfo& info) {
  return FindFrame(std::as_bytes(std::span(window.data(), window.size())), info);
}

// The sample count covers all channels. For example, MPEG 1 stereo gives 1152 × 2 = 2304, and MPEG
// 2 mono gives 576 × 1 = 576. The reserved rate index reads differently per version, and bit-rate
// indexes 0 and 15 both give 0.
TEST(MpegFrameTest, HeaderFieldsFromTheTables) {
  struct Case {
    const char* name;
    FrameSpec layout;
    MpegFrameInfo expected;  // frameOffset 0
  } cases[] = {
      {"MPEG 1 stereo 128 kbit/s 44100 Hz",
       {3, 1, 1, 9, 0, 0, 0},
       {3, 3, 128, 44100, 2, 0, 2304, 0xFFFB}},
      {"MPEG 1 joint stereo 320 kbit/s 32000 Hz with CRC",
       {3, 1, 0, 14, 2, 1, 1},
       {3, 3, 320, 32000, 2, 0, 2304, 0xFFFA}},
      {"MPEG 2 mono 64 kbit/s 22050 Hz",
       {2, 1, 1, 8, 0, 0, 3},
       {3, 2, 64, 22050, 1, 0, 576, 0xFFF3}},
      {"MPEG 2.5 stereo 8 kbit/s 12000 Hz",
       {0, 1, 1, 1, 1, 0, 0},
       {3, 0, 8, 12000, 2, 0, 1152, 0xFFE3}},
      {"MPEG 2.5 with the reserved rate: 0 Hz",
       {0, 1, 1, 8, 3, 0, 0},
       {3, 0, 64, 0, 2, 0, 1152, 0xFFE3}},
      {"MPEG 1 with the reserved rate: 11025 Hz",
       {3, 1, 1, 9, 3, 0, 0},
       {3, 3, 128, 11025, 2, 0, 2304, 0xFFFB}},
      {"MPEG 2 with the reserved rate: 44100 Hz",
       {2, 1, 1, 9, 3, 0, 0},
       {3, 2, 80, 44100, 2, 0, 1152, 0xFFF3}},
      {"reserved version", {1, 1, 1, 9, 0, 0, 3}, {3, 1, 80, 44100, 1, 0, 576, 0xFFEB}},
      {"free format", {3, 1, 1, 0, 0, 0, 0}, {3, 3, 0, 44100, 2, 0, 2304, 0xFFFB}},
      {"bit-rate index 15", {3, 1, 1, 15, 0, 0, 0}, {3, 3, 0, 44100, 2, 0, 2304, 0xFFFB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpegFrameInfo info;
    // The trailing zeros keep the window longer than the header, so the search is not cut short at
    // the window's end.
    ASSERT_EQ(Find(Header(c.layout) + std::string(8, '\0'), info), kFrameFound);
    EXPECT_EQ(info.layer, c.expected.layer);
    EXPECT_EQ(info.versionBits, c.expected.versionBits);
    EXPECT_EQ(info.bitRate, c.expected.bitRate);
    EXPECT_EQ(info.sampleRate, c.expected.sampleRate);
    EXPECT_EQ(info.channels, c.expected.channels);
    EXPECT_EQ(info.samplesPerFrame, c.expected.samplesPerFrame);
    EXPECT_EQ(info.headerWord, c.expected.headerWord);
  }
}

// The first sync decides the result, even when a Layer III header follows it. The reserved layer
// bits are reported as layer 4. FF 7F is not a sync, because the second byte lacks the top three
// set bits.
TEST(MpegFrameTest, FirstSyncDecidesAndItsLayerIsReported) {
  FrameSpec layer1;
  layer1.layerBits = 3;
  FrameSpec layer2;
  layer2.layerBits = 2;
  FrameSpec reserved;
  reserved.layerBits = 0;
  struct Case {
    const char* name;
    std::string window;
    int result;
    int layer;
    int offset;
  } cases[] = {
      {"Layer III after junk", "junk\xFF\x7F" + Header(FrameSpec{}) + "pad", kFrameFound, 3, 6},
      {"Layer II before a Layer III", "ab" + Header(layer2) + Header(FrameSpec{}), kFrameNotLayer3,
       2, 2},
      {"Layer I", Header(layer1) + "pad", kFrameNotLayer3, 1, 0},
      {"reserved layer", Header(reserved) + "pad", kFrameNotLayer3, 4, 0},
      {"no sync", std::string(100, '\xFE'), kFrameNoSync, 0, 0},
      {"empty window", "", kFrameNoSync, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MpegFrameInfo info;
    ASSERT_EQ(Find(c.window, info), c.result);
    // On `kFrameNoSync` the other info fields are not checked.
    if (c.result == kFrameNoSync) continue;
    EXPECT_EQ(info.layer, c.layer);
    EXPECT_EQ(info.frameOffset, c.offset);
  }
}

// Sync positions up to length − 3 are tested, and offset 0 is tested in any window of at least 2
// bytes.
TEST(MpegFrameTest, SyncSearchStopsTwoBytesBeforeTheWindowsEnd) {
  MpegFrameInfo info;
  // A sync at length - 3 is found (its third header byte is the window's last byte).
  EXPECT_EQ(Find("abc\xFF\xFB\x90", info), kFrameFound);
  EXPECT_EQ(info.frameOffset, 3);
  // At length - 2 it is not, nor at length - 1.
  EXPECT_EQ(Find("abcd\xFF\xFB", info), kFrameNoSync);
  EXPECT_EQ(Find("abcde\xFF", info), kFrameNoSync);
  // Offset 0 is tested even in a two-byte window; the missing header bytes read as 0.
  ASSERT_EQ(Find("\xFF\xFB", info), kFrameFound);
  // The missing header bytes read as zero, which is bit-rate index 0 and rate index 0.
  EXPECT_EQ(info.bitRate, 0);
  EXPECT_EQ(info.sampleRate, 44100);
  EXPECT_EQ(Find("\xFF", info), kFrameNoSync);
}

// Only the first `kMaxWindow` bytes are scanned. A header placed just behind them is not found,
// while one whose first three bytes end the window is.
TEST(MpegFrameTest, OnlyTheFirst10240BytesAreSearched) {
  std::string window(BitReader::kMaxWindow, 'x');
  MpegFrameInfo info;
  EXPECT_EQ(Find(window + Header(FrameSpec{}), info), kFrameNoSync);
  window.replace(BitReader::kMaxWindow - 3, 3, Header(FrameSpec{}).substr(0, 3));
  EXPECT_EQ(Find(window, info), kFrameFound);
  EXPECT_EQ(info.frameOffset, BitReader::kMaxWindow - 3);
}

TEST(MpegFrameTest, BitReaderReadsMostSignificantBitFirstAndZerosPastTheEnd) {
  const std::byte bytes[] = {std::byte{0xA5}, std::byte{0x3C}};
  BitReader bits(bytes);
  // The first byte is 0xA5, 1010 0101, and the reads take its bits from the top. The 7-bit read
  // spans both bytes, 00101 then 00, and bits past the end read as zero.
  EXPECT_EQ(bits.Read(3), 0b101u);
  EXPECT_EQ(bits.Read(7), 0b0010100u);
  EXPECT_EQ(bits.Read(6), 0b111100u);
  EXPECT_EQ(bits.Read(16), 0u);
  // Moves the read position back to byte 1, so the next read starts again from that byte.
  bits.Reset(1);
  EXPECT_EQ(bits.Read(8), 0x3Cu);
}

TEST(MpegFrameTest, FrameLengthsFollowTheStandardsFormula) {
  // Versions 0, 2 and 3 are checked; version 1 is left out of the loop.
  for (int version : {0, 2, 3}) {
    for (int rate = 0; rate < 3; ++rate) {
      for (int index = 1; index < 15; ++index) {
        FrameSpec layout;
        layout.versionBits = version;
        layout.rateIndex = rate;
        layout.bitRateIndex = index;
        EXPECT_EQ(static_cast<std::size_t>(frameLengthTable[version][rate][index]),
                  FrameLength(layout))
            << version << " " << rate << " " << index;
      }
      // Indexes 0 and 15 carry no bit rate, so their table entries hold 1 rather than a frame
      // length.
      EXPECT_EQ(frameLengthTable[version][rate][0], 1);
      EXPECT_EQ(frameLengthTable[version][rate][15], 1);
    }
  }
}

}  // namespace
