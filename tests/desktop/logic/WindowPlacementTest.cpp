/*
 * Tests PlaceOnScreens, which takes the rectangle a window was left at and the screens known now,
 * and gives back where the window should reappear. It also tests MinimumWindowSize. In the cases
 * below, a window keeps its place when at least 80 pixels of its top edge lie on a screen.
 * Otherwise it is moved just far enough to fit a screen, and shrunk to that screen when it is
 * larger. With no screens it is returned unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/logic/WindowPlacement.h"

namespace desktoplogic {
// What a failed comparison prints.
void PrintTo(const WindowRect& r, std::ostream* out) {
  *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}
}  // namespace desktoplogic

namespace {

using desktoplogic::MinimumWindowSize;
using desktoplogic::PlaceOnScreens;
using desktoplogic::WindowRect;
using desktoplogic::WindowSize;

// One 1920 x 1080 screen with a 30-pixel panel at its top, and a second one to its right.
constexpr WindowRect kPrimary{0, 30, 1920, 1050};
// A second screen with no panel, starting at the primary's right edge, so x from 1920 to 3199
// belongs to it.
constexpr WindowRect kRight{1920, 0, 1280, 1024};

// One placement case: `left` is the rectangle as the window was left, `screens` the usable screen
// areas now, and `restored` the rectangle expected back.
struct Placement {
  std::string what;
  WindowRect left;
  std::vector<WindowRect> screens;
  WindowRect restored;
};

// The moved cases go just inside the edge they crossed. For example, a 1000-wide window off the
// right of kPrimary gets x = 1920 - 1000 = 920, and a 640-high one below it gets y = 30 + 1050 -
// 640 = 440.
TEST(WindowPlacement, ComesBackWhereAPersonCanGrabIt) {
  const std::vector<Placement> cases = {
      {"wholly on the screen", {100, 100, 1000, 640}, {kPrimary}, {100, 100, 1000, 640}},
      {"partly off the right edge, its title bar still there",
       {1800, 100, 1000, 640},
       {kPrimary},
       {1800, 100, 1000, 640}},
      {"80 pixels of its title bar on the screen",
       {1840, 100, 1000, 640},
       {kPrimary},
       {1840, 100, 1000, 640}},
      {"79 pixels are too few to grab", {1841, 100, 1000, 640}, {kPrimary}, {920, 100, 1000, 640}},
      {"wholly right of the only screen",
       {2500, 200, 1000, 640},
       {kPrimary},
       {920, 200, 1000, 640}},
      {"on a second screen", {2000, 100, 1000, 640}, {kPrimary, kRight}, {2000, 100, 1000, 640}},
      {"on a second screen since unplugged",
       {2000, 100, 1000, 640},
       {kPrimary},
       {920, 100, 1000, 640}},
      {"its title bar under the panel", {100, 10, 1000, 640}, {kPrimary}, {100, 30, 1000, 640}},
      {"its title bar above every screen, its lower part showing",
       {100, -500, 1000, 640},
       {kPrimary},
       {100, 30, 1000, 640}},
      {"below every screen", {100, 5000, 1000, 640}, {kPrimary}, {100, 440, 1000, 640}},
      {"left and above, onto the screen it overlaps most",
       {-3000, -3000, 800, 600},
       {kPrimary, kRight},
       {0, 30, 800, 600}},
      {"mostly on the second screen, its title bar off it",
       {2000, -300, 800, 600},
       {kPrimary, kRight},
       {2000, 0, 800, 600}},
      {"larger than the screen it is on", {0, 30, 2500, 1400}, {kPrimary}, {0, 30, 1920, 1050}},
      {"larger than the screen, and off it",
       {4000, 4000, 2500, 1400},
       {kPrimary},
       {0, 30, 1920, 1050}},
      {"narrower than the grab width, wholly shown",
       {10, 40, 50, 20},
       {kPrimary},
       {10, 40, 50, 20}},
      {"no screens known: as it was", {-4000, 0, 1000, 640}, {}, {-4000, 0, 1000, 640}},
  };
  // Each failure prints the case's `what` and both rectangles, the rectangles through the PrintTo
  // above.
  for (const Placement& c : cases)
    EXPECT_EQ(PlaceOnScreens(c.left, c.screens), c.restored) << c.what;
}

TEST(WindowPlacement, MinimumHoldsTheViewAndTheDesktopsBars) {
  // The expected size equals 385 + 240 + 140 wide and 382 + 23 + 26 high.
  EXPECT_EQ(MinimumWindowSize({385, 382}, 240, 140, 23, 26), (WindowSize{765, 431}));
}

}  // namespace
