/*
 * Works out the one-pixel lines the view paints on its own and the focus ring's rectangle, all
 * from control rectangles. Each function builds and returns a new list of PaintLine values and
 * keeps nothing between calls. FrameLines looks up the grid, the song name header and the details
 * panel in the ControlRects map, and frames only what is there through the shared AddFrame helper.
 */
#include "view/layout/PaintGeometry.h"

#include <algorithm>

#include "resources/DialogTemplate.h"

namespace {

// How far the tab's upper corners are cut.
constexpr int kTabCorner = 3;

// Right and bottom are exclusive, so inner.right and inner.bottom are already the first pixels
// outside, while left and top need the -1. For inner {10,20,110,70} the lines run at x=9, y=19,
// x=110 and y=70. The grey lines start one pixel in so that they do not paint over the accent
// lines' end pixels.
void AddFrame(const LayoutRect& inner, std::vector<PaintLine>& lines) {
  const int left = inner.left - 1;
  const int top = inner.top - 1;
  const int right = inner.right;
  const int bottom = inner.bottom;
  lines.push_back({left, top, right, top, LineColor::kHostColor3});
  lines.push_back({left, top, left, bottom, LineColor::kHostColor3});
  lines.push_back({right, top + 1, right, bottom, LineColor::kSystemColor17});
  lines.push_back({left + 1, bottom, right, bottom, LineColor::kSystemColor17});
}

}  // namespace

// Both ends are drawn, so the last pixel is width - 1: a view 600 wide gets a top line from x=0 to
// x=599.
std::vector<PaintLine> ViewEdgeLines(int width, int height) {
  return {{0, 0, width - 1, 0, LineColor::kWhite}, {0, 0, 0, height - 1, LineColor::kWhite}};
}

// For tab {0,478,58,500}: right 57, bottom 499 and shoulder 481, so the cuts run from (0,481) to
// (3,478) and from (54,478) to (57,481).
std::vector<PaintLine> ListTabLines(const LayoutRect& tab) {
  const int right = tab.right - 1;
  const int bottom = tab.bottom - 1;
  const int shoulder = tab.top + kTabCorner;
  return {
      {tab.left, bottom, tab.left, shoulder, LineColor::kWhite},
      {tab.left, shoulder, tab.left + kTabCorner, tab.top, LineColor::kWhite},
      {tab.left + kTabCorner, tab.top, right - kTabCorner, tab.top, LineColor::kWhite},
      {right - kTabCorner, tab.top, right, shoulder, LineColor::kSystemColor17},
      {right, shoulder, right, bottom, LineColor::kSystemColor17},
  };
}

std::vector<PaintLine> FrameLines(const ControlRects& rects) {
  std::vector<PaintLine> lines;
  if (const auto grid = rects.find(kIdGrid); grid != rects.end()) AddFrame(grid->second, lines);
  const auto name = rects.find(kIdSongName);
  const auto panel = rects.find(kIdDetailsPanel);
  // The right pane is framed only when both the header and the panel are present, spanning the
  // wider of their left and right edges.
  if (name != rects.end() && panel != rects.end()) {
    const LayoutRect& top = name->second;
    const LayoutRect& rest = panel->second;
    AddFrame({std::min(top.left, rest.left), top.top, std::max(top.right, rest.right),
              std::max(top.bottom, rest.bottom)},
             lines);
  }
  return lines;
}

// The ring sits 3 pixels out (gap 1 + width 2): control {10,10,50,30} gives {7,7,53,33}.
LayoutRect FocusRingRect(const LayoutRect& control) {
  const int out = kFocusRingGap + kFocusRingWidth;
  return {control.left - out, control.top - out, control.right + out, control.bottom + out};
}
