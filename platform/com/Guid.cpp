/*
 * Converts identifiers between GUID fields and their 38-character braced text form.
 */
#include "platform/com/Guid.h"

#include <cstdio>

namespace com {

namespace {

// -1 marks a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `at`; false when one is missing or not hex.
bool ReadHex(std::string_view text, std::size_t at, int digits, std::uint32_t& out) {
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = HexDigit(text[at + i]);
    if (digit < 0) return false;
    // Each digit shifts in four bits, so eight digits fill the 32 bits exactly.
    out = (out << 4) | static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace

std::optional<GUID> ParseGuid(std::string_view text) {
  // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-')
    return std::nullopt;
  GUID guid;
  std::uint32_t value = 0;
  // Positions count from the opening brace: for "{00020400-0000-0000-C000-000000000046}", digits 1
  // to 8 give data1 0x00020400, 10 to 13 give data2 and 15 to 18 give data3.
  if (!ReadHex(text, 1, 8, value)) return std::nullopt;
  guid.data1 = value;
  if (!ReadHex(text, 10, 4, value)) return std::nullopt;
  guid.data2 = static_cast<std::uint16_t>(value);
  if (!ReadHex(text, 15, 4, value)) return std::nullopt;
  guid.data3 = static_cast<std::uint16_t>(value);
  // These are the eight data4 bytes: two from the fourth group, after the dash at index 19, and
  // six from the last group, after the dash at index 24.
  static constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kByteAt[i], 2, value)) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(value);
  }
  return guid;
}

std::string FormatGuid(const GUID& guid) {
  // The buffer holds 38 characters plus the terminating null.
  char buffer[39];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.data1), guid.data2, guid.data3, guid.data4[0],
                guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                guid.data4[6], guid.data4[7]);
  return buffer;
}

}  // namespace com
