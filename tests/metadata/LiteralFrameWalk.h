#pragma once

#include <cstdint>

#include "metadata/FrameWalk.h"
#include "platform/File.h"

// The frame walk done word for word: seek, read up to 4,096 bytes, look for the header word, jump
// by the frame length. It reads each frame's surroundings again, so it is slow; the tests, the
// benchmark and the fuzz target hold the one-pass walk to its count.
std::uint32_t CountFramesLiterally(platform::File& file, const FrameWalkKey& key);
