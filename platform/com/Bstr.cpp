/*
 * Converts between UTF-16 host strings and UTF-8, joining or splitting surrogate pairs for
 * characters above U+FFFF and replacing what cannot convert rather than failing.
 */
#include "platform/com/Bstr.h"

#include "platform/Text.h"

namespace com {

std::string BstrToAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // A high and a low surrogate form one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
      // 0x200 = 0x1F600.
      const char32_t code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                            (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ::text::AppendUtf8(out, code);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      out += '?';
    } else {
      ::text::AppendUtf8(out, unit);
    }
  }
  return out;
}

Bstr AnsiToBstr(std::string_view text) {
  Bstr out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = ::text::Utf8SequenceLength(text, i);
    if (length == 0) {
      // One U+FFFD per bad byte, and decoding resumes at the very next byte.
      out += u'\xFFFD';
      ++i;
      continue;
    }
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    char32_t code = 0;
    if (length == 1) code = byte(0);
    if (length == 2) code = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if (length == 3) code = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    if (length == 4)
      code = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
             (byte(3) & 0x3F);
    // Above U+FFFF the value, less 0x10000, is split into a high and a low surrogate of ten bits
    // each.
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += length;
  }
  return out;
}

}  // namespace com
