#pragma once

#include <cstdint>

#include "platform/com/Unknown.h"

// What a host needs of an ActiveX control it embeds: the client site, the control's window
// inside the host's, and drawing. The window handles are the window system's (a widget pointer).
namespace com {

using WindowHandle = void*;

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// {3B4E2A10-5C0D-4E8B-9D1A-7A0C2F6B1E01}
inline constexpr IID IID_IHostedControl{
    0x3B4E2A10, 0x5C0D, 0x4E8B, {0x9D, 0x1A, 0x7A, 0x0C, 0x2F, 0x6B, 0x1E, 0x01}};

class IHostedControl : public IUnknown {
 public:
  // A null site disconnects the control from its host.
  virtual HRESULT SetClientSite(IUnknown* site) = 0;
  // Creates the control's window as a child of `parent`.
  virtual HRESULT CreateControlWindow(WindowHandle parent, WindowHandle* window) = 0;
  virtual HRESULT Draw(const Rect& bounds, const Rect& invalid) = 0;
  virtual HRESULT DestroyControlWindow() = 0;

 protected:
  ~IHostedControl() = default;
};

}  // namespace com
