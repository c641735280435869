#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com {

// A class, interface or library identifier, in the usual "{8-4-4-4-12}" text form.
struct GUID {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{};

// Accepts the form with braces only, hex digits in either case; nothing else.
std::optional<GUID> ParseGuid(std::string_view text);
// Upper-case hex with braces, as registrations write it.
std::string FormatGuid(const GUID& guid);

}  // namespace com
