#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One MPEG audio frame header as found in a window of bytes.
struct MpegFrameInfo {
  std::uint16_t layer = 0;        // 4 - the layer bits: 1, 2, 3, or 4 for the reserved value
  std::uint16_t versionBits = 0;  // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1
  std::uint16_t bitRate = 0;      // kbit/s; 0 for free format and bit-rate index 15
  std::uint16_t sampleRate = 0;   // Hz
  std::uint16_t channels = 0;     // 1 for single channel, else 2
  std::uint16_t frameOffset = 0;  // of the first sync byte within the window
  std::uint16_t samplesPerFrame = 0;
  std::uint16_t headerWord = 0;  // the first two header bytes, big-endian
};

// Results of FindFrame.
inline constexpr int kFrameFound = 0;      // a Layer III frame, fully described
inline constexpr int kFrameNoSync = 1;     // no sync in the window
inline constexpr int kFrameNotLayer3 = 2;  // the first sync is not Layer III: layer, frameOffset

// Finds the first frame sync in `window` (at most 10,240 bytes are looked at) and describes it. A
// sync is tested at offset 0 always and at k > 0 only while k + 2 < length; header bytes past the
// window's end read as 0. `sampleRateIndex`, when given, receives the header's sample-rate index.
int FindFrame(std::span<const std::byte> window, MpegFrameInfo& info,
              std::uint16_t* sampleRateIndex = nullptr);
int FindFrame(const std::byte* window, std::size_t length, MpegFrameInfo& info);
