#include <gtest/gtest.h>

#include "tests/view/layout/RectPrinting.h"
#include "resources/DialogTemplate.h"
#include "view/layout/AnchorResizer.h"

namespace {

// Six controls at the same place, one per kind of entry, in a 300 x 200 design.
struct Case {
  int id;
  unsigned flags;
  bool pinLeft;
  LayoutRect wider;  // after growing by 50 x 60
};

const Case kCases[] = {
    {1, kAnchorMoveRight, false, {60, 10, 70, 20}},
    {2, kAnchorMoveDown, false, {10, 70, 20, 80}},
    {3, kAnchorStretchWidth, false, {10, 10, 70, 20}},
    {4, kAnchorStretchHeight, false, {10, 10, 20, 80}},
    {5, kAnchorMoveRight, true, {18, 10, 70, 20}},
    {6, kAnchorStretchWidth | kAnchorMoveDown, false, {10, 70, 70, 80}},
};

constexpr LayoutRect kStart{10, 10, 20, 20};

AnchorResizer MakeResizer(ControlRects& rects) {
  AnchorResizer resizer;
  resizer.Attach(300, 200);
  for (const Case& c : kCases) {
    resizer.Add(c.id, c.flags, c.pinLeft);
    rects[c.id] = kStart;
  }
  return resizer;
}

TEST(AnchorResizerTest, EachFlagFollowsItsEdge) {
  ControlRects rects;
  AnchorResizer resizer = MakeResizer(rects);
  resizer.Apply(350, 260, rects);
  for (const Case& c : kCases) EXPECT_EQ(rects[c.id], c.wider) << "control " << c.id;

  // Back to the design size: everything returns, except that the pinned control keeps x = 18.
  resizer.Apply(300, 200, rects);
  for (const Case& c : kCases)
    EXPECT_EQ(rects[c.id], (c.pinLeft ? LayoutRect{18, 10, 20, 20} : kStart)) << "control " << c.id;
}

TEST(AnchorResizerTest, BelowTheDesignSizeNothingMoves) {
  ControlRects rects;
  AnchorResizer resizer = MakeResizer(rects);
  resizer.Apply(300, 200, rects);
  const ControlRects atDesign = rects;
  for (auto [width, height] : {std::pair{299, 199}, {120, 80}, {0, 0}, {300, 10}}) {
    resizer.Apply(width, height, rects);
    EXPECT_EQ(rects, atDesign) << width << " x " << height;
  }
  // Growing from below counts only the part beyond the design size.
  resizer.Apply(310, 205, rects);
  EXPECT_EQ(rects[1], (LayoutRect{20, 10, 30, 20}));
  EXPECT_EQ(rects[2], (LayoutRect{10, 15, 20, 25}));
}

TEST(AnchorResizerTest, EntriesForOneControlAddUpAndPlaceThePanel) {
  AnchorResizer resizer;
  resizer.Attach(300, 200);
  resizer.Add(kIdDetailsPlaceholder, kAnchorMoveRight);
  resizer.Add(kIdDetailsPlaceholder, kAnchorStretchHeight);
  ControlRects rects{{kIdDetailsPlaceholder, {200, 50, 280, 150}}, {99, {1, 2, 3, 4}}};
  resizer.Apply(320, 230, rects);
  EXPECT_EQ(rects[kIdDetailsPlaceholder], (LayoutRect{220, 50, 300, 180}));
  // Two in from the left, one lower at the bottom.
  EXPECT_EQ(rects[kIdDetailsPanel], (LayoutRect{222, 50, 300, 181}));
  EXPECT_EQ(rects[99], (LayoutRect{1, 2, 3, 4}));  // no entry, not moved
}

}  // namespace
