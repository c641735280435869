#pragma once

#include <cstdint>

// The window system's menu handles: a host hands its menu to the module as a 32-bit handle, and
// the module enables and grays items by command id through it. One table per process, shared by
// the host and every module it loads.
namespace com {

inline constexpr std::uint32_t MF_BYCOMMAND = 0x0;
inline constexpr std::uint32_t MF_ENABLED = 0x0;
inline constexpr std::uint32_t MF_GRAYED = 0x1;
inline constexpr std::uint32_t MF_DISABLED = 0x2;

class IMenu {
 public:
  // The item's previous state flags, or -1 when the menu has no item with that command id.
  virtual int EnableItem(std::uint32_t commandId, std::uint32_t flags) = 0;

 protected:
  ~IMenu() = default;
};

// A new handle, never 0; the menu must outlive its registration.
std::uint32_t RegisterMenu(IMenu* menu);
void UnregisterMenu(std::uint32_t handle);
// -1 for an unknown handle, as for an unknown item.
int EnableMenuItem(std::uint32_t handle, std::uint32_t commandId, std::uint32_t flags);

}  // namespace com
