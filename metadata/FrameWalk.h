#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/File.h"

// What the frame walk matches: the reference frame's first two header bytes, and what its frame
// lengths are looked up with.
struct FrameWalkKey {
  std::uint16_t headerWord = 0;
  std::uint16_t versionBits = 0;
  std::uint16_t sampleRateIndex = 0;
};

// The walk looks at 4,096 bytes from each position and stops where fewer than 64 are left.
inline constexpr std::size_t kWalkWindow = 4096;
inline constexpr std::size_t kWalkMinWindow = 64;

// Counts the frames of `file` (of `fileSize` bytes) as the frame walk does: from offset 0, find the
// first header word in the 4,096 bytes at the position (up to the third-last byte), count it and
// jump over the frame by its table length; without one, move on by all but the last two bytes. The
// same count as re-reading 4,096 bytes at every frame, from one sequential pass over the file.
// Returns false when no buffer was available.
bool CountFramesByWalk(const platform::File& file, std::uint64_t fileSize, const FrameWalkKey& key,
                       std::uint32_t& frames);

// The frame count of a "Xing" header in the first bytes of a file: the big-endian word 8 bytes
// after the first "Xing" found at an offset below size - 12.
std::optional<std::uint32_t> FindXingFrameCount(std::span<const std::byte> start);
