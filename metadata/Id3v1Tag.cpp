/*
 * Reads a fixed 128-byte ID3v1 tag into the texts of an Mp3Info through StoreMp3Text, either
 * straight into the caller's Mp3Info or, through a scratch Mp3Info, only into texts the caller
 * still lacks. Blocks move between the two by pointer swap, so freeing the scratch copy releases
 * whatever was displaced.
 */
#include "metadata/Id3v1Tag.h"

#include <cstring>
#include <string>
#include <utility>

#include "metadata/Mp3Texts.h"

int ParseId3v1(std::span<const std::byte, kId3v1Size> tag, Mp3Info& info) {
  if (std::memcmp(tag.data(), "TAG", 3) != 0) return kMp3NoTag;
  // Each area is copied whole with one zero after it; trailing spaces stay until TrimMp3Texts.
  StoreMp3Text(info, Mp3Text::kTitle, 0, tag.subspan(3, 30), 1);
  StoreMp3Text(info, Mp3Text::kArtist, 0, tag.subspan(33, 30), 1);
  StoreMp3Text(info, Mp3Text::kAlbum, 0, tag.subspan(63, 30), 1);
  // The comment area (bytes 97 to 124) is not stored.
  StoreMp3Text(info, Mp3Text::kYear, 0, tag.subspan(93, 4), 1);
  // ID3v1.1: a zero before a non-zero last comment byte makes that byte the track number.
  const unsigned marker = std::to_integer<unsigned>(tag[125]);
  const unsigned track = std::to_integer<unsigned>(tag[126]);
  // A tag whose byte 126 is 7 and byte 125 is zero stores the text "7"; a non-zero byte 125 means
  // those bytes belong to the comment.
  if (marker == 0 && track != 0) {
    const std::string digits = std::to_string(track);
    StoreMp3Text(info, Mp3Text::kTrack, 0, std::as_bytes(std::span(digits.data(), digits.size())),
                 1);
  }
  return kMp3Ok;
}

int FillFromId3v1(std::span<const std::byte, kId3v1Size> tag, Mp3Info& info) {
  Mp3Info old;
  const int result = ParseId3v1(tag, old);
  for (const Mp3Text which :
       {Mp3Text::kTitle, Mp3Text::kArtist, Mp3Text::kAlbum, Mp3Text::kYear, Mp3Text::kTrack}) {
    const auto index = static_cast<std::size_t>(which);
    char*& text = Mp3TextPointer(info, which);
    char*& fill = Mp3TextPointer(old, which);
    // Taken only when the tag holds the field and `info` has no text or an empty one.
    if (fill == nullptr || (text != nullptr && info.textBytes[index] != 0)) continue;
    // After the swap `old` owns the displaced null or empty block, which the FreeMp3Info below
    // releases.
    std::swap(text, fill);
    std::swap(info.textBytes[index], old.textBytes[index]);
    Mp3TextEncoding(info, which) = 0;
  }
  FreeMp3Info(old);
  return result;
}
