#pragma once

#include <span>

// Where the desktop's window comes back at a start, and how small it may get; without Qt.
namespace desktoplogic {

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// How much of the window's top edge, where its title bar is, must lie on a screen for a person
// to grab the window and move it.
inline constexpr int kGrabWidth = 80;
inline constexpr int kGrabHeight = 24;

// The window as it was left, when a person can still grab it on one of `screens` (the screens'
// available areas, the primary one first); otherwise moved onto the screen it overlaps most, or
// the primary one, wholly. Either way no larger than that screen.
WindowRect PlaceOnScreens(const WindowRect& window, std::span<const WindowRect> screens);

// The window's minimum: the music view at its design size beside the view switcher, between the
// menu bar and the status bar, and wider by `trackRoom`: at its design width in today's fonts the
// view's selectors keep their text but its Track column is left next to no room.
WindowSize MinimumWindowSize(WindowSize viewDesign, int trackRoom, int switcherWidth,
                             int menuBarHeight, int statusBarHeight);

}  // namespace desktoplogic
