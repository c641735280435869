#pragma once

#include <string>
#include <vector>

// The view's context menus, as data: each has one "PopUp" submenu that is shown at the mouse.

inline constexpr int kMenuSongsLocked = 214;  // "Delete", a greyed "Change Location"
inline constexpr int kMenuSongs = 215;        // "Delete" and the "Change Location" submenu
inline constexpr int kMenuNoSongs = 220;      // both greyed

// Command ids of the menus.
inline constexpr int kIdmDelete = 32768;
inline constexpr int kIdmConsole = 32769;
inline constexpr int kIdmCard1 = 32770;
inline constexpr int kIdmCard2 = 32771;
// Card label i of the label list is command kIdmFirstCardLabel + i.
inline constexpr int kIdmFirstCardLabel = 32772;
// Menu 220's own ids; its items are greyed, so these never arrive as commands.
inline constexpr int kIdmNoSongsDelete = 32772;
inline constexpr int kIdmNoSongsChangeLocation = 32773;

struct MenuItemResource {
  std::string text;
  int id = 0;  // 0 for a separator and a submenu
  bool grayed = false;
  bool separator = false;
  std::vector<MenuItemResource> items;  // a submenu's items

  bool IsSubmenu() const { return !items.empty(); }
};

// Menu `id`'s "PopUp" submenu; an empty one for an id the resources do not hold.
MenuItemResource LoadPopupMenu(int id);

// Menu 215's "PopUp" with the card labels in its "Change Location" submenu (the third item): label
// i becomes command kIdmFirstCardLabel + i before "Card 1", and "Card 1" and "Card 2" go.
MenuItemResource WithCardLabels(MenuItemResource popup, const std::vector<std::string>& labels);
