#pragma once

#include <string_view>

inline constexpr int kDefaultWheelScrollLines = 3;

// The wheel lines setting as the registry holds it: a decimal number, kDefaultWheelScrollLines
// when it is not one; very large values are capped (the scroll stops at the ends anyway).
int ParseWheelScrollLines(std::string_view value);

// HKEY_CURRENT_USER "Control Panel\Desktop" "WheelScrollLines", or the default.
int ReadWheelScrollLines();

// Turns wheel deltas (one notch is 120) into lines to scroll, positive up. What is left of a line
// is kept for the next event, so that the small steps of touchpads and fine wheels add up;
// turning the other way drops it.
class WheelScroll {
 public:
  int Lines(int delta, int wheelLines);

 private:
  long long m_rest = 0;
};
