#pragma once

class CCardLabels;

#include <string>
#include <string_view>
#include <vector>

#include "store/LibraryInfo.h"
#include "store/SongRecord.h"

// Where an import goes. The location key is the card ID ("0" for the console); the location
// field of a record is the card ID, a NUL and the card label.
struct ImportLocation {
  std::string cardId = kConsoleCardId;
  std::string label;

  const std::string& Key() const { return cardId; }
  // Writes the location field of `record`.
  void WriteField(SongRecord& record) const;
  bool operator==(const ImportLocation&) const = default;
};

// Location indexes of the Add File dialog and the Default Location selector.
inline constexpr int kConsoleIndex = 0;
inline constexpr int kFirstCardIndex = 1;
inline constexpr int kSecondCardIndex = 2;

// The text of the console choice.
inline constexpr char kConsoleChoiceText[] = "Console";

// A header card slot is offered as a Location when it has a label and is not marked
// notSelectable.
bool IsSelectableSlot(const CardSlot& slot);

// The Location of a dialog or selector index: 0 the console, 1 the card of slot 1, 2 the card of
// slot 2. Choice 1 takes slot 2 when slot 1 is marked notSelectable or, since the list leaves
// such a slot out, has no label: the card reached is always the one whose label was shown.
// Other indexes give the console.
ImportLocation LocationForIndex(const CardSlot (&slots)[2], int index);

// The texts of the Location list, in index order: "Console", then the label of each selectable
// slot.
std::vector<std::string> LocationChoices(const CardSlot (&slots)[2]);

// The header's cards as every list of locations offers them: a card that is no longer in the
// loaded label list (deleted in Manage Cards) is not offered, though the header keeps it until the
// next sync. Without a loaded list the slots stay as they are.
LibraryInfo OfferedCards(const LibraryInfo& info, const CCardLabels& labels);

// The name of a card's sub-folder of the library folder. Card IDs come from a file another
// program writes, so "/", NUL and "%" bytes and a whole "." or ".." are written as "%" and two
// upper-case hex digits; every other byte stays as it is. Ordinary IDs keep their own names, two
// IDs never share a folder and none reaches outside the library folder. An empty ID has no
// folder: the result is empty.
std::string CardFolderName(std::string_view cardId);
