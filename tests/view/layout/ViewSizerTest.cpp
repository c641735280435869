/*
 * Drives ViewSizer the way a window would: Start on the 330 x 310 design rectangles, then Resize
 * calls that move controls, put the bar at 13/20 of the width and refit the three list columns.
 * EndDrag handles bar drags, and a layout reader can supply a saved ViewLayout. Sizes below the
 * design leave rectangles and columns unchanged. A saved layout is used only on the first Resize,
 * and only at the size it was saved for. The ViewPlacement helpers behind this
 * (BalanceLocationColumn, MatchSplitterToGrid, TotalTimeBox and MinimumViewWidth) are also checked
 * on their own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "resources/DialogTemplate.h"
#include "tests/view/layout/RectPrinting.h"
#include "view/layout/ViewPlacement.h"
#include "view/layout/ViewSizer.h"

namespace {

// The template at base units 6 x 13: a 330 x 310 design.
ControlRects DesignRects() {
  return {
      {kIdShowLabel, {16, 17, 61, 33}},
      {kIdShowCombo, {64, 16, 151, 37}},
      {kIdDefaultLocationLabel, {67, 17, 176, 33}},
      {kIdDefaultLocationCombo, {181, 16, 313, 37}},
      {kIdGrid, {16, 50, 164, 238}},
      {kIdSplitter, {169, 48, 175, 238}},
      {kIdSongName, {186, 48, 313, 75}},
      {kIdLocationName, {237, 55, 306, 71}},
      {kIdDetailsPlaceholder, {186, 76, 312, 238}},
      {kIdAddSong, {15, 250, 105, 272}},
      {kIdRemove, {112, 250, 202, 272}},
      {kIdTotalTime, {177, 253, 312, 269}},
  };
}

// The grid's frame and scroll bar take 20 pixels of its width.
constexpr int kGridInset = 20;

// The fixture holds the sizer, the design rectangles and three column widths of 40, 100 and 60.
// Its constructor sets the grid inset, installs a reader and calls Start on the whole design area.
struct View {
  ViewSizer sizer;
  ControlRects rects = DesignRects();
  std::vector<int> columns{40, 100, 60};

  explicit View(std::optional<ViewLayout> saved = std::nullopt) {
    sizer.SetGridInset(kGridInset);
    // The reader copies the saved layout into out and returns true. Without one it returns false
    // and leaves out untouched.
    sizer.SetLayoutReader([saved](ViewLayout& out) {
      if (!saved) return false;
      out = *saved;
      return true;
    });
    sizer.Start({0, 0, 330, 310}, rects);
  }
  // The sizer updates the fixture's rectangles and column widths in place.
  void Resize(int width, int height) { sizer.Resize(width, height, rects, columns); }
};

// Only the listed controls are checked. A missing id ends this helper through the ASSERT, and the
// calling test carries on.
void ExpectRects(const ControlRects& rects,
                 std::initializer_list<std::pair<int, LayoutRect>> want) {
  for (const auto& [id, rect] : want) {
    const auto found = rects.find(id);
    ASSERT_NE(found, rects.end()) << "control " << id;
    EXPECT_EQ(found->second, rect) << "control " << id;
  }
}

// Start alone, before any Resize, adds the list tab, bottom bar, logo and details panel. It also
// widens the grid to 168 and starts the right side at 174. The panel lies 2 right of and 1 below
// the placeholder.
TEST(ViewSizerTest, StartPlacesTheBottomBarAndTheBar) {
  View view;
  ExpectRects(view.rects, {
                              {kIdListTab, {0, 288, 58, 310}},
                              {kIdBottomBar, {58, 288, 330, 310}},
                              {kIdLogo, {240, 291, 324, 310}},
                              {kIdGrid, {16, 50, 168, 238}},
                              {kIdDetailsPlaceholder, {174, 76, 312, 238}},
                              {kIdSongName, {174, 48, 313, 75}},
                              {kIdDetailsPanel, {176, 76, 312, 239}},
                          });
}

// The bar goes to 330 * 13 / 20 = 214.5, truncated to 214, so the grid ends at 213 and the right
// side starts at 219. The columns get 213 - 18 - 20 = 175 pixels and sum to 174, one less. Both
// selectors shrink to 40 wide.
TEST(ViewSizerTest, FirstSizeAtTheDesignSize) {
  View view;
  view.Resize(330, 310);
  ExpectRects(view.rects, {
                              {kIdShowCombo, {64, 16, 104, 37}},
                              {kIdDefaultLocationLabel, {164, 17, 273, 33}},
                              {kIdDefaultLocationCombo, {274, 16, 314, 37}},
                              {kIdGrid, {18, 50, 213, 238}},
                              {kIdSplitter, {214, 48, 218, 238}},
                              {kIdSongName, {219, 48, 314, 75}},
                              {kIdLocationName, {237, 55, 306, 71}},
                              {kIdDetailsPlaceholder, {219, 76, 314, 238}},
                              {kIdDetailsPanel, {221, 76, 314, 239}},
                              {kIdTotalTime, {177, 253, 312, 269}},
                          });
  // 175 pixels for the columns: Track gives up 26.
  EXPECT_EQ(view.columns, (std::vector<int>{40, 74, 60}));
  // Layout reports the bar and view size that the sizer last applied.
  const ViewLayout& layout = view.sizer.Layout();
  EXPECT_EQ(layout.splitterLeft, 214);
  EXPECT_EQ(layout.splitterBottom, 238);
  EXPECT_EQ(layout.viewWidth, 330);
  EXPECT_EQ(layout.viewHeight, 310);
}

// Sizes narrower or shorter than the design, including 0 x 0 and a reduced height alone, leave
// every rectangle and every column width as they were.
TEST(ViewSizerTest, BelowTheDesignSizeNothingMoves) {
  View view;
  view.Resize(330, 310);
  const ControlRects atDesign = view.rects;
  for (auto [width, height] : {std::pair{329, 309}, {250, 200}, {0, 0}, {330, 100}}) {
    view.Resize(width, height);
    EXPECT_EQ(view.rects, atDesign) << width << " x " << height;
    EXPECT_EQ(view.columns, (std::vector<int>{40, 74, 60}));
  }
}

// At 500 x 330 the bar goes to 500 * 13 / 20 = 325, and the extra 20 rows lengthen the grid and
// pane to 258. The grid is 324 - 18 = 306 wide, leaving 306 - 20 - 1 = 285 for the columns. Track
// takes 285 - 40 - 60 = 185, then gives 32 so that Location reaches 92.
TEST(ViewSizerTest, WideViewMovesTheRightSide) {
  View view;
  view.Resize(330, 310);
  view.Resize(500, 330);
  ExpectRects(view.rects, {
                              {kIdShowCombo, {64, 16, 204, 37}},
                              {kIdDefaultLocationLabel, {234, 17, 343, 33}},
                              {kIdDefaultLocationCombo, {344, 16, 484, 37}},
                              {kIdGrid, {18, 50, 324, 258}},
                              {kIdSplitter, {325, 48, 329, 258}},
                              {kIdSongName, {330, 48, 484, 75}},
                              {kIdLocationName, {407, 55, 476, 71}},
                              {kIdDetailsPlaceholder, {330, 76, 484, 258}},
                              {kIdDetailsPanel, {332, 76, 484, 259}},
                              {kIdTotalTime, {347, 273, 482, 289}},
                              {kIdAddSong, {15, 270, 105, 292}},
                              {kIdRemove, {112, 270, 202, 292}},
                              {kIdListTab, {0, 308, 58, 330}},
                              {kIdBottomBar, {58, 308, 500, 330}},
                              {kIdLogo, {410, 311, 494, 330}},
                          });
  // Track takes the new room, then gives 32 to Location.
  EXPECT_EQ(view.columns, (std::vector<int>{40, 153, 92}));
  EXPECT_EQ(view.sizer.Layout().splitterLeft, 325);
  EXPECT_EQ(view.sizer.Layout().viewWidth, 500);
}

// At 499 both combos stay 40 wide, the location combo sitting near the right edge. At 500 both
// become 140 wide.
TEST(ViewSizerTest, SelectorsWidenAtFiveHundredPixels) {
  const struct {
    int width;
    LayoutRect show;
    LayoutRect location;
    LayoutRect label;
  } cases[] = {
      {499, {64, 16, 104, 37}, {443, 16, 483, 37}, {333, 17, 442, 33}},
      {500, {64, 16, 204, 37}, {344, 16, 484, 37}, {234, 17, 343, 33}},
  };
  for (const auto& c : cases) {
    View view;
    view.Resize(c.width, 310);
    ExpectRects(view.rects, {{kIdShowCombo, c.show},
                             {kIdDefaultLocationCombo, c.location},
                             {kIdDefaultLocationLabel, c.label}});
  }
}

// Builds a layout saved at 600 x 400 from a bar rectangle and three column widths, with the two
// fields between them zero.
ViewLayout Saved(LayoutRect bar, std::int32_t c0, std::int32_t c1, std::int32_t c2) {
  return {bar.left, bar.top, bar.right, bar.bottom, {c0, c1, c2}, 0, 0, 600, 400};
}

// At the saved size both the bar and the columns come back unchanged. Even one more row afterwards
// puts the bar at 600 * 13 / 20 = 390.
TEST(ViewSizerTest, ReopeningAtTheSavedSizeRestores) {
  View view(Saved({300, 48, 304, 328}, 40, 200, 90));
  view.Resize(600, 400);
  ExpectRects(view.rects, {{kIdSplitter, {300, 48, 304, 328}},
                           {kIdGrid, {18, 50, 299, 328}},
                           {kIdSongName, {305, 48, 584, 75}},
                           {kIdDetailsPanel, {307, 76, 584, 329}}});
  EXPECT_EQ(view.columns, (std::vector<int>{40, 200, 90}));
  EXPECT_EQ(view.sizer.Layout().splitterLeft, 300);

  // Only the first size restores; later ones put the bar at 13/20 again.
  view.Resize(600, 401);
  EXPECT_EQ(view.rects[kIdSplitter], (LayoutRect{390, 48, 394, 329}));
}

// At 640 the bar goes to 416 = 640 * 13 / 20. The columns refit the fixture's own widths rather
// than the saved ones. The grid ends at 415, so 415 - 18 - 20 - 1 = 376 is shared. Track gets 376
// - 100 = 276, then gives 32 to Location: 244 and 92.
TEST(ViewSizerTest, ReopeningAtAnotherSizeStartsAfresh) {
  View view(Saved({300, 48, 304, 328}, 40, 200, 90));
  view.Resize(640, 400);
  EXPECT_EQ(view.rects[kIdSplitter], (LayoutRect{416, 48, 420, 328}));
  EXPECT_EQ(view.columns, (std::vector<int>{40, 244, 92}));
  // What gets saved belongs to this size, not the rectangle read for 600 x 400.
  const ViewLayout saved = view.sizer.LayoutToSave(view.columns);
  EXPECT_EQ(saved.splitterLeft, 416);
  EXPECT_EQ(saved.splitterRight, 420);
  EXPECT_EQ(saved.columnWidths[1], 244);
  EXPECT_EQ(saved.viewWidth, 640);
  EXPECT_EQ(saved.viewHeight, 400);
}

// An unusable rectangle drops only the bar, which goes back to 390, and keeps the saved columns.
// An unusable width drops only the columns, which refit from 40, 100 and 60 into 299 - 18 - 20 - 1
// = 260: Track takes 160, then 128 after Location's 32.
TEST(ViewSizerTest, UnusableSavedValuesFallBack) {
  const struct {
    const char* what;
    ViewLayout saved;
    int barLeft;
    std::vector<int> columns;
  } cases[] = {
      {"no rectangle", Saved({-1, 48, 304, 328}, 40, 200, 90), 390, {40, 200, 90}},
      {"rectangle past the view", Saved({5000, 48, 5004, 328}, 40, 200, 90), 390, {40, 200, 90}},
      {"upside-down rectangle", Saved({300, 328, 304, 48}, 40, 200, 90), 390, {40, 200, 90}},
      {"width never set", Saved({300, 48, 304, 328}, -1, 200, 90), 300, {40, 128, 92}},
      {"column too narrow", Saved({300, 48, 304, 328}, 40, 39, 90), 300, {40, 128, 92}},
      {"column absurdly wide", Saved({300, 48, 304, 328}, 40, 1 << 30, 90), 300, {40, 128, 92}},
  };
  for (const auto& c : cases) {
    View view(c.saved);
    view.Resize(600, 400);
    EXPECT_EQ(view.rects[kIdSplitter].left, c.barLeft) << c.what;
    EXPECT_EQ(view.columns, c.columns) << c.what;
  }
}

// At 500 the bar is at 325, so -1000 clamps to -107. EndDrag puts the bar at 218 and the grid's
// right at 217, and Layout records the new rectangle.
TEST(ViewSizerTest, DragMovesAndRemembersTheBar) {
  View view;
  view.Resize(500, 310);
  const int offset = view.sizer.ClampDragOffset(view.rects, -1000);
  EXPECT_EQ(offset, -107);
  view.sizer.EndDrag(offset, view.rects, view.columns);
  ExpectRects(view.rects, {{kIdSplitter, {218, 48, 222, 238}}, {kIdGrid, {18, 50, 217, 238}}});
  EXPECT_EQ(view.sizer.Layout().splitterLeft, 218);
  EXPECT_EQ(view.sizer.Layout().splitterRight, 222);
}

// The columns fill the list's new width, without a horizontal overflow, whichever way the bar
// went.
TEST(ViewSizerTest, DragRefitsTheColumns) {
  // Drags in both directions are checked, both to the band's ends and by small amounts. Each must
  // give a column sum of grid width - inset - 1 and a Location column of at least 64.
  for (const int wanted : {-1000, -40, 40, 1000}) {
    View view;
    view.Resize(500, 310);
    view.sizer.EndDrag(view.sizer.ClampDragOffset(view.rects, wanted), view.rects, view.columns);
    const int sum = view.columns[0] + view.columns[1] + view.columns[2];
    EXPECT_EQ(sum, view.rects[kIdGrid].Width() - kGridInset - 1) << "drag by " << wanted;
    EXPECT_GE(view.columns[2], 64) << "drag by " << wanted;
  }
}

// While Track is wider than 96 and Location is narrower than the target (64 by default), 32 moves
// from Track to Location. So 200/50 becomes 168/82, and 97/63 becomes 65/95. With a target of 120,
// 300/50 takes three steps to 204/146. In the 130/50 case, the second step leaves Track at 66,
// which stops it with Location at 114, short of 120. A list of two columns is left alone.
TEST(ViewPlacementTest, LocationColumnRule) {
  const struct {
    std::vector<int> before;
    std::vector<int> after;
  } cases[] = {
      {{40, 200, 50}, {40, 168, 82}}, {{40, 97, 63}, {40, 65, 95}},
      {{40, 96, 50}, {40, 96, 50}},    // Track not wider than 96
      {{40, 200, 64}, {40, 200, 64}},  // Location not narrower than 64
      {{40, 200}, {40, 200}},
  };
  for (auto c : cases) {
    BalanceLocationColumn(c.before);
    EXPECT_EQ(c.before, c.after);
  }
  // A wider font wants more: steps of 32 while the Track column keeps more than 96.
  std::vector<int> wide{40, 300, 50};
  BalanceLocationColumn(wide, 120);
  EXPECT_EQ(wide, (std::vector<int>{40, 204, 146}));
  std::vector<int> narrow{40, 130, 50};
  BalanceLocationColumn(narrow, 120);
  EXPECT_EQ(narrow, (std::vector<int>{40, 66, 114}));
}

// Whenever the bar does not span from grid top - 2 to grid bottom + 2 (48..240 for a grid of
// 50..238), it is reset to that span and the call returns true. A placeholder starting right after
// the moved bar (219) is pushed to 221, while one at 220 stays.
TEST(ViewPlacementTest, BarMatchesTheGridHeight) {
  const struct {
    const char* what;
    LayoutRect bar;
    int richLeft;
    bool moved;
    LayoutRect barAfter;
    int richLeftAfter;
  } cases[] = {
      {"in place", {214, 48, 218, 240}, 219, false, {214, 48, 218, 240}, 219},
      {"too short, rich edit after the bar",
       {214, 48, 218, 238},
       219,
       true,
       {214, 48, 218, 240},
       221},
      {"too high, rich edit further", {214, 40, 218, 240}, 220, true, {214, 48, 218, 240}, 220},
  };
  for (const auto& c : cases) {
    ControlRects rects{{kIdGrid, {18, 50, 213, 238}},
                       {kIdSplitter, c.bar},
                       {kIdDetailsPlaceholder, {c.richLeft, 76, 314, 238}}};
    EXPECT_EQ(MatchSplitterToGrid(rects), c.moved) << c.what;
    EXPECT_EQ(rects[kIdSplitter], c.barAfter) << c.what;
    EXPECT_EQ(rects[kIdDetailsPlaceholder], (LayoutRect{c.richLeftAfter, 76, 314, 238})) << c.what;
  }
}

}  // namespace

// The box's left edge is the Remove button's right plus 8 (202 + 8 = 210). Its right edge is the
// width minus 16 (330 gives 314, 600 gives 584). Below the design width the template's 312 is
// kept. The top and bottom come from the total-time control.
TEST(ViewPlacementTest, TotalTimeRunsFromTheRemoveButtonToTheRightPanesEdge) {
  const ControlRects rects = DesignRects();
  const struct {
    int width;
    LayoutRect box;
  } cases[] = {
      {330, {210, 253, 314, 269}},  // the design: 8 after Remove, to 16 from the edge
      {600, {210, 253, 584, 269}},
      {300, {210, 253, 312, 269}},  // cut off below the design: the template's edge stays
  };
  for (const auto& c : cases) EXPECT_EQ(TotalTimeBox(rects, c.width), c.box) << c.width;
  // Moved right with a wider view, the box still starts after the button.
  ControlRects wider = rects;
  wider[kIdTotalTime] = {347, 273, 484, 289};
  wider[kIdRemove] = {112, 270, 202, 292};
  EXPECT_EQ(TotalTimeBox(wider, 500), (LayoutRect{210, 273, 484, 289}));
}

// The minimum is the largest of the rows' needs and the design width. A long total needs 210 + 400
// + 16 = 626. A readable Track column of 300 needs the grid 300 + 104 + 20 + 1 = 425 wide, which
// is bar 444 less 19, and 684 is the least width with 684 * 13 / 20 reaching 444.
TEST(ViewPlacementTest, MinimumWidthFitsWhatEachRowNeeds) {
  const ControlRects rects = DesignRects();
  const ViewWidthNeeds small{.designWidth = 330,
                             .locationLabelText = 100,
                             .totalText = 150,
                             .gridInset = kGridInset,
                             .otherColumns = 104,
                             .trackColumn = 120};
  const struct {
    const char* what;
    ViewWidthNeeds needs;
    int minimum;
  } cases[] = {
      {"wide selectors decide", small, 500},
      {"a long total: 8 after Remove, 16 before the edge",
       [&] {
         auto n = small;
         n.totalText = 400;
         return n;
       }(),
       626},
      {"a long location label: both selectors 140 wide",
       [&] {
         auto n = small;
         n.locationLabelText = 200;
         return n;
       }(),
       569},
      {"a readable Track column at the bar's 13/20",
       [&] {
         auto n = small;
         n.trackColumn = 300;
         return n;
       }(),
       684},
      {"never below the design",
       [&] {
         auto n = small;
         n.designWidth = 720;
         return n;
       }(),
       720},
  };
  for (const auto& c : cases) EXPECT_EQ(MinimumViewWidth(rects, c.needs), c.minimum) << c.what;
}

// At the minimum width the fitted Track column keeps its readable width.
TEST(ViewPlacementTest, AtTheMinimumWidthTheTrackColumnStaysReadable) {
  // Starting from columns of 40, 100 and 64, a resize to the computed minimum must leave Track at
  // least as wide as asked for.
  for (int track : {120, 200, 300}) {
    View view;
    view.columns = {40, 100, 64};
    ViewWidthNeeds needs{
        .designWidth = 330, .gridInset = kGridInset, .otherColumns = 104, .trackColumn = track};
    const int minimum = MinimumViewWidth(view.rects, needs);
    view.Resize(minimum, 310);
    EXPECT_GE(view.columns[1], track) << "at " << minimum;
  }
}
