/*
 * Checks the line lists that the painting helpers return for the view's edges, the list tab and
 * the frames around the grid and the right pane, and where the focus ring falls. It also checks
 * that the host colour index chosen for each view part keeps text readable. Each PaintLine is
 * compared as start point, end point and colour. The colour tests look each part up through
 * HostColorIndex and measure it in two fixed 11-entry tables, so they rely on every index staying
 * in 1..11.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "resources/DialogTemplate.h"
#include "view/layout/PaintGeometry.h"
#include "view/layout/ViewColors.h"

namespace {

constexpr LineColor kWhite = LineColor::kWhite;
constexpr LineColor kAccent = LineColor::kHostColor3;
constexpr LineColor kGrey = LineColor::kSystemColor17;

// Edge lines end one pixel short of the size: in a 330 x 310 view the top runs to x = 329 and the
// left runs to y = 309. The tab for {0, 288, 58, 310} climbs the left side to 291, cuts a 3-pixel
// corner to (3, 288), runs along the top to 54 and cuts down to (57, 291). It then descends at
// right - 1 = 57. Lit sides are white and the right side is grey.
TEST(PaintGeometryTest, EdgesAndListTab) {
  EXPECT_EQ(ViewEdgeLines(330, 310),
            (std::vector<PaintLine>{{0, 0, 329, 0, kWhite}, {0, 0, 0, 309, kWhite}}));
  EXPECT_EQ(ListTabLines({0, 288, 58, 310}), (std::vector<PaintLine>{
                                                 {0, 309, 0, 291, kWhite},
                                                 {0, 291, 3, 288, kWhite},
                                                 {3, 288, 54, 288, kWhite},
                                                 {54, 288, 57, 291, kGrey},
                                                 {57, 291, 57, 309, kGrey},
                                             }));
}

// Each frame has accent lines at top and left, one pixel outside the control (grid top 50 gives y
// = 49, left 18 gives x = 17), and grey lines on its own right and bottom edges. The right pane's
// frame spans from the song name's top (48, so 47) to the details panel's bottom (239), and from x
// = 219 - 1 to 314. An empty map yields no lines.
TEST(PaintGeometryTest, FramesAroundGridAndRightPane) {
  const ControlRects rects{{kIdGrid, {18, 50, 213, 238}},
                           {kIdSongName, {219, 48, 314, 75}},
                           {kIdDetailsPanel, {221, 76, 314, 239}}};
  EXPECT_EQ(FrameLines(rects), (std::vector<PaintLine>{
                                   {17, 49, 213, 49, kAccent},
                                   {17, 49, 17, 238, kAccent},
                                   {213, 50, 213, 238, kGrey},
                                   {18, 238, 213, 238, kGrey},
                                   {218, 47, 314, 47, kAccent},
                                   {218, 47, 218, 239, kAccent},
                                   {314, 48, 314, 239, kGrey},
                                   {219, 239, 314, 239, kGrey},
                               }));
  EXPECT_TRUE(FrameLines({}).empty());
}

// The host's two tables as the desktop fills them, 0x00BBGGRR by index 1 to 11.
constexpr std::uint32_t kDefaultTable[11] = {0x000000, 0xFFFFFF, 0x8C6848, 0xECE0D6,
                                             0xFFFFFF, 0xFAF5F1, 0x808080, 0xC0C0C0,
                                             0x663300, 0xF2D4BC, 0x606060};
constexpr std::uint32_t kHighContrastTable[11] = {0x000000, 0xFFFFFF, 0x000000, 0x000000,
                                                  0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF,
                                                  0x000000, 0x00FFFF, 0x000000};

// Perceived lightness, 0 to 255.
int Lightness(std::uint32_t color) {
  // Red sits in the low byte, as in 0x00BBGGRR, and is weighted 299, green 587 and blue 114, with
  // integer division by 1000. White gives 255 * 1000 / 1000 = 255 and black gives 0.
  return (299 * static_cast<int>(color & 0xFF) + 587 * static_cast<int>((color >> 8) & 0xFF) +
          114 * static_cast<int>((color >> 16) & 0xFF)) /
         1000;
}

// Every part drawn as text or a mark is paired with the ground it is drawn on. The pair must
// differ by at least 90 in lightness in the default table and in the high-contrast table alike.
TEST(ViewColorsTest, EveryTextStandsOutFromItsGroundInBothSchemes) {
  struct Pair {
    ViewPart text;
    ViewPart ground;
  };
  const Pair pairs[] = {
      {ViewPart::kText, ViewPart::kGround},
      {ViewPart::kText, ViewPart::kButtonGround},
      {ViewPart::kListText, ViewPart::kListRows},
      {ViewPart::kListText, ViewPart::kListOddRows},
      {ViewPart::kListText, ViewPart::kListSelection},
      {ViewPart::kListHeaderText, ViewPart::kListHeader},
      {ViewPart::kDetailsText, ViewPart::kDetailsGround},
      {ViewPart::kTabText, ViewPart::kTabGround},
      {ViewPart::kTabFrame, ViewPart::kTabGround},
      {ViewPart::kFocusRing, ViewPart::kGround},
      {ViewPart::kSideBar, ViewPart::kGround},
      {ViewPart::kAccent, ViewPart::kGround},
  };
  for (const auto* table : {kDefaultTable, kHighContrastTable}) {
    for (const Pair& pair : pairs) {
      const int text = HostColorIndex(pair.text);
      const int ground = HostColorIndex(pair.ground);
      // Indices are 1-based, so entry i is read as table[i - 1]. A failed ASSERT returns before
      // any read outside the 11 entries.
      ASSERT_TRUE(text >= 1 && text <= 11 && ground >= 1 && ground <= 11);
      EXPECT_GE(std::abs(Lightness(table[text - 1]) - Lightness(table[ground - 1])), 90)
          << "parts " << static_cast<int>(pair.text) << " on " << static_cast<int>(pair.ground)
          << (table == kDefaultTable ? " (default)" : " (high contrast)");
    }
  }
}

// The list's rows and the selection are the host's own row colours, which the grid paints with.
TEST(ViewColorsTest, ListRowsAreTheHostsRowColours) {
  // These are the fifth, sixth and tenth entries of the host's tables.
  EXPECT_EQ(HostColorIndex(ViewPart::kListRows), 5);
  EXPECT_EQ(HostColorIndex(ViewPart::kListOddRows), 6);
  EXPECT_EQ(HostColorIndex(ViewPart::kListSelection), 10);
}

// The ring rectangle is the given rectangle grown by kFocusRingWidth + kFocusRingGap on every
// side: 10 - 3 = 7 and 110 + 3 = 113. The sum check keeps the constants and the expected rectangle
// in step.
TEST(PaintGeometryTest, FocusRingStandsOutsideTheFrameLines) {
  // Frame lines lie one pixel outside the grid; the ring's 2 pixels lie beyond them.
  EXPECT_EQ(FocusRingRect({10, 20, 110, 40}), (LayoutRect{7, 17, 113, 43}));
  EXPECT_EQ(kFocusRingWidth + kFocusRingGap, 3);
}

}  // namespace
