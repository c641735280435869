#pragma once

#include <span>

#include "platform/com/Variant.h"

namespace com {

// {00020400-0000-0000-C000-000000000046}
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Late-bound calls by DISPID. Arguments come in the order the event declares them (not reversed
// as on the wire); slots 3 to 5 (type information, names) are not used by anyone here.
class IDispatch : public IUnknown {
 public:
  virtual HRESULT Invoke(DISPID dispid, std::span<Variant> arguments) = 0;  // slot 6

 protected:
  ~IDispatch() = default;
};

}  // namespace com
