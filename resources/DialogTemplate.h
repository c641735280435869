#pragma once

#include <optional>

// Dialog template 201, the music view: its controls' design positions in dialog units.

// Control ids of the template.
inline constexpr int kIdAddSong = 203;
inline constexpr int kIdSplitter = 207;
inline constexpr int kIdDetailsPlaceholder = 220;
inline constexpr int kIdSongName = 224;
inline constexpr int kIdLocationName = 225;
inline constexpr int kIdRemove = 226;
inline constexpr int kIdGrid = 227;
inline constexpr int kIdLogo = 228;
inline constexpr int kIdBottomBar = 229;
inline constexpr int kIdListTab = 230;
inline constexpr int kIdShowLabel = 231;
inline constexpr int kIdShowCombo = 232;
inline constexpr int kIdDefaultLocationLabel = 233;
inline constexpr int kIdTotalTime = 234;
inline constexpr int kIdDefaultLocationCombo = 235;

struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The template's whole client area.
inline constexpr DialogRect kTemplateSize{0, 0, 220, 191};

// The design position of control `id`, or nothing for an id the template does not hold.
std::optional<DialogRect> TemplatePosition(int id);

// Dialog units to pixels through the dialog font's base units (its average character width and
// its height): x * baseX / 4, y * baseY / 8.
struct DialogUnits {
  int baseX = 4;
  int baseY = 8;
  int X(int units) const { return units * baseX / 4; }
  int Y(int units) const { return units * baseY / 8; }
  DialogRect ToPixels(const DialogRect& rect) const {
    return {X(rect.x), Y(rect.y), X(rect.width), Y(rect.height)};
  }
};
