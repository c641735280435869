/*
 * Finds the first MPEG audio frame sync in a byte window and decodes the four header bytes behind
 * it into an MpegFrameInfo. FindSync tests offset 0 through the BitReader, then scans for 0xFF
 * bytes and checks the three high bits of the byte after. FindFrame rewinds the same reader to
 * that sync and reads the header fields in their order.
 */
#include "metadata/MpegFrame.h"

#include <algorithm>
#include <cstring>

#include "metadata/BitReader.h"
#include "metadata/MpegTables.h"

namespace {

bool IsSyncAt(std::span<const std::byte> window, std::size_t k) {
  return std::to_integer<unsigned>(window[k]) == 0xFF &&
         (std::to_integer<unsigned>(window[k + 1]) & 0xE0) == 0xE0;
}

// The first sync position, or -1: offset 0 is always tested (bits past the end read as 0), later
// offsets only while k + 2 < length.
long FindSync(std::span<const std::byte> window, BitReader& bits) {
  bits.Reset();
  if (bits.Read(11) == 0x7FF) return 0;
  const std::size_t length = window.size();
  std::size_t k = 1;
  while (k + 2 < length) {
    // Searching only length - 2 - k bytes keeps k below length - 2, so IsSyncAt's read of window[k
    // + 1] stays inside the window.
    const void* found = std::memchr(window.data() + k, 0xFF, length - 2 - k);
    if (found == nullptr) return -1;
    k = static_cast<std::size_t>(static_cast<const std::byte*>(found) - window.data());
    if (IsSyncAt(window, k)) return static_cast<long>(k);
    ++k;
  }
  return -1;
}

}  // namespace

int FindFrame(std::span<const std::byte> window, MpegFrameInfo& info,
              std::uint16_t* sampleRateIndex) {
  // The cap also keeps every sync offset within the 16-bit frameOffset.
  window = window.first(std::min(window.size(), BitReader::kMaxWindow));
  BitReader bits(window);
  const long sync = FindSync(window, bits);
  if (sync < 0) return kFrameNoSync;

  info = MpegFrameInfo{};
  info.frameOffset = static_cast<std::uint16_t>(sync);
  bits.Reset(static_cast<std::uint16_t>(sync));
  bits.Read(11);
  const unsigned version = bits.Read(2);
  const unsigned layerBits = bits.Read(2);
  const unsigned protection = bits.Read(1);
  const unsigned bitRateIndex = bits.Read(4);
  const unsigned rateIndex = bits.Read(2);
  bits.Read(1);  // padding
  bits.Read(1);  // private
  const unsigned channelMode = bits.Read(2);
  bits.Read(2);  // mode extension
  bits.Read(2);  // copyright, original
  bits.Read(2);  // emphasis

  info.layer = static_cast<std::uint16_t>(4 - layerBits);
  // On this result only layer and frameOffset are set; every other field stays zero from the reset
  // above.
  if (layerBits != 1) return kFrameNotLayer3;

  info.versionBits = static_cast<std::uint16_t>(version);
  info.bitRate = BitRateFor(version, bitRateIndex);
  info.sampleRate = SampleRateFor(version, rateIndex);
  info.channels = channelMode == 3 ? 1 : 2;
  const unsigned granules = version == kVersionMpeg1 ? 2 : 1;
  // MPEG 1 stereo gives 576 x 2 x 2 = 2304. The channel factor cancels where RefineFrameCount
  // divides by sample rate times channels.
  info.samplesPerFrame = static_cast<std::uint16_t>(576 * granules * info.channels);
  // For MPEG 1 Layer III without CRC (version 3, layer bits 1, protection 1) this is 0xFFFB.
  info.headerWord =
      static_cast<std::uint16_t>(0xFFE0 | (version << 3) | (layerBits << 1) | protection);
  if (sampleRateIndex != nullptr) *sampleRateIndex = static_cast<std::uint16_t>(rateIndex);
  return kFrameFound;
}

int FindFrame(const std::byte* window, std::size_t length, MpegFrameInfo& info) {
  if (window == nullptr) length = 0;
  return FindFrame(std::span<const std::byte>(window, length), info);
}
