/*
 * Turns the library header's two card slots into import Locations. LocationChoices lists the
 * selectable slots after "Console", and LocationForIndex maps a list index back to its slot.
 * OfferedCards narrows the slots to cards still in the label list, and CardFolderName gives the
 * sub-folder a card's copies go into.
 */
#include "import/ImportLocation.h"

#include "cards/CCardLabels.h"
#include "cards/UserInfoFile.h"
#include "cards/UserSettingsFile.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"

void ImportLocation::WriteField(SongRecord& record) const {
  SetLocation(record, cardId, label);
}

bool IsSelectableSlot(const CardSlot& slot) {
  return slot.label[0] != '\0' && slot.notSelectable == 0;
}

namespace {

ImportLocation FromSlot(const CardSlot& slot) {
  return {std::string(text::AreaText(slot.cardId)), std::string(text::AreaText(slot.label))};
}

}  // namespace

ImportLocation LocationForIndex(const CardSlot (&slots)[2], int index) {
  if (index == kFirstCardIndex) {
    // Index 1 is the first entry after Console: slot 1 when it was listed, otherwise slot 2.
    const bool takeSecond = slots[0].notSelectable == 1 || slots[0].label[0] == '\0';
    return FromSlot(slots[takeSecond ? 1 : 0]);
  }
  if (index == kSecondCardIndex) return FromSlot(slots[1]);
  // Index 0 and any unknown index give the default, the console ID with an empty label.
  return {};
}

std::vector<std::string> LocationChoices(const CardSlot (&slots)[2]) {
  std::vector<std::string> choices{kConsoleChoiceText};
  for (const CardSlot& slot : slots)
    if (IsSelectableSlot(slot)) choices.emplace_back(text::AreaText(slot.label));
  return choices;
}

LibraryInfo OfferedCards(const LibraryInfo& info, const CCardLabels& labels) {
  LibraryInfo offered = info;
  if (!labels.IsLoaded()) return offered;
  for (CardSlot& slot : offered.cardSlots) {
    std::string label;
    // Only labelled slots are checked, and a card stays offered only when LabelForId returns
    // exactly 1. The change is made on the copy, so `info` keeps its marks.
    if (slot.label[0] != '\0' && labels.LabelForId(text::AreaText(slot.cardId), label) != 1)
      slot.notSelectable = 1;
  }
  return offered;
}

std::string CardFolderName(std::string_view cardId) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto escape = [](std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  };
  std::string name;
  // A whole "." becomes "%2E" and ".." becomes "%2E%2E", so neither names the folder itself or its
  // parent.
  if (cardId == "." || cardId == "..") {
    for (const char c : cardId) escape(name, static_cast<unsigned char>(c));
    return name;
  }
  // The library's own files, their locks, marks and temporary files stand beside the card
  // folders: a card named like one of them would take its place.
  for (const std::string_view own :
       {kLibraryFileName, kLabelsFileName, kUserInfoFileName, kUserSettingsFileName,
        kDeviceSpaceFileName}) {
    // Escaping only the first byte is enough to make the name differ from an own file's name and
    // any longer name starting with it.
    if (cardId.starts_with(own)) {
      escape(name, static_cast<unsigned char>(cardId.front()));
      cardId.remove_prefix(1);
      break;
    }
  }
  for (const char c : cardId) {
    // Escaping "%" itself keeps the mapping one-to-one: "a/b" gives "a%2Fb", while a literal
    // "a%2Fb" gives "a%252Fb".
    if (c == '/' || c == '\0' || c == '%')
      escape(name, static_cast<unsigned char>(c));
    else
      name += c;
  }
  return name;
}
