/*
 * Tests the item lists and indexes behind the view's Show and default-location drop-downs, built
 * from a label list or straight from the two card slots of a LibraryInfo. Slot and Info build
 * those slots; a slot with an empty card ID or label stands for no card.
 */
#include <gtest/gtest.h>

#include "cards/CCardLabels.h"
#include "platform/Text.h"
#include "view/logic/Selectors.h"

namespace {

using Items = std::vector<std::string>;

// A nonzero notSelectable keeps the slot out of the default-location list, as the cases at 653 and
// 655 show.
CardSlot Slot(const char* cardId, const char* label, std::uint8_t notSelectable = 0) {
  CardSlot slot{};
  text::CopyToArea(slot.cardId, cardId);
  text::CopyToArea(slot.label, label);
  slot.notSelectable = notSelectable;
  return slot;
}

LibraryInfo Info(const CardSlot& first, const CardSlot& second) {
  LibraryInfo info;  // no folder: a label list made from it holds the two cards alone
  info.cardSlots[0] = first;
  info.cardSlots[1] = second;
  return info;
}

// "All" and "Console" are always there; labelled cards follow, and "Manage Cards..." comes last
// only when at least one card exists.
TEST(SelectorsTest, ShowItems) {
  CCardLabels labels;
  labels.LoadAndMerge(Info(Slot("", ""), Slot("", "")));
  EXPECT_EQ(ShowItems(labels), (Items{"All", "Console"}));
  labels.LoadAndMerge(Info(Slot("R1", "Red"), Slot("B2", "Blue")));
  EXPECT_EQ(ShowItems(labels), (Items{"All", "Console", "Red", "Blue", "Manage Cards..."}));
  labels.FreeLabels();
  EXPECT_EQ(ShowItems(labels), (Items{"All", "Console"}));
}

TEST(SelectorsTest, DefaultLocationItems) {
  EXPECT_EQ(DefaultLocationItems(Info(Slot("R1", "Red"), Slot("B2", "Blue"))),
            (Items{"Console", "Red", "Blue"}));
  EXPECT_EQ(DefaultLocationItems(Info(Slot("R1", "Red", 1), Slot("B2", "Blue"))),
            (Items{"Console", "Blue"}));
  // The first slot has an ID but no label, and the second is marked not selectable, so only the
  // console is offered.
  EXPECT_EQ(DefaultLocationItems(Info(Slot("R1", ""), Slot("", "Blue", 1))), (Items{"Console"}));
}

// The width doubles once the longest label is past 16 characters: "Sixteen chars ok" is exactly 16
// and "Seventeen chars!!" is 17.
TEST(SelectorsTest, DropDownWidths) {
  EXPECT_EQ(DropDownWidth(0), 140);
  EXPECT_EQ(DropDownWidth(16), 140);
  EXPECT_EQ(DropDownWidth(17), 280);
  CCardLabels labels;
  labels.LoadAndMerge(Info(Slot("R1", "Sixteen chars ok"), Slot("", "")));
  EXPECT_EQ(DropDownWidth(labels.LongestLabel()), 140);
  labels.LoadAndMerge(Info(Slot("R1", "Seventeen chars!!"), Slot("", "")));
  EXPECT_EQ(DropDownWidth(labels.LongestLabel()), 280);
}

// The index points into the offered list; with both cards that is Console 0, Red 1, Blue 2. When
// the registry entry belongs to another user or names nothing offered, index 1 (the first card) is
// chosen, and 0 when only the console is offered.
TEST(SelectorsTest, DefaultLocationChoice) {
  const LibraryInfo both = Info(Slot("R1", "Red"), Slot("B2", "Blue"));
  struct Case {
    const char* what;
    LibraryInfo info;
    const char* registryUser;
    const char* registryLabel;
    int index;
  };
  const Case cases[] = {
      {"the registry's label, by prefix and in any case", both, "Tester", "bl", 2},
      {"the registry may choose the console", both, "Tester", "console", 0},
      {"another user's label is not taken", both, "Other", "Blue", 1},
      {"user names compare exactly", both, "tester", "Blue", 1},
      {"a label matching nothing", both, "Tester", "Green", 1},
      {"slot 2 when slot 1 is not offered", Info(Slot("R1", "Red", 1), Slot("B2", "Blue")), "", "",
       1},
      {"the console without cards", Info(Slot("", ""), Slot("", "")), "", "", 0},
  };
  for (const Case& c : cases) {
    const Items offered = DefaultLocationItems(c.info);
    EXPECT_EQ(
        ChooseDefaultLocationIndex(offered, c.info, c.registryUser, "Tester", c.registryLabel),
        c.index)
        << c.what;
  }
}

// With two cards the Show items are All, Console, Red, Blue and Manage Cards..., so selections 0
// to 3 are kept while 4 (the manage entry) and out-of-range values fall back to 0. KeptIndex keeps
// an index only if it is below the count.
TEST(SelectorsTest, RefillAndKeptIndexes) {
  CCardLabels labels;
  labels.LoadAndMerge(Info(Slot("R1", "Red"), Slot("B2", "Blue")));
  const std::pair<int, int> refills[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {99, 0}};
  for (const auto& [selection, index] : refills)
    EXPECT_EQ(RefillShowIndex(selection, labels), index) << selection;

  EXPECT_EQ(KeptIndex(2, 3), 2);
  EXPECT_EQ(KeptIndex(3, 3), 0);
  EXPECT_EQ(KeptIndex(-1, 3), 0);
}

}  // namespace
