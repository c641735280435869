/*
 * Builds the context menus as plain data. LoadPopupMenu returns one menu's "PopUp" item together
 * with its children. WithCardLabels takes such a result and replaces the fixed card entries of its
 * location submenu with the caller's labels, and it changes a popup only when its third item is a
 * submenu that holds Card 1.
 */
#include "resources/Menus.h"

#include <algorithm>
#include <utility>

namespace {

MenuItemResource Item(std::string text, int id, bool grayed = false) {
  MenuItemResource item;
  item.text = std::move(text);
  item.id = id;
  item.grayed = grayed;
  return item;
}

MenuItemResource Separator() {
  MenuItemResource item;
  item.separator = true;
  return item;
}

}  // namespace

MenuItemResource LoadPopupMenu(int id) {
  MenuItemResource popup = Item("PopUp", 0);
  switch (id) {
    case kMenuSongsLocked:
      // Here "Change Location" has id 0 and no items, so it is not a submenu, and WithCardLabels
      // returns this menu unchanged.
      popup.items = {Item("Delete", kIdmDelete), Separator(), Item("Change Location", 0, true)};
      break;
    case kMenuSongs: {
      MenuItemResource location = Item("Change Location", 0);
      location.items = {Item("Console", kIdmConsole), Item("Card 1", kIdmCard1),
                        Item("Card 2", kIdmCard2)};
      popup.items = {Item("Delete", kIdmDelete), Separator(), location};
      break;
    }
    case kMenuNoSongs:
      popup.items = {Item("Delete", kIdmNoSongsDelete, true), Separator(),
                     Item("Change Location", kIdmNoSongsChangeLocation, true)};
      break;
    default:
      // Item already left the list empty. An unknown id gives a PopUp with no items, for which
      // IsSubmenu is false.
      popup.items.clear();
      break;
  }
  return popup;
}

MenuItemResource WithCardLabels(MenuItemResource popup, const std::vector<std::string>& labels) {
  // Menus 214 and 220, and anything shorter than three items, come back unchanged.
  if (popup.items.size() < 3 || !popup.items[2].IsSubmenu()) return popup;
  std::vector<MenuItemResource>& items = popup.items[2].items;
  const auto isCard1 = [](const MenuItemResource& item) { return item.id == kIdmCard1; };
  auto at = std::find_if(items.begin(), items.end(), isCard1);
  if (at == items.end()) return popup;
  std::vector<MenuItemResource> cards;
  for (std::size_t i = 0; i < labels.size(); ++i)
    cards.push_back(Item(labels[i], kIdmFirstCardLabel + static_cast<int>(i)));
  // The labels go in before Card 1, and then both fixed cards are erased. With labels {A, B} the
  // submenu becomes Console, A (32772), B (32773).
  items.insert(at, cards.begin(), cards.end());
  std::erase_if(items, [](const MenuItemResource& item) {
    return item.id == kIdmCard1 || item.id == kIdmCard2;
  });
  return popup;
}
