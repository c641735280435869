/*
 * Decides where a saved window reappears and how small it may get, using plain rectangles.
 * PlaceOnScreens keeps the window's position on the first screen where its title strip can be
 * grabbed, and only shrinks its size there. Failing that, it picks the screen it overlaps most,
 * the first screen on ties or when it overlaps none, and clamps the window inside that screen.
 */
#include "desktop/logic/WindowPlacement.h"

#include <algorithm>

namespace desktoplogic {

namespace {

WindowRect Intersection(const WindowRect& a, const WindowRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that are apart or only touch at an edge give an all-zero rectangle, whose area is
  // 0.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

long long Area(const WindowRect& rect) {
  // The product is taken as long long so that large widths and heights do not overflow int.
  return static_cast<long long>(rect.width) * rect.height;
}

bool CanBeGrabbed(const WindowRect& window, const WindowRect& screen) {
  const WindowRect top{window.x, window.y, window.width, std::min(window.height, kGrabHeight)};
  const WindowRect shown = Intersection(top, screen);
  // The strip must show in full height. A window 1000 wide needs at least 80 of its top 24 rows'
  // pixels across on the screen, and a window 50 wide needs all 50.
  return shown.width >= std::min(window.width, kGrabWidth) && shown.height >= top.height &&
         shown.height > 0;
}

// Moves `from` along one axis so that [from, from + length) lies in [start, start + room).
int Clamp(int from, int length, int start, int room) {
  // When the length exceeds the room, the upper bound drops to start and pins the window to the
  // left or top edge; from 1900 with length 400, start 0 and room 1920 gives 1520.
  return std::clamp(from, start, start + std::max(room - length, 0));
}

}  // namespace

WindowRect PlaceOnScreens(const WindowRect& window, std::span<const WindowRect> screens) {
  if (screens.empty()) return window;
  for (const WindowRect& screen : screens) {
    if (!CanBeGrabbed(window, screen)) continue;
    // A screen made smaller since keeps the window where it was, but not larger than itself.
    return {window.x, window.y, std::min(window.width, screen.width),
            std::min(window.height, screen.height)};
  }
  const WindowRect* best = &screens.front();
  for (const WindowRect& screen : screens)
    if (Area(Intersection(window, screen)) > Area(Intersection(window, *best))) best = &screen;
  const int width = std::min(window.width, best->width);
  const int height = std::min(window.height, best->height);
  return {Clamp(window.x, width, best->x, best->width),
          Clamp(window.y, height, best->y, best->height), width, height};
}

WindowSize MinimumWindowSize(WindowSize viewDesign, int trackRoom, int switcherWidth,
                             int menuBarHeight, int statusBarHeight) {
  return {viewDesign.width + trackRoom + switcherWidth,
          viewDesign.height + menuBarHeight + statusBarHeight};
}

}  // namespace desktoplogic
