#pragma once

#include <vector>

#include "grid/ColumnFit.h"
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

// The gap between the Remove button and the total's text.
inline constexpr int kTotalTimeGap = 8;

// The box the total's right-aligned text shows in, in a view `width` wide: from the gap after the
// Remove button to the right pane's edge (the template's box reaches under the button at the
// design size, moves right with a wider view, and is too short for a large library's hours).
LayoutRect TotalTimeBox(const ControlRects& rects, int width);

// What has to fit across the view, in pixels of the desktop's font.
struct ViewWidthNeeds {
  int designWidth = 0;
  int locationLabelText = 0;  // "Default Location:" in bold
  int totalText = 0;          // the widest total the view expects to show
  int gridInset = 0;          // the grid's frame and vertical scroll bar
  int otherColumns = 0;       // the Status and Location columns at their readable widths
  int trackColumn = 0;        // the Track column's readable width
};

// The narrowest view in which both selectors are wide and stand apart with their labels, the
// total shows whole and the grid, at the bar's share of the width, keeps the Track column
// readable beside the other columns. Never below the design width, nor the wide selectors'.
int MinimumViewWidth(const ControlRects& rects, const ViewWidthNeeds& needs);

// The view's columns: Track (1) takes the room the list gains; when the list narrows, Status (0)
// gives up room first, down to `statusFloor` (its header's width), then Track, then Location.
ColumnStretch ViewColumnStretch(int statusFloor);

// Painting puts the bar 2 pixels above and below the grid. When that moves the bar and the rich
// edit starts right after the bar, the rich edit's left edge first moves 2 pixels right. True when
// the bar moved.
bool MatchSplitterToGrid(ControlRects& rects);
