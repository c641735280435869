#pragma once

#include <cstdint>
#include <string>

// "Ziduz.dsk" in the host's installation folder: the view's splitter rectangle, the widths of the
// grid's first three columns and the view size they were saved for; 11 little-endian words.
struct ViewLayout {
  std::int32_t splitterLeft = -1;
  std::int32_t splitterTop = -1;
  std::int32_t splitterRight = -1;
  std::int32_t splitterBottom = -1;
  std::int32_t columnWidths[3] = {-1, -1, -1};
  std::int32_t reserved28 = 0;
  std::int32_t reserved32 = 0;
  std::int32_t viewWidth = 0;
  std::int32_t viewHeight = 0;

  // -1 in any side means no rectangle.
  bool HasSplitterRect() const;
  // The saved rectangle and widths apply only to a view of the same client size.
  bool FitsView(int width, int height) const;
};

inline constexpr char kLayoutFileName[] = "Ziduz.dsk";

// The host's installation folder + "Ziduz.dsk"; empty when the folder is unknown.
std::string LayoutFilePath();

// Reads all 44 bytes; 0, or a Windows error code (38 when the file is shorter). `out` is changed
// only when the file was read.
int ReadLayoutFile(const std::string& path, ViewLayout& out);
// Writes the layout with the two reserved words 0; 0 or a Windows error code.
int WriteLayoutFile(const std::string& path, const ViewLayout& layout);
