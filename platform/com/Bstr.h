#pragma once

#include <string>
#include <string_view>

#include "platform/com/Variant.h"

namespace com {

// Host strings to the ANSI code page (UTF-8); an unpaired surrogate becomes "?".
std::string BstrToAnsi(std::u16string_view text);
// UTF-8 to a host string; a byte that starts no well-formed sequence becomes U+FFFD.
Bstr AnsiToBstr(std::string_view text);

}  // namespace com
