#include "metadata/LegacyEncoding.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <iterator>

#include "platform/Text.h"

namespace {

constexpr LegacyEncoding kEncodings[] = {
    {kDefaultLegacyEncoding, "Western European (ISO-8859-1)"},
    {"CP1252", "Western European (Windows-1252)"},
    {"ISO-8859-2", "Central European (ISO-8859-2)"},
    {"CP1250", "Central European (Windows-1250)"},
    {"CP1251", "Cyrillic (Windows-1251)"},
    {"KOI8-R", "Cyrillic (KOI8-R)"},
    {"ISO-8859-7", "Greek (ISO-8859-7)"},
    {"CP1253", "Greek (Windows-1253)"},
    {"CP1254", "Turkish (Windows-1254)"},
    {"CP1257", "Baltic (Windows-1257)"},
    {"CP932", "Japanese (Shift-JIS)"},
    {"GBK", "Chinese Simplified (GBK)"},
    {"BIG5", "Chinese Traditional (Big5)"},
    {"CP949", "Korean (CP949)"},
};

// One conversion descriptor from a code page to UTF-8, closed when it goes.
class Converter {
 public:
  explicit Converter(std::string_view name)
      : m_handle(::iconv_open("UTF-8", std::string(name).c_str())) {}
  ~Converter() {
    if (Usable()) ::iconv_close(m_handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Usable() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

  std::string ToUtf8(std::string_view bytes) {
    std::string out;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::array<char, 256> chunk;
    while (inLeft > 0) {
      char* next = chunk.data();
      std::size_t room = chunk.size();
      const std::size_t done = ::iconv(m_handle, &in, &inLeft, &next, &room);
      const int error = errno;
      out.append(chunk.data(), static_cast<std::size_t>(next - chunk.data()));
      if (done != static_cast<std::size_t>(-1) || error == E2BIG) continue;
      // A sequence the code page does not define, or one cut off at the end: one byte becomes
      // "?" and the reading goes on after it, in the initial state.
      out += '?';
      ++in;
      --inLeft;
      ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t m_handle;
};

}  // namespace

std::span<const LegacyEncoding> LegacyEncodings() {
  return kEncodings;
}

std::string_view FindLegacyEncoding(std::string_view name) {
  for (const LegacyEncoding& encoding : kEncodings)
    if (text::EqualsNoCase(encoding.name, name)) return encoding.name;
  return {};
}

std::string LegacyToUtf8(std::string_view bytes, std::string_view name) {
  const std::string_view known = FindLegacyEncoding(name);
  // The default is the reading texts have always had, without a conversion descriptor.
  if (known.empty() || known == kDefaultLegacyEncoding) return text::Latin1ToUtf8(bytes);
  Converter converter(known);
  if (!converter.Usable()) return text::Latin1ToUtf8(bytes);
  return converter.ToUtf8(bytes);
}
