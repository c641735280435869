/*
 * Holds one enable state per menu command id and keeps the menu registered with the com layer from
 * construction to destruction. The constructor turns each command key into an id and enables it,
 * EnableItem stores masked flags and tells the optional callback, and IsEnabled reads the state
 * back.
 */
#include "desktop/host/DesktopMenu.h"

#include <algorithm>

namespace desktophost {

std::int32_t CommandIdForKey(std::int32_t key) {
  const auto* end = std::end(kCommandKeys);
  // A linear search over the table: key 18005 sits at index 1, so its id is 0x9001.
  const auto* found = std::find(std::begin(kCommandKeys), end, key);
  // Ids of the host's own range, one per key in the order of the table.
  return found == end ? -1 : 0x9000 + static_cast<std::int32_t>(found - std::begin(kCommandKeys));
}

DesktopMenu::DesktopMenu() : m_handle(com::RegisterMenu(this)) {
  for (const std::int32_t key : kCommandKeys)
    m_flags[static_cast<std::uint32_t>(CommandIdForKey(key))] = com::MF_ENABLED;
}

DesktopMenu::~DesktopMenu() {
  com::UnregisterMenu(m_handle);
}

int DesktopMenu::EnableItem(std::uint32_t commandId, std::uint32_t flags) {
  const auto it = m_flags.find(commandId);
  if (it == m_flags.end()) return -1;
  const auto previous = static_cast<int>(it->second);
  // Only the grayed and disabled bits are kept, so 0 is what IsEnabled and the callback treat as
  // enabled; the return value is the stored value from before this call.
  it->second = flags & (com::MF_GRAYED | com::MF_DISABLED);
  if (m_onChange) m_onChange(commandId, it->second == 0);
  return previous;
}

bool DesktopMenu::IsEnabled(std::uint32_t commandId) const {
  const auto it = m_flags.find(commandId);
  return it != m_flags.end() && it->second == 0;
}

}  // namespace desktophost
