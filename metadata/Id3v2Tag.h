#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "metadata/Mp3Info.h"

inline constexpr std::size_t kId3v2HeaderSize = 10;
// ID3v2.4: a copy of the header ("3DI") follows the tag.
inline constexpr std::uint8_t kId3v2FlagFooter = 0x10;

// The 10-byte header at the start of a file with an ID3v2 tag.
struct Id3v2Header {
  std::uint8_t majorVersion = 0;
  std::uint8_t revision = 0;
  std::uint8_t flags = 0;
  std::uint32_t size = 0;        // synchsafe; the tag bytes that follow the header
  bool sizeIsSynchsafe = false;  // every size byte below 0x80
};

// Decodes the first bytes of a file. Returns kMp3Ok for a tag this reader parses (versions 2, 3
// and 4 with defined flags; version 4 with a synchsafe size), else kMp3TagTooShort, kMp3NoTag,
// kMp3TagVersion or kMp3TagFlags; the fields are filled whenever "ID3" is there.
int DecodeId3v2Header(std::span<const std::byte> start, Id3v2Header& header);

// Fills the texts of `info` from the frames of an accepted tag (the bytes after the header; for
// version 4 without its footer).
void ParseId3v2Frames(std::span<const std::byte> tag, const Id3v2Header& header, Mp3Info& info);
