#pragma once

#include <cstdint>
#include <string>

// Cell state bits.
inline constexpr std::uint32_t kCellFocused = 1;
inline constexpr std::uint32_t kCellSelected = 2;
inline constexpr std::uint32_t kCellDropTarget = 8;

// Which fields of a CellItem SetCell stores and GetCell fills.
inline constexpr std::uint32_t kCellMaskText = 1;
inline constexpr std::uint32_t kCellMaskImage = 2;
inline constexpr std::uint32_t kCellMaskData = 4;
inline constexpr std::uint32_t kCellMaskState = 8;
inline constexpr std::uint32_t kCellMaskFormat = 16;

// Column edit types; any other value opens no editor.
inline constexpr std::uint32_t kEditTypeText = 1;
inline constexpr std::uint32_t kEditTypeChoice = 2;

// One cell, owned by its row. Texts are UTF-8.
struct GridCell {
  std::uint32_t state = 0;
  std::uint32_t format = 0;
  std::string text;
  int image = -1;
  std::uint32_t data = 0;
  std::uint32_t extra = 0;
};

// The descriptor SetCell and GetCell exchange.
struct CellItem {
  int row = 0;
  int col = 0;
  std::uint32_t mask = 0;
  std::uint32_t state = 0;
  std::uint32_t format = 0;
  std::string text;
  std::uint32_t extra = 0;  // always copied by SetCell, whatever the mask
  int image = -1;
  std::uint32_t data = 0;
};

struct CellId {
  int row = -1;
  int col = -1;
  bool operator==(const CellId&) const = default;
};

struct CellRange {
  int minRow = -1;
  int minCol = -1;
  int maxRow = -1;
  int maxCol = -1;
  bool operator==(const CellRange&) const = default;
};
