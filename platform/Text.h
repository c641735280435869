#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text rules of the port: texts that are not paths compare without regard to case by folding
// ASCII letters only; fixed-size areas hold whole UTF-8 sequences.
namespace text {

char FoldAscii(char c);
bool EqualsNoCase(std::string_view a, std::string_view b);
// <0, 0 or >0 like strcmp, with ASCII letters folded.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// `text` without the spaces, tabs and carriage returns at either end: a line or a value of the
// text files people may edit by hand.
std::string_view TrimBlanks(std::string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that does not end inside a UTF-8
// sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// Copies `source` into a fixed area of `size` bytes, NUL-terminated, truncated at a whole UTF-8
// sequence; the bytes after the terminator are left as they were.
void CopyToArea(char* area, std::size_t size, std::string_view source);
// Like CopyToArea, but a text of exactly `size` bytes fills the area without a terminator.
void CopyToAreaUnterminated(char* area, std::size_t size, std::string_view source);

// The text of a fixed area: up to the first NUL or the end of the area.
std::string_view AreaText(const char* area, std::size_t size);

template <std::size_t N>
std::string_view AreaText(const char (&area)[N]) {
  return AreaText(area, N);
}
template <std::size_t N>
void CopyToArea(char (&area)[N], std::string_view source) {
  CopyToArea(area, N, source);
}

// The length of the well-formed UTF-8 sequence at `at` (1 for ASCII), or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
bool IsValidUtf8(std::string_view text);
// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t code);
// The number of characters of a UTF-8 text (bytes that do not continue a sequence).
std::size_t CountUtf8Characters(std::string_view text);
// ISO-8859-1 bytes to UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace text
