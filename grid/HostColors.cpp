#include "grid/HostColors.h"

#include <array>

namespace {

// Until a host reports its own: a calm blue-grey frame, white and pale alternating rows and a
// light blue selection that keeps black text legible.
constexpr std::array<std::uint32_t, kHostColorCount> kDefaults = {
    MakeColorRef(0, 0, 0),        // 1 text
    MakeColorRef(255, 255, 255),  // 2 white
    MakeColorRef(72, 104, 140),   // 3 frames, bars and header statics
    MakeColorRef(214, 224, 236),  // 4 light frame
    MakeColorRef(255, 255, 255),  // 5 even rows, pane backgrounds
    MakeColorRef(241, 245, 250),  // 6 odd rows
    MakeColorRef(128, 128, 128),  // 7 grey
    MakeColorRef(192, 192, 192),  // 8 light grey
    MakeColorRef(0, 51, 102),     // 9 dark blue
    MakeColorRef(188, 212, 242),  // 10 selected cells
    MakeColorRef(96, 96, 96),     // 11 dark grey
};

std::array<std::uint32_t, kHostColorCount> g_hostColors = kDefaults;

}  // namespace

std::uint32_t GetHostColor(int index) {
  if (index < 1 || index > kHostColorCount) return 0;
  return g_hostColors[index - 1];
}

void SetHostColor(int index, std::uint32_t color) {
  if (index < 1 || index > kHostColorCount) return;
  g_hostColors[index - 1] = color;
}

void ResetHostColors() {
  g_hostColors = kDefaults;
}
