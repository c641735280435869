/*
 * Tests the bar between the grid and the right pane. Move places the bar and lays out the grid,
 * details placeholder, song name and details panel around it. DragBand and ClampDragOffset keep a
 * drag inside a band that leaves the grid 200 pixels from its left and the song name 140 pixels
 * before its right. SplitterRepaintRect gives the area to repaint.
 */
#include <gtest/gtest.h>

#include "tests/view/layout/RectPrinting.h"
#include "resources/DialogTemplate.h"
#include "view/layout/SplitterGeometry.h"

namespace {

// A 500-wide view with the bar at 13/20: grid 18..324, right pane 330..484.
ControlRects WideRects() {
  return {{kIdGrid, {18, 50, 324, 238}},
          {kIdSplitter, {325, 48, 329, 240}},
          {kIdDetailsPlaceholder, {330, 76, 484, 238}},
          {kIdSongName, {330, 48, 484, 75}}};
}

TEST(SplitterGeometryTest, MoveLaysOutBothSides) {
  ControlRects rects = WideRects();
  // The grid now ends one pixel before the bar (299). The right side starts one past it (305). The
  // details panel sits 2 further in and 1 lower than the placeholder.
  ViewSplitter().Move({300, 48, 304, 240}, rects);
  EXPECT_EQ(rects[kIdSplitter], (LayoutRect{300, 48, 304, 240}));
  EXPECT_EQ(rects[kIdGrid], (LayoutRect{18, 50, 299, 238}));
  EXPECT_EQ(rects[kIdDetailsPlaceholder], (LayoutRect{305, 76, 484, 238}));
  EXPECT_EQ(rects[kIdSongName], (LayoutRect{305, 48, 484, 75}));
  EXPECT_EQ(rects[kIdDetailsPanel], (LayoutRect{307, 76, 484, 239}));
}

TEST(SplitterGeometryTest, DragStaysInTheBand) {
  const SplitterGeometry splitter = ViewSplitter();
  const ControlRects start = WideRects();
  // The band runs from 18 + 200 = 218 to 484 - 140 = 344. With the bar's left at 325, offsets
  // clamp to -107..19. The ±(1 << 30) cases land on those same ends.
  const auto band = splitter.DragBand(start);
  EXPECT_EQ(band.low, 218);
  EXPECT_EQ(band.high, 344);

  const struct {
    int offset;
    int moved;
  } cases[] = {{0, 0},   {-100, -100}, {-107, -107}, {-108, -107},  {-1000, -107},
               {19, 19}, {20, 19},     {500, 19},    {1 << 30, 19}, {-(1 << 30), -107}};
  for (const auto& c : cases)
    EXPECT_EQ(splitter.ClampDragOffset(start, c.offset), c.moved) << c.offset;
}

TEST(SplitterGeometryTest, FarthestDragsLeaveTheMinimums) {
  const SplitterGeometry splitter = ViewSplitter();
  ControlRects rects = WideRects();
  // After the leftmost drag, the bar sits at 218. The second clamp is therefore measured from
  // there, and its Move starts from 218 and 222.
  int offset = splitter.ClampDragOffset(rects, -500);
  splitter.Move({325 + offset, 48, 329 + offset, 240}, rects);
  EXPECT_EQ(rects[kIdSplitter].left - rects[kIdGrid].left, 200);
  EXPECT_EQ(rects[kIdGrid], (LayoutRect{18, 50, 217, 238}));

  offset = splitter.ClampDragOffset(rects, 500);
  splitter.Move({218 + offset, 48, 222 + offset, 240}, rects);
  EXPECT_EQ(rects[kIdSongName].right - rects[kIdSplitter].left, 140);
  EXPECT_EQ(rects[kIdSongName], (LayoutRect{349, 48, 484, 75}));
}

TEST(SplitterGeometryTest, NoRoomForBothMinimumsKeepsTheBar) {
  // 18 + 200 = 218 but 330 - 140 = 190.
  ControlRects rects{{kIdGrid, {18, 50, 163, 238}},
                     {kIdSplitter, {164, 48, 168, 240}},
                     {kIdDetailsPlaceholder, {169, 76, 330, 238}},
                     {kIdSongName, {169, 48, 330, 75}}};
  // Here the band's low end (218) lies above its high end (190), so every offset in either
  // direction clamps to 0.
  for (int offset : {-100, -1, 1, 100}) EXPECT_EQ(ViewSplitter().ClampDragOffset(rects, offset), 0);
  // A view without the bar's controls has no band at all.
  EXPECT_EQ(ViewSplitter().ClampDragOffset({}, 10), 0);
}

TEST(SplitterGeometryTest, RepaintArea) {
  // At 500 x 310 the area is inset 5 from each side, so its right edge is 500 - 5 = 495.
  EXPECT_EQ(SplitterRepaintRect(500, 310), (LayoutRect{5, 40, 495, 250}));
}

}  // namespace
