/*
 * Owns the text fields of an Mp3Info: it maps each Mp3Text to its pointer and encoding, stores
 * texts as malloc blocks with a byte count and trailing zeros, frees them, converts them to UTF-8
 * and trims spaces. Within this file StoreMp3Text is the only place that allocates;
 * ConvertMp3Texts builds new texts and puts them back through ReplaceText.
 */
#include "metadata/Mp3Texts.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace {

constexpr Mp3Text kAllTexts[] = {Mp3Text::kTitle, Mp3Text::kArtist, Mp3Text::kAlbum,
                                 Mp3Text::kTrack, Mp3Text::kYear,   Mp3Text::kLyrics};

// UTF-16 up to its first zero unit; an odd trailing byte is ignored.
std::string Utf16ToUtf8(const unsigned char* bytes, std::size_t count) {
  // An odd count drops its last byte: 7 bytes make 3 units.
  const std::size_t units = count / 2;
  std::size_t at = 0;
  bool bigEndian = false;
  // FE FF means big-endian and FF FE little-endian; either mark is skipped, and without a mark the
  // bytes read as little-endian.
  if (units > 0 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    bigEndian = true;
    at = 1;
  } else if (units > 0 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    at = 1;
  }
  auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const std::uint32_t first = bytes[2 * i];
    const std::uint32_t second = bytes[2 * i + 1];
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  std::string out;
  for (; at < units; ++at) {
    const std::uint32_t unit = unitAt(at);
    if (unit == 0) break;
    // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < units) {
      const std::uint32_t low = unitAt(at + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++at;
        continue;
      }
    }
    // A surrogate that is not part of a pair cannot be encoded, so it becomes "?".
    if (unit >= 0xD800 && unit <= 0xDFFF)
      out += '?';
    else
      text::AppendUtf8(out, unit);
  }
  return out;
}

void ReplaceText(Mp3Info& info, Mp3Text which, const std::string& text) {
  const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
  // The encoding stays the value read, since textsConverted is what marks the texts as converted.
  if (!StoreMp3Text(info, which, Mp3TextEncoding(info, which), bytes, 2)) {
    // No memory for the converted text: an empty text is still valid UTF-8.
    Mp3TextPointer(info, which)[0] = '\0';
    info.textBytes[static_cast<std::size_t>(which)] = 0;
  }
}

}  // namespace

char*& Mp3TextPointer(Mp3Info& info, Mp3Text which) {
  switch (which) {
    case Mp3Text::kTitle:
      return info.title;
    case Mp3Text::kArtist:
      return info.artist;
    case Mp3Text::kAlbum:
      return info.album;
    case Mp3Text::kTrack:
      return info.track;
    case Mp3Text::kYear:
      return info.year;
    case Mp3Text::kLyrics:
      break;
  }
  // Reached for kLyrics, and also for any value outside the enumeration.
  return info.lyrics;
}

std::uint32_t& Mp3TextEncoding(Mp3Info& info, Mp3Text which) {
  switch (which) {
    case Mp3Text::kTitle:
      return info.titleEncoding;
    case Mp3Text::kArtist:
      return info.artistEncoding;
    case Mp3Text::kAlbum:
      return info.albumEncoding;
    case Mp3Text::kTrack:
      return info.trackEncoding;
    case Mp3Text::kYear:
      return info.yearEncoding;
    case Mp3Text::kLyrics:
      break;
  }
  return info.lyricsEncoding;
}

bool StoreMp3Text(Mp3Info& info, Mp3Text which, std::uint32_t encoding,
                  std::span<const std::byte> bytes, std::size_t zeros) {
  // Each block holds the bytes followed by `zeros` zero bytes, so even an empty text gets a block;
  // with 2 zeros a UTF-16 text ends on a whole zero unit.
  auto* block = static_cast<char*>(std::malloc(bytes.size() + zeros));
  if (block == nullptr) return false;
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  std::memset(block + bytes.size(), 0, zeros);
  char*& text = Mp3TextPointer(info, which);
  // The old block is freed only after the new one exists, so an allocation failure leaves the
  // previous text unchanged.
  std::free(text);
  text = block;
  Mp3TextEncoding(info, which) = encoding;
  // The count leaves out the trailing zeros.
  info.textBytes[static_cast<std::size_t>(which)] = static_cast<std::uint32_t>(bytes.size());
  return true;
}

// Only the texts and their counts are reset; encodings, the audio fields and the flags stay.
void FreeMp3Info(Mp3Info& info) {
  for (Mp3Text which : kAllTexts) {
    char*& text = Mp3TextPointer(info, which);
    std::free(text);
    text = nullptr;
    info.textBytes[static_cast<std::size_t>(which)] = 0;
  }
}

void ConvertMp3Texts(Mp3Info& info, std::string_view legacyEncoding) {
  if (info.textsConverted) return;
  // Set before the loop, so a second call does nothing even if the first one could not allocate.
  info.textsConverted = true;
  for (Mp3Text which : kAllTexts) {
    const char* text = Mp3TextPointer(info, which);
    if (text == nullptr) continue;
    const std::uint32_t encoding = Mp3TextEncoding(info, which);
    // Encoding 2 is UTF-16 only in ID3v2.4; earlier tags that hold it keep the single-byte rule.
    if (encoding == 1 || (encoding == 2 && info.id3v2Major == 4)) {
      const std::size_t count = info.textBytes[static_cast<std::size_t>(which)];
      ReplaceText(info, which, Utf16ToUtf8(reinterpret_cast<const unsigned char*>(text), count));
      continue;
    }
    // Many taggers write UTF-8 where ISO-8859-1 belongs; such texts are kept as they are.
    const std::string_view bytes(text);
    // Plain ASCII is valid UTF-8, so it is kept as it is.
    if (!text::IsValidUtf8(bytes)) ReplaceText(info, which, LegacyToUtf8(bytes, legacyEncoding));
  }
}

void TrimMp3Texts(Mp3Info& info) {
  // Only title, artist and album are trimmed.
  for (Mp3Text which : {Mp3Text::kTitle, Mp3Text::kArtist, Mp3Text::kAlbum}) {
    char* text = Mp3TextPointer(info, which);
    if (text == nullptr) continue;
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ') --length;
    text[length] = '\0';
    std::uint32_t& bytes = info.textBytes[static_cast<std::size_t>(which)];
    // The count only ever goes down: an ID3v1 title "Song" stored from its 30-byte area has
    // textBytes 30, and after this it is 4.
    if (length < bytes) bytes = static_cast<std::uint32_t>(length);
  }
}
