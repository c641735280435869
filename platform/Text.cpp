/*
 * ASCII-only case folding and comparison, blank trimming, and UTF-8 helpers that check, build,
 * count and cut byte sequences. Utf8Prefix is the one cutting rule: both area copies first stop
 * the source at its first NUL, then cut it with Utf8Prefix, so a fixed area never ends in half a
 * character. Utf8SequenceLength is the one decoding check, which IsValidUtf8 walks across a text,
 * and AppendUtf8 is the encoder under Latin1ToUtf8.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace text {

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes are compared as unsigned after folding, so a byte of 0x80 or more sorts after every ASCII
// letter; when one text is a prefix of the other, the shorter sorts first, as "ab" before "abc".
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
    const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // A text of blanks only, or an empty one, gives an empty view; a newline is not a blank here.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Step back over continuation bytes to the lead byte of the sequence the cut falls in.
  std::size_t lead = end;
  // text[end] is the first byte left out; if it continues a sequence, that sequence is dropped
  // whole. For "aé" (61 C3 A9) and maxBytes 2, text[2] is A9, lead stops at the C3 at 1, and the
  // result is "a". The walk goes at most four bytes back.
  while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && end - lead < 4)
    --lead;
  if (lead != end) end = lead;
  return text.substr(0, end);
}

void CopyToArea(char* area, std::size_t size, std::string_view source) {
  if (size == 0) return;
  // At most size - 1 bytes are kept, leaving room for the terminator: with size 3 and "aé", two
  // bytes would split the é, so only "a" and a NUL are written.
  const std::string_view kept =
      Utf8Prefix(source.substr(0, std::min(source.find('\0'), source.size())), size - 1);
  // An empty view may carry a null pointer, which memcpy must never see.
  if (!kept.empty()) std::memcpy(area, kept.data(), kept.size());
  area[kept.size()] = '\0';
}

void CopyToAreaUnterminated(char* area, std::size_t size, std::string_view source) {
  const std::string_view whole = source.substr(0, std::min(source.find('\0'), source.size()));
  const std::string_view kept = Utf8Prefix(whole, size);
  if (!kept.empty()) std::memcpy(area, kept.data(), kept.size());
  if (kept.size() < size) area[kept.size()] = '\0';
}

std::string_view AreaText(const char* area, std::size_t size) {
  // memchr looks only within size bytes, so an area without a NUL is read to its end and no
  // further.
  const void* nul = std::memchr(area, 0, size);
  return {area, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - area) : size};
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t min = 0;
  std::uint32_t code = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = c & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // Each continuation byte adds six bits: for C3 A9 the lead gives 0x03, then (0x03 << 6) | 0x29 =
  // 0xE9, above the two-byte minimum 0x80, so the length is 2.
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    // Stops at the first byte that starts no well-formed sequence; an empty text counts as valid.
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::size_t CountUtf8Characters(std::string_view text) {
  // Counts each byte that does not continue a sequence, so in broken text every stray lead byte
  // counts as one character.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Each byte becomes one or two UTF-8 bytes, hence the reserve; the cast through unsigned char
// makes 0xE9 into U+00E9 rather than a negative value.
std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() * 2);
  for (const char c : latin1) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace text
