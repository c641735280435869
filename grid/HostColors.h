#pragma once

#include <cstdint>

// The host's colour table: 11 colours, indexes 1 to 11, as 0x00BBGGRR values. One table for the
// whole module, read by the grid's and the view's painting; it holds defaults until a host fills
// it.
inline constexpr int kHostColorCount = 11;

// Index 1 to 11; 0 (black) for any other index.
std::uint32_t GetHostColor(int index);
// Ignores an index outside 1 to 11.
void SetHostColor(int index, std::uint32_t color);
void ResetHostColors();

constexpr std::uint32_t MakeColorRef(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red & 0xFF) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
         (static_cast<std::uint32_t>(blue & 0xFF) << 16);
}
