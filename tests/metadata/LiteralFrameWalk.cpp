/*
 * Counts frames by reading a window at each position, matching the key's two-byte header word and
 * jumping by the tabled length plus the padding bit; a failed seek or read, or a short window,
 * ends the count.
 */
#include "tests/metadata/LiteralFrameWalk.h"

#include <cstddef>
#include <vector>

#include "metadata/MpegTables.h"

std::uint32_t CountFramesLiterally(platform::File& file, const FrameWalkKey& key) {
  std::vector<std::byte> buffer(kWalkWindow);
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
  std::uint64_t position = 0;
  std::uint32_t frames = 0;
  for (;;) {
    if (file.Seek(position) != 0) break;
    std::size_t n = 0;
    if (file.Read(buffer, n) != 0 || n < kWalkMinWindow) break;
    bool found = false;
    for (std::size_t i = 0; i + 3 <= n; ++i) {
      if (bytes[i] != (key.headerWord >> 8) || bytes[i + 1] != (key.headerWord & 0xFF)) continue;
      ++frames;
      const unsigned third = bytes[i + 2];
      position += i + frameLengthTable[key.versionBits & 3][key.sampleRateIndex & 3][third >> 4] +
                  ((third >> 1) & 1);
      found = true;
      break;
    }
    // With no match, the next window overlaps the last two bytes, so a header split across windows
    // is still found.
    if (!found) position += n - 2;
  }
  return frames;
}
