#pragma once

#include <cstddef>
#include <span>

#include "metadata/Mp3Info.h"

inline constexpr std::size_t kId3v1Size = 128;

// Parses the last 128 bytes of a file as an ID3v1 or ID3v1.1 tag. Returns kMp3Ok and fills title,
// artist, album, year and (ID3v1.1) track when they start with "TAG"; else kMp3NoTag, filling
// nothing.
int ParseId3v1(std::span<const std::byte, kId3v1Size> tag, Mp3Info& info);
