#pragma once

// The parts of the view that paint with a colour of the host's table, so that a scheme the host
// switches to (High Contrast) reaches every one of them.
enum class ViewPart {
  kGround,        // the view behind its controls
  kText,          // labels, the total, the buttons' and selectors' texts
  kButtonGround,  // buttons and selectors
  kListRows,      // the list's even rows and its ground below the last row
  kListOddRows,
  kListText,
  kListSelection,
  kListHeader,  // the list's header row, as the header statics
  kListHeaderText,
  kDetailsGround,
  kDetailsText,
  kSideBar,    // the bar between the list and the details
  kAccent,     // the bottom bar, the frames and the header statics
  kTabGround,  // the "List" tab
  kTabFrame,
  kTabText,
  kFocusRing,
};

// Index 1 to 11 into the host's colour table. Each part's text sits on a ground that differs
// from it in both the default and the high-contrast table.
int HostColorIndex(ViewPart part);
