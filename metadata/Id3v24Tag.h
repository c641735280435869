#pragma once

#include <cstdint>
#include <span>

#include "metadata/Mp3Info.h"

// Fills the texts of `info` from an ID3v2.4 tag: `tag` is the bytes after the header, `headerFlags`
// the header's flag byte. Frames: TIT2, TPE1, TALB, TRCK, TDRC (its first four characters; TYER
// only when there is no TDRC) and the first USLT.
//
// A text frame's values (separated by zeros) are joined with "/". Encodings 1 and 2 are stored as
// UTF-16 little-endian behind a byte-order mark, so that one conversion serves both; the encoding
// fields keep the byte the frame declared. Compressed and encrypted frames are skipped.
void ParseId3v24Frames(std::span<const std::byte> tag, std::uint8_t headerFlags, Mp3Info& info);
