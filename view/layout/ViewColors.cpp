/*
 * Maps each view part to an index into the host's colour table. Parts that return the same index
 * paint in the same colour.
 */
#include "view/layout/ViewColors.h"

int HostColorIndex(ViewPart part) {
  switch (part) {
    case ViewPart::kGround:
    case ViewPart::kButtonGround:
    case ViewPart::kListOddRows:
    case ViewPart::kTabGround:
      return 6;
    case ViewPart::kText:
    case ViewPart::kListText:
    case ViewPart::kDetailsText:
      return 1;
    case ViewPart::kListRows:
    case ViewPart::kDetailsGround:
      return 5;
    case ViewPart::kListSelection:
      return 10;
    case ViewPart::kListHeader:
    case ViewPart::kAccent:
    case ViewPart::kTabFrame:
      return 3;
    case ViewPart::kListHeaderText:
      return 2;
    case ViewPart::kSideBar:
      return 7;
    case ViewPart::kTabText:
    case ViewPart::kFocusRing:
      return 9;
  }
  // Reached only for a value that is not one of the enumerators, for example one cast from an
  // integer.
  return 1;
}
