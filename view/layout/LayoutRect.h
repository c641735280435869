#pragma once

#include <map>

// A control's rectangle in the view's client coordinates, in logical pixels. Right and bottom are
// exclusive, so the width is right - left.
struct LayoutRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const LayoutRect&) const = default;
};

// The rectangles of the view's controls by control id. A control without an entry is not there
// and is left alone by every layout step.
using ControlRects = std::map<int, LayoutRect>;

// The details panel has no id in the template; it covers the hidden rich edit's rectangle.
inline constexpr int kIdDetailsPanel = 0;

// Where the details panel goes over the rich edit: two pixels in from the left, one lower at the
// bottom.
inline LayoutRect DetailsPanelRect(const LayoutRect& richEdit) {
  return {richEdit.left + 2, richEdit.top, richEdit.right, richEdit.bottom + 1};
}
