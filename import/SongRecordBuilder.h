#pragma once

#include <string>
#include <string_view>

#include "import/ImportLocation.h"
#include "metadata/Mp3Info.h"
#include "store/SongRecord.h"

// The record of a new song, before its copy exists: the wanted position 0 (the top), the new
// flag, the play time cut to its low 16 bits (a 20-hour song, 72,000 s, is stored as 6464), the
// Location, the file name as the file system spells it, the tag texts (at most 128 bytes each; a
// text of 128 bytes or more fills its area without a terminator) and the source path.
// `info` holds texts that were converted and trimmed already.
SongRecord BuildSongRecord(const Mp3Info& info, const ImportLocation& location,
                           std::string_view sourcePath, std::string_view fileName);

// The track text of the row a new song gets at once: " " + artist + " - " + title as far as they
// are present; when the last of them that is present (the title, else the artist) is empty, the
// base name instead. So a title of spaces, trimmed to nothing, shows the base name even with an
// artist (a later full refill of the list shows " " + artist).
std::string NewRowTrackText(const Mp3Info& info, std::string_view baseName);
