#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/com/Unknown.h"

namespace com {

// A BSTR: host strings are UTF-16.
using Bstr = std::u16string;

// The small variant of dispatch calls: nothing, a 32-bit integer, a string, an object, or a
// reference to an integer or a string the callee fills (out arguments).
using Variant = std::variant<std::monostate, std::int32_t, Bstr, IUnknown*, std::int32_t*, Bstr*>;

using DISPID = std::int32_t;

}  // namespace com
