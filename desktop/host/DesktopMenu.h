#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/com/MenuHandles.h"

// The host's main menu as a module sees it: items by command id, each enabled or grayed, behind
// a menu handle. The desktop's window follows the states through the change callback.
namespace desktophost {

// The host's command keys that have menu items, and the command ids the host uses for them.
inline constexpr std::int32_t kCommandKeys[] = {18002, 18005, 19010, 19011, 19012, 19014, 19015,
                                                19020, 19022, 19023, 19024, 19025, 19027, 19029,
                                                19051, 19052, 19053, 19060, 19070};
// The command id of a key; -1 for a key the host does not have.
std::int32_t CommandIdForKey(std::int32_t key);

class DesktopMenu final : public com::IMenu {
 public:
  // An item per command key, all enabled.
  DesktopMenu();
  ~DesktopMenu();
  DesktopMenu(const DesktopMenu&) = delete;
  DesktopMenu& operator=(const DesktopMenu&) = delete;

  std::uint32_t Handle() const { return m_handle; }
  int EnableItem(std::uint32_t commandId, std::uint32_t flags) override;
  // False for an item that is grayed or disabled, or that does not exist.
  bool IsEnabled(std::uint32_t commandId) const;
  void SetChangeCallback(std::function<void(std::uint32_t, bool)> callback) {
    m_onChange = std::move(callback);
  }

 private:
  std::map<std::uint32_t, std::uint32_t> m_flags;
  std::uint32_t m_handle;
  std::function<void(std::uint32_t, bool)> m_onChange;
};

}  // namespace desktophost
