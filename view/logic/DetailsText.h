#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/Mp3Info.h"
#include "store/SongRecord.h"

// The details of one song: its name for the header and the labelled lines of the details panel.

// True when no byte is 128 or above; texts that are not plain are left out of the details.
bool IsPlain(std::string_view text);

// The header's song name: the title, else the device name, else the Track cell's text.
std::string SongNameText(const SongRecord& record, std::string_view trackCellText);

// The details of a song whose MP3 was read (texts already converted and trimmed).
std::string FullDetailsText(const SongRecord& record, const Mp3Info& info, std::uint64_t fileSize);
// The details of a song whose MP3 could not be read.
std::string ShortDetailsText(const SongRecord& record, std::uint64_t fileSize);

// Reads the song's MP3 file and gives the full text, or the short one when the file cannot be
// read. Nothing read from the file is kept. Missing files, folders and pipes give the short text
// at once.
std::string ReadDetailsText(const SongRecord& record);
