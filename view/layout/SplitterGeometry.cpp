/*
 * Places the controls on both sides of a splitter bar and limits how far the bar may be dragged,
 * all by editing the ControlRects map. Move writes the bar's rectangle and then calls LayOut,
 * which reads the bar's left edge back from the map. DragBand and ClampDragOffset work from the
 * same left and right id lists. ViewSplitter builds the view's own instance.
 */
#include "view/layout/SplitterGeometry.h"

#include <algorithm>
#include <climits>

#include "resources/DialogTemplate.h"

void SplitterGeometry::Move(const LayoutRect& bar, ControlRects& rects) const {
  // operator[] creates the bar's entry if it is missing, so the LayOut that follows always finds
  // the bar.
  rects[m_barId] = bar;
  LayOut(rects);
}

// Only the bar's left edge counts: with the bar's left edge at 300, the left controls get right =
// 299 and the right controls get left = 305. Ids missing from the map are skipped, and without a
// bar nothing changes.
void SplitterGeometry::LayOut(ControlRects& rects) const {
  const auto bar = rects.find(m_barId);
  if (bar == rects.end()) return;
  const int barLeft = bar->second.left;
  for (int id : m_left)
    if (const auto found = rects.find(id); found != rects.end()) found->second.right = barLeft - 1;
  for (int id : m_right)
    if (const auto found = rects.find(id); found != rects.end())
      found->second.left = barLeft + kSplitterWidth + 1;
  // The panel lies over the rich edit; left behind, it would overlap the grid after a drag.
  if (const auto richEdit = rects.find(kIdDetailsPlaceholder); richEdit != rects.end())
    rects[kIdDetailsPanel] = DetailsPanelRect(richEdit->second);
}

// INT_MAX and INT_MIN mark a side where no control was found, and {1,0} is then an empty band.
// With the grid's left edge at 18, the rightmost right edge at 784 and minimums of 200 and 140,
// the band is 218..644.
SplitterGeometry::Band SplitterGeometry::DragBand(const ControlRects& rects) const {
  int leftmost = INT_MAX;
  for (int id : m_left)
    if (const auto found = rects.find(id); found != rects.end())
      leftmost = std::min(leftmost, found->second.left);
  int rightmost = INT_MIN;
  for (int id : m_right)
    if (const auto found = rects.find(id); found != rects.end())
      rightmost = std::max(rightmost, found->second.right);
  if (leftmost == INT_MAX || rightmost == INT_MIN) return {1, 0};
  return {leftmost + m_minLeft, rightmost - m_minRight};
}

int SplitterGeometry::ClampDragOffset(const ControlRects& rects, int offset) const {
  const auto bar = rects.find(m_barId);
  const Band band = DragBand(rects);
  if (bar == rects.end() || band.low > band.high) return 0;
  const int left = bar->second.left;
  // The sum is done in long long so that an extreme offset cannot overflow. Bar left 500, band
  // 218..644, offset 200: wanted 700 is clamped to 644 and the result is 144.
  const long long wanted = static_cast<long long>(left) + offset;
  return static_cast<int>(std::clamp<long long>(wanted, band.low, band.high) - left);
}

SplitterGeometry ViewSplitter() {
  SplitterGeometry splitter(kIdSplitter);
  splitter.AddLeft(kIdGrid);
  splitter.AddRight(kIdDetailsPlaceholder);
  splitter.AddRight(kIdSongName);
  splitter.SetMinimumDistances(kSplitterMinLeft, kSplitterMinRight);
  return splitter;
}

LayoutRect SplitterRepaintRect(int width, int height) {
  // Fixed margins: 5 on each side, 40 from the top and 60 from the bottom, so an 800 x 600 view
  // gives {5,40,795,540}.
  return {5, 40, width - 5, height - 60};
}
