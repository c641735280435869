#pragma once

#include <vector>

#include "view/layout/LayoutRect.h"

// What colour a line of the view's own painting takes.
enum class LineColor {
  kWhite,
  kHostColor3,    // the host's accent, as the bottom bar
  kSystemColor17  // the system's shadow grey
};

// A one-pixel line from (x1, y1) to (x2, y2), both ends drawn.
struct PaintLine {
  int x1;
  int y1;
  int x2;
  int y2;
  LineColor color;
  bool operator==(const PaintLine&) const = default;
};

// White along the view's top and left edges.
std::vector<PaintLine> ViewEdgeLines(int width, int height);

// The "List" place drawn as a tab standing up from the bottom bar: white on its left and top,
// grey on its right, the two upper corners cut by short slanted lines.
std::vector<PaintLine> ListTabLines(const LayoutRect& tab);

// One pixel outside the grid and outside the right pane (the song name header down to the
// details panel's bottom): accent colour on the top and left, grey on the right and bottom.
std::vector<PaintLine> FrameLines(const ControlRects& rects);

// The focus ring's width and its distance from the focused control, outside the frame lines.
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingGap = 1;

// The rectangle whose 2-pixel border is the ring around a focused control.
LayoutRect FocusRingRect(const LayoutRect& control);
