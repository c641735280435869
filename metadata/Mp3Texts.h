#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "metadata/LegacyEncoding.h"
#include "metadata/Mp3Info.h"

// Releases the six texts (null ones are skipped) and leaves their pointers null.
void FreeMp3Info(Mp3Info& info);

// Turns every text into UTF-8, the port's ANSI code page. Encoding 1 (and 2 from an ID3v2.4 tag):
// UTF-16 in the byte order of its byte-order mark (little-endian without one; the mark is
// dropped), an unpaired surrogate becomes "?". Every other encoding: kept when it is valid UTF-8,
// else read in the legacy code page (by default ISO-8859-1, see LegacyEncoding.h). The encoding
// fields keep the values that were read. UTF-16 texts are read up to their textBytes. A second
// call changes nothing.
void ConvertMp3Texts(Mp3Info& info, std::string_view legacyEncoding = kDefaultLegacyEncoding);

// Removes trailing spaces from title, artist and album; an emptied text stays an empty string.
void TrimMp3Texts(Mp3Info& info);

// Access to one text of an Mp3Info by its place.
char*& Mp3TextPointer(Mp3Info& info, Mp3Text which);
std::uint32_t& Mp3TextEncoding(Mp3Info& info, Mp3Text which);

// Replaces a text with a copy of `bytes` followed by `zeros` zero bytes. On an allocation failure
// the text stays null and false is returned.
bool StoreMp3Text(Mp3Info& info, Mp3Text which, std::uint32_t encoding,
                  std::span<const std::byte> bytes, std::size_t zeros);
