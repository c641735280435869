#pragma once

#include <vector>

#include "view/layout/LayoutRect.h"

// The bar is this wide; the controls on its right start one pixel past it.
inline constexpr int kSplitterWidth = 4;
inline constexpr int kSplitterMinLeft = 200;
inline constexpr int kSplitterMinRight = 140;

// Where the controls either side of the splitter bar go when it moves, and how far it may be
// dragged.
class SplitterGeometry {
 public:
  explicit SplitterGeometry(int barId) : m_barId(barId) {}

  void AddLeft(int id) { m_left.push_back(id); }
  void AddRight(int id) { m_right.push_back(id); }
  void SetMinimumDistances(int left, int right) {
    m_minLeft = left;
    m_minRight = right;
  }

  // Puts the bar at `bar` and lays out both sides.
  void Move(const LayoutRect& bar, ControlRects& rects) const;
  // The left controls end one pixel before the bar, the right ones start one pixel after it;
  // the details panel follows the rich edit.
  void LayOut(ControlRects& rects) const;

  struct Band {
    int low;
    int high;
  };
  // The bar's left edge may go from the leftmost left control's left + the left minimum to the
  // rightmost right control's right - the right minimum. `low` > `high` when there is no room.
  Band DragBand(const ControlRects& rects) const;
  // The offset the bar actually moves by when dragged by `offset`: its left edge stays within the
  // band. Without room for both minimums the bar does not move.
  int ClampDragOffset(const ControlRects& rects, int offset) const;

 private:
  int m_barId;
  std::vector<int> m_left;
  std::vector<int> m_right;
  int m_minLeft = 0;
  int m_minRight = 0;
};

// The view's bar: the grid on its left, the rich edit and the song name header on its right.
SplitterGeometry ViewSplitter();

// The part of a w x h view repainted after the bar moved.
LayoutRect SplitterRepaintRect(int width, int height);
