#pragma once

#include <string_view>

inline constexpr int kDefaultWheelScrollLines = 3;

// The wheel lines setting as the registry holds it: a decimal number, kDefaultWheelScrollLines
// when it is not one; very large values are capped (the scroll stops at the ends anyway).
int ParseWheelScrollLines(std::string_view value);

// HKEY_CURRENT_USER "Control Panel\Desktop" "WheelScrollLines", or the default.
int ReadWheelScrollLines();

// Lines to scroll for a wheel turn: positive up, negative down; one notch is 120.
int WheelLinesToScroll(int delta, int wheelLines);
