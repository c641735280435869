#pragma once

#include <cstdint>
#include <string>

#include "store/SongRecord.h"

// The texts a song row and the details header show, from the record alone. Every text field is
// read within its area, so a record without terminators gives cut texts, never a read past it.

// The Track column: " Artist - Title", " Artist" or " Title"; the fallback name (no leading blank)
// when the song has neither.
std::string TrackText(const SongRecord& record);
// The name of the song's file: from `sourcePath` (after its last "/", before its last "."), or when
// that is empty from `deviceFileName` (after its last "/", without ".mp3" and a leading "MP3-").
std::string FallbackName(const SongRecord& record);
// The Location column and the details header: "Console" for card ID "0", else the card's label.
std::string LocationText(const SongRecord& record);
// The part of `deviceFileName` after its last "/", without a final ".mp3".
std::string DeviceName(const SongRecord& record);

// Images of the status picture strip.
inline constexpr int kImagePendingCopy = 0;  // circular arrow
inline constexpr int kImageOnHandheld = 1;   // check mark
inline constexpr int kImageCross = 2;
inline constexpr int kImageQuestion = 3;
inline constexpr int kImagePadlock = 4;
inline constexpr int kImageWasteBin = 5;  // never given to a row

// The status picture of a `syncState`; a state the sync component never writes gets the question
// mark, the picture that says "not known".
int StatusImageForState(std::uint32_t syncState);
