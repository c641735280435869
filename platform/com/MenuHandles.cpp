#include "platform/com/MenuHandles.h"

#include <map>

namespace com {

namespace {

std::map<std::uint32_t, IMenu*>& Menus() {
  static std::map<std::uint32_t, IMenu*> menus;
  return menus;
}

}  // namespace

std::uint32_t RegisterMenu(IMenu* menu) {
  // Handles look like the system's: small, non-zero, never reused while the process runs.
  static std::uint32_t next = 0x0100;
  const std::uint32_t handle = next++;
  Menus()[handle] = menu;
  return handle;
}

void UnregisterMenu(std::uint32_t handle) {
  Menus().erase(handle);
}

int EnableMenuItem(std::uint32_t handle, std::uint32_t commandId, std::uint32_t flags) {
  const auto it = Menus().find(handle);
  if (it == Menus().end() || it->second == nullptr) return -1;
  return it->second->EnableItem(commandId, flags);
}

}  // namespace com
