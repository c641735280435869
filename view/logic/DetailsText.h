#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/LegacyEncoding.h"
#include "metadata/Mp3Info.h"
#include "store/SongRecord.h"

// The details of one song: its name for the header and the labelled lines of the details panel.

// True for valid UTF-8 without control characters (C0, DEL and C1); `lineBreaks` lets "\n" and
// "\r" through (lyrics). Texts that are not plain are left out of the details.
bool IsPlain(std::string_view text, bool lineBreaks = false);

// The header's song name: the title, else the device name, else the Track cell's text.
std::string SongNameText(const SongRecord& record, std::string_view trackCellText);

// The details of a song whose MP3 was read (texts already converted and trimmed).
std::string FullDetailsText(const SongRecord& record, const Mp3Info& info, std::uint64_t fileSize);
// The details of a song whose MP3 could not be read.
std::string ShortDetailsText(const SongRecord& record, std::uint64_t fileSize);

// Reads the song's MP3 file and gives the full text, or the short one when the file cannot be
// read; tag texts that are not UTF-8 are read in the user's legacy code page. Nothing read from
// the file is kept. Missing files, folders and pipes give the short text at once.
std::string ReadDetailsText(const SongRecord& record,
                            std::string_view legacyEncoding = kDefaultLegacyEncoding);
