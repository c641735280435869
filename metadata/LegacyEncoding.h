#pragma once

#include <span>
#include <string>
#include <string_view>

// The code page that tag texts which are not UTF-8 are read in: ID3v1 texts and ID3v2 texts that
// declare ISO-8859-1 (or, wrongly, UTF-8), which older taggers filled with the PC's own code page.
// A user picks one from a short list; the default keeps the ISO-8859-1 reading.
struct LegacyEncoding {
  std::string_view name;   // as the conversion knows it, and as the setting stores it
  std::string_view label;  // what a person picks from
};

inline constexpr std::string_view kDefaultLegacyEncoding = "ISO-8859-1";

// The choices, the default first.
std::span<const LegacyEncoding> LegacyEncodings();

// The list's own spelling of `name` (compared without regard to case), or empty when the list
// does not hold it.
std::string_view FindLegacyEncoding(std::string_view name);

// `bytes` read in the code page `name` (one of the list; anything else reads as the default), as
// UTF-8. A byte sequence the code page does not define becomes "?".
std::string LegacyToUtf8(std::string_view bytes, std::string_view name);
