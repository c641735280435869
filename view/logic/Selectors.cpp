/*
 * Builds the item lists for the Show and Default Location selectors, and picks the item each one
 * starts on or keeps after a refill. Show items are two fixed strings followed by the card labels,
 * so Show index 2 and up maps to a label entry. Default Location items are "Console" then the
 * offered slot labels. ChooseDefaultLocationIndex searches that same list.
 */
#include "view/logic/Selectors.h"

#include "cards/CCardLabels.h"
#include "platform/Text.h"
#include "resources/StringTable.h"

namespace {

// A header card the user may choose as the default location.
bool Offered(const CardSlot& slot) {
  return !text::AreaText(slot.label).empty() && slot.notSelectable == 0;
}

// The index of the item that is exactly the label of `slot`, or -1.
int FindSlotItem(const std::vector<std::string>& items, const CardSlot& slot) {
  if (!Offered(slot)) return -1;
  const std::string_view label = text::AreaText(slot.label);
  // The loop starts at 1 to skip item 0, the console entry, so a slot label equal to the console
  // string is never matched there.
  for (std::size_t i = 1; i < items.size(); ++i)
    if (items[i] == label) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<std::string> ShowItems(const CCardLabels& labels) {
  std::vector<std::string> items{LoadString(kIdsAll), LoadString(kIdsConsole)};
  const int count = labels.GetLabelCount();
  for (int i = 0; i < count; ++i) {
    std::string label;
    labels.LabelAt(i, label);
    items.push_back(std::move(label));
  }
  // The manage entry is added only after at least one label, so it sits at index count + 2.
  if (count >= 1) items.emplace_back(LoadString(kIdsManageCards));
  return items;
}

std::vector<std::string> DefaultLocationItems(const LibraryInfo& info) {
  std::vector<std::string> items{LoadString(kIdsConsole)};
  for (const CardSlot& slot : info.cardSlots)
    if (Offered(slot)) items.emplace_back(text::AreaText(slot.label));
  return items;
}

int DropDownWidth(int longestLabelChars) {
  // A label of 17 or more characters gets the double width; one of 16 still gets 140.
  return longestLabelChars >= 17 ? 280 : 140;
}

int ChooseDefaultLocationIndex(const std::vector<std::string>& items, const LibraryInfo& info,
                               std::string_view registryUser, std::string_view currentUser,
                               std::string_view defaultCardLabel) {
  // The registry's default card counts only for the user it was saved for. The match is a prefix
  // test, so a default label "Car" also matches an item "Cards".
  if (registryUser == currentUser) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (text::StartsWithNoCase(items[i], defaultCardLabel)) return static_cast<int>(i);
  }
  for (const CardSlot& slot : info.cardSlots) {
    const int index = FindSlotItem(items, slot);
    if (index >= 0) return index;
  }
  return 0;
}

int RefillShowIndex(int showSelection, const CCardLabels& labels) {
  if (showSelection == 0 || showSelection == 1) return showSelection;
  std::string cardId;
  // IdAtLocation must return 1 and give a non-empty ID; a card missing from the list falls back to
  // All.
  if (showSelection >= 2 && labels.IdAtLocation(cardId, showSelection) == 1 && !cardId.empty())
    return showSelection;
  return 0;
}

int KeptIndex(int index, int itemCount) {
  return index >= 0 && index < itemCount ? index : 0;
}
