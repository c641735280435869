#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/LibraryInfo.h"

class CCardLabels;

// The items of the Show selector: "All", "Console", every card label, and "Manage Cards..." when
// there is at least one label.
std::vector<std::string> ShowItems(const CCardLabels& labels);
// The items of the Default Location selector: "Console", then the labels of the two header card
// slots that have one and may be chosen.
std::vector<std::string> DefaultLocationItems(const LibraryInfo& info);

// The drop-down width in pixels for the longest card label.
int DropDownWidth(int longestLabelChars);

// The Default Location item to start on: the first item beginning with the registry's default
// card label (ignoring case) when the registry's user is the current one; else the slot 1 label,
// the slot 2 label, "Console" (index 0), the first of them that is offered.
int ChooseDefaultLocationIndex(const std::vector<std::string>& items, const LibraryInfo& info,
                               std::string_view registryUser, std::string_view currentUser,
                               std::string_view defaultCardLabel);

// The Show item after a refill: `showSelection` when it is 0 or 1, or a card of the list with a
// card ID; else 0.
int RefillShowIndex(int showSelection, const CCardLabels& labels);
// An item index kept across a refill: `index` when it is 0 or more and below `itemCount`, else 0.
int KeptIndex(int index, int itemCount);
