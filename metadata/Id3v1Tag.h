#pragma once

#include <cstddef>
#include <span>

#include "metadata/Mp3Info.h"

inline constexpr std::size_t kId3v1Size = 128;

// Parses the last 128 bytes of a file as an ID3v1 or ID3v1.1 tag. Returns kMp3Ok and fills title,
// artist, album, year and (ID3v1.1) track when they start with "TAG"; else kMp3NoTag, filling
// nothing.
int ParseId3v1(std::span<const std::byte, kId3v1Size> tag, Mp3Info& info);

// Behind an ID3v2.4 tag: the fields of an ID3v1 tag fill in only the texts that `info` lacks (null
// or empty). Returns kMp3Ok when the bytes start with "TAG", else kMp3NoTag, filling nothing.
int FillFromId3v1(std::span<const std::byte, kId3v1Size> tag, Mp3Info& info);
