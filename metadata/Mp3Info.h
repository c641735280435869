#pragma once

#include <cstddef>
#include <cstdint>

// Result codes of ReadMp3Info. Codes 0 to 4 all mean that the audio stream is usable.
// an ID3v2 tag was accepted (at the start, or an ID3v2.4 tag at the end), or an ID3v1 tag was found
inline constexpr int kMp3Ok = 0;
inline constexpr int kMp3TagTooShort = 1;  // fewer than 10 bytes at the start, no ID3v1 tag
inline constexpr int kMp3NoTag = 2;        // neither an acceptable ID3v2 tag nor an ID3v1 tag
// "ID3" of a major version other than 2, 3 or 4, or of version 4 with a size that is not synchsafe
inline constexpr int kMp3TagVersion = 3;
inline constexpr int kMp3TagFlags = 4;    // "ID3" with undefined header flags
inline constexpr int kMp3BadStream = 5;   // no usable MPEG Layer III frame
inline constexpr int kMp3CannotOpen = 6;  // the file cannot be opened for reading
inline constexpr int kMp3NoMemory = 7;    // a working buffer was not available

// The name of a result code ("kMp3Ok", ...), or "unknown".
const char* Mp3ResultName(int result);

// The texts of an Mp3Info, in the order of its fields.
enum class Mp3Text { kTitle, kArtist, kAlbum, kTrack, kYear, kLyrics };
inline constexpr std::size_t kMp3TextCount = 6;

// What ReadMp3Info learns about a file. Every text is a heap block owned by the Mp3Info, released
// by FreeMp3Info (or by a ScopedMp3Info). Encodings: 0 ISO-8859-1, 1 UTF-16 with byte-order mark,
// and in ID3v2.4 also 2 UTF-16 big-endian and 3 UTF-8, as read from the tag; texts are UTF-8 only
// after ConvertMp3Texts.
struct Mp3Info {
  std::uint32_t titleEncoding = 0;
  char* title = nullptr;
  std::uint32_t artistEncoding = 0;
  char* artist = nullptr;
  std::uint32_t albumEncoding = 0;
  char* album = nullptr;
  std::uint32_t trackEncoding = 0;
  char* track = nullptr;  // as the tag holds it, e.g. "3" or "3/12"
  std::uint32_t yearEncoding = 0;
  char* year = nullptr;
  std::uint32_t lyricsEncoding = 0;
  char* lyrics = nullptr;
  std::uint16_t bitRate = 0;     // kbit/s
  std::uint16_t sampleRate = 0;  // Hz
  std::uint16_t channels = 0;    // 1 or 2
  std::uint32_t durationSeconds = 0;
  // The bytes of each text before its terminating zeros, in the order of Mp3Text. A text may hold
  // zero bytes of its own (UTF-16), so the conversions go by these counts and never past a buffer.
  std::uint32_t textBytes[kMp3TextCount] = {};
  // Set by ConvertMp3Texts: the encodings keep the values read, so this is what tells that the
  // texts are UTF-8 already and must not be converted again.
  bool textsConverted = false;
  // Which tags the texts came from: the major version of the ID3v2 tag that was accepted (2, 3 or
  // 4; 0 for none), whether that was an ID3v2.4 tag appended at the end of the file, and whether
  // an ID3v1 tag was read (alone, or filling in behind ID3v2.4).
  std::uint8_t id3v2Major = 0;
  bool id3v2Appended = false;
  bool id3v1Read = false;
};
