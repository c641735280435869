#include "metadata/FrameWalk.h"

#include <cstring>

#include "metadata/MpegTables.h"
#include "metadata/SequentialReader.h"
#include "platform/ByteReader.h"

namespace {

// Large enough that a refill happens once every many frames.
constexpr std::size_t kBufferSize = 256 * 1024;

}  // namespace

bool CountFramesByWalk(const platform::File& file, std::uint64_t fileSize, const FrameWalkKey& key,
                       std::uint32_t& frames) {
  frames = 0;
  SequentialReader reader(file, fileSize, kBufferSize);
  if (!reader.HasBuffer()) return false;
  const auto high = static_cast<unsigned char>(key.headerWord >> 8);
  const auto low = static_cast<unsigned char>(key.headerWord & 0xFF);
  const auto& lengths = frameLengthTable[key.versionBits & 3][key.sampleRateIndex & 3];

  std::uint64_t position = 0;
  for (;;) {
    const std::span<const std::byte> window = reader.View(position, kWalkWindow);
    const std::size_t n = window.size();
    if (n < kWalkMinWindow) break;
    const auto* bytes = reinterpret_cast<const unsigned char*>(window.data());
    // Header words start at 0 .. n - 3, so the byte after each one is inside the window.
    const unsigned char* last = bytes + (n - 3);
    // Usually the previous frame's length lands right on the next header.
    const unsigned char* found = bytes[0] == high && bytes[1] == low ? bytes : nullptr;
    for (const unsigned char* from = bytes; found == nullptr && from <= last;) {
      const auto* hit = static_cast<const unsigned char*>(
          std::memchr(from, high, static_cast<std::size_t>(last - from) + 1));
      if (hit == nullptr) break;
      if (hit[1] == low) found = hit;
      from = hit + 1;
    }
    if (found == nullptr) {
      position += n - 2;  // the last two bytes are looked at again
      continue;
    }
    ++frames;
    const unsigned third = found[2];
    position +=
        static_cast<std::uint64_t>(found - bytes) + lengths[third >> 4] + ((third >> 1) & 1);
  }
  return true;
}

std::optional<std::uint32_t> FindXingFrameCount(std::span<const std::byte> start) {
  for (std::size_t i = 0; i + 12 < start.size(); ++i) {
    if (std::memcmp(start.data() + i, "Xing", 4) != 0) continue;
    return platform::ByteReader(start.subspan(i + 8)).ReadBigEndian(4);  // after the flags
  }
  return std::nullopt;
}
