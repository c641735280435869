#pragma once

#include <vector>

#include "view/layout/LayoutRect.h"

// The steps of the view's layout that work on its controls' rectangles, one function each.

// The bottom bar's pieces along the bottom of the client rectangle: the "List" tab (58 x 22) at
// the left, the bar (22 high) after it to the right edge, and the logo's place (84 x 19) 90
// pixels from the right.
void PlaceBottomControls(const LayoutRect& client, ControlRects& rects);

// From this view width on, both selectors are wide.
inline constexpr int kWideSelectorsWidth = 500;
inline constexpr int kWideSelector = 140;
inline constexpr int kNarrowSelector = 40;

// Both selectors 140 pixels wide for a view of 500 pixels or more, else 40: the Show list keeps
// its left edge, the Default Location list its right edge with its label just left of it.
void SetSelectorWidths(int width, ControlRects& rects);

// The right pane's edge lies this far in from the view's right edge.
inline constexpr int kRightPaneMargin = 16;

// The Default Location list and its label move so the list ends 16 pixels from the right edge;
// the rich edit, the song name header and the details panel end there too. The right pane moves
// up or down so that the song name header starts 2 pixels above the grid.
void AlignRightPane(int width, ControlRects& rects);

// Fitting gives all the room to the Track column; a Location column narrower than `wanted` (64
// pixels in the design) takes 32 from a Track column wider than 96, again while it is still
// narrower: a desktop font wider than the design's needs more than one step.
void BalanceLocationColumn(std::vector<int>& widths, int wanted = 64);

// Painting puts the bar 2 pixels above and below the grid. When that moves the bar and the rich
// edit starts right after the bar, the rich edit's left edge first moves 2 pixels right. True when
// the bar moved.
bool MatchSplitterToGrid(ControlRects& rects);
