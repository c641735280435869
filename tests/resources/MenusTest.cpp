// The context menus as data: their items, ids and greyed states, and the card labels put in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Menus.h"

namespace {

// "Text=id", "-" for a separator, " (grey)" for a greyed item, "Text{...}" for a submenu.
std::string Describe(const MenuItemResource& popup) {
  std::string text;
  for (const MenuItemResource& item : popup.items) {
    if (!text.empty()) text += ", ";
    if (item.separator) {
      text += "-";
      continue;
    }
    text += item.text;
    if (item.IsSubmenu())
      text += "{" + Describe(item) + "}";
    else
      text += "=" + std::to_string(item.id);
    if (item.grayed) text += " (grey)";
  }
  return text;
}

TEST(MenusTest, PopupsAsTheResourcesHoldThem) {
  const struct {
    int id;
    const char* items;
  } cases[] = {
      {214, "Delete=32768, -, Change Location=0 (grey)"},
      {215, "Delete=32768, -, Change Location{Console=32769, Card 1=32770, Card 2=32771}"},
      {220, "Delete=32772 (grey), -, Change Location=32773 (grey)"},
      {221, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(LoadPopupMenu(c.id)), c.items) << c.id;
}

TEST(MenusTest, CardLabelsTakeThePlaceOfCardOneAndTwo) {
  const struct {
    std::vector<std::string> labels;
    const char* items;
  } cases[] = {
      {{}, "Delete=32768, -, Change Location{Console=32769}"},
      {{"Red"}, "Delete=32768, -, Change Location{Console=32769, Red=32772}"},
      // An empty label is still a card, never a separator.
      {{"Red", "", "Blue"},
       "Delete=32768, -, Change Location{Console=32769, Red=32772, =32773, Blue=32774}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(WithCardLabels(LoadPopupMenu(kMenuSongs), c.labels)), c.items);
  // The other menus have no card list to fill.
  EXPECT_EQ(Describe(WithCardLabels(LoadPopupMenu(kMenuSongsLocked), {"Red"})),
            "Delete=32768, -, Change Location=0 (grey)");
}

}  // namespace
