/*
 * Formats the texts of the two status bar panes.
 */
#include "view/logic/StatusTexts.h"

#include "resources/StringTable.h"

std::string FocusPaneText(int focusRow, int visibleCount) {
  // Row 0 or an empty view gives the blank pane; focusRow is not checked against visibleCount.
  if (visibleCount < 1 || focusRow < 1) return " ";
  return std::to_string(focusRow) + " of " + std::to_string(visibleCount);
}

std::string PendingPaneText(bool pending) {
  return pending ? LoadString(kIdsHotSyncToUpdate) : " ";
}
