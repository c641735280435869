#pragma once

#include <array>
#include <cstdint>

// The tables of MPEG audio Layer III (ISO/IEC 11172-3 and 13818-3), built at compile time.

// kbit/s by bit-rate index 0-14; row 0 for MPEG 1, row 1 for every other version.
inline constexpr std::uint16_t kBitRateTable[2][15] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

// Hz; the entry used is kSampleRateBase[version bits] + sample-rate index.
inline constexpr std::uint16_t kSampleRateTable[10] = {22050, 24000, 16000, 44100, 48000,
                                                       32000, 11025, 12000, 8000,  0};
inline constexpr std::uint16_t kSampleRateBase[4] = {6, 3, 0, 3};

inline constexpr std::uint16_t kVersionMpeg1 = 3;

// kbit/s for the version bits and a bit-rate index; 0 for free format and for index 15.
constexpr std::uint16_t BitRateFor(unsigned versionBits, unsigned bitRateIndex) {
  if (bitRateIndex >= 15) return 0;
  return kBitRateTable[versionBits == kVersionMpeg1 ? 0 : 1][bitRateIndex];
}

constexpr std::uint16_t SampleRateFor(unsigned versionBits, unsigned sampleRateIndex) {
  return kSampleRateTable[kSampleRateBase[versionBits & 3] + (sampleRateIndex & 3)];
}

using FrameLengthTable = std::array<std::array<std::array<std::int16_t, 16>, 4>, 4>;

// Frame length in bytes without the padding byte, by [version bits][sample-rate index][bit-rate
// index]: 144000 x kbit/s / rate for MPEG 1, 72000 x kbit/s / rate for MPEG 2 (MPEG 2.5 takes the
// MPEG 2 lengths). Combinations without a length (free format, index 15, the reserved rate and
// version) are 1, so a walk always moves on.
constexpr FrameLengthTable MakeFrameLengthTable() {
  FrameLengthTable table{};
  constexpr std::uint32_t kMpeg1Rates[3] = {44100, 48000, 32000};
  constexpr std::uint32_t kMpeg2Rates[3] = {22050, 24000, 16000};
  for (unsigned version = 0; version < 4; ++version) {
    for (unsigned rate = 0; rate < 4; ++rate) {
      for (unsigned index = 0; index < 16; ++index) {
        std::int16_t length = 1;
        if (version != 1 && rate != 3 && index != 0 && index != 15) {
          const bool mpeg1 = version == kVersionMpeg1;
          const std::uint32_t numerator = (mpeg1 ? 144000u : 72000u) * BitRateFor(version, index);
          length = static_cast<std::int16_t>(numerator /
                                             (mpeg1 ? kMpeg1Rates[rate] : kMpeg2Rates[rate]));
        }
        table[version][rate][index] = length;
      }
    }
  }
  return table;
}

inline constexpr FrameLengthTable frameLengthTable = MakeFrameLengthTable();

static_assert(frameLengthTable[3][0][9] == 417, "128 kbit/s at 44100 Hz");
static_assert(frameLengthTable[3][2][14] == 1440, "320 kbit/s at 32000 Hz");
static_assert(frameLengthTable[2][0][8] == 208, "64 kbit/s at 22050 Hz");
static_assert(frameLengthTable[0][1][8] == 192, "MPEG 2.5 takes the MPEG 2 lengths");
static_assert(frameLengthTable[1][0][9] == 1 && frameLengthTable[3][3][9] == 1);
