/*
 * Reads the wheel-lines setting from the registry and falls back to the default when the key or
 * value cannot be read. It also turns wheel deltas into whole lines, with WheelScroll carrying
 * each event's leftover in m_rest to the next call.
 */
#include "grid/WheelScroll.h"

#include <algorithm>
#include <string>

#include "platform/Registry.h"

namespace {

constexpr long long kMaxWheelLines = 10000;

}  // namespace

int ParseWheelScrollLines(std::string_view value) {
  std::size_t at = 0;
  while (at < value.size() && value[at] == ' ') ++at;
  // An empty value, or one of only spaces, reads as the default.
  if (at == value.size()) return kDefaultWheelScrollLines;
  long long lines = 0;
  for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
    lines = lines * 10 + (value[at] - '0');
    // Capped at each digit, so a long digit string cannot overflow.
    if (lines > kMaxWheelLines) lines = kMaxWheelLines;
  }
  while (at < value.size() && value[at] == ' ') ++at;
  if (at != value.size()) return kDefaultWheelScrollLines;
  return static_cast<int>(lines);
}

int ReadWheelScrollLines() {
  platform::RegistryKey key;
  if (platform::RegistryOpenKey(platform::RegistryRoot::kCurrentUser, "Control Panel\\Desktop",
                                key) != 0)
    return kDefaultWheelScrollLines;
  std::string value;
  if (platform::RegistryGetString(key, "WheelScrollLines", value) != 0)
    return kDefaultWheelScrollLines;
  return ParseWheelScrollLines(value);
}

int WheelScroll::Lines(int delta, int wheelLines) {
  // Bounded so that no turn, however large, overflows a row index.
  constexpr long long kMaxLines = 1 << 24;
  const long long amount = static_cast<long long>(delta) * wheelLines;
  if ((amount < 0 && m_rest > 0) || (amount > 0 && m_rest < 0)) m_rest = 0;
  const long long total = m_rest + amount;
  // Division truncates toward zero: a total of 150 gives one line and a rest of 30, and -150 gives
  // -1 and -30.
  const long long lines = total / 120;
  m_rest = total - lines * 120;
  return static_cast<int>(std::clamp(lines, -kMaxLines, kMaxLines));
}
