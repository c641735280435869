#pragma once

#include <cstddef>
#include <span>

#include "platform/com/Variant.h"

// The arguments of a host event as its handler reads them: by position and type. A handler whose
// arguments are missing or of other types answers DISP_E_TYPEMISMATCH and does nothing.
namespace eventargs {

// The argument at `index` when it holds a T, else null.
template <typename T>
T* Argument(std::span<com::Variant> arguments, std::size_t index) {
  return index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
}

// An out argument: a non-null reference of its type, else null.
template <typename T>
T* OutArgument(std::span<com::Variant> arguments, std::size_t index) {
  T** out = Argument<T*>(arguments, index);
  return out != nullptr ? *out : nullptr;
}

}  // namespace eventargs
