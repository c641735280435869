/*
 * Turns the space needs computed by devicesync into one status line. It joins the needs of the
 * shown storage with "; " and flags the line when any of them will not fit.
 */
#include "view/logic/SpaceLine.h"

SpaceLine SpaceLineFor(const std::vector<devicesync::SpaceNeed>& needs,
                       std::string_view shownCardId) {
  SpaceLine line;
  for (const devicesync::SpaceNeed& need : needs) {
    if (!shownCardId.empty() && need.cardId != shownCardId) continue;
    if (!line.text.empty()) line.text += "; ";
    line.text += devicesync::SpaceNeedText(need);
    line.wontFit = line.wontFit || need.WillNotFit();
  }
  if (line.wontFit) line.text = "Will not fit: " + line.text;
  return line;
}

SpaceLine SpaceLineForLibrary(const RecordArray& records, const std::string& libraryFolder,
                              std::string_view shownCardId) {
  std::vector<devicesync::KnownSpace> known;
  // A read failure or no recorded space gives the empty line.
  if (devicesync::ReadKnownSpace(libraryFolder, known) != 0 || known.empty()) return {};
  std::vector<devicesync::SpaceNeed> needs = devicesync::SpaceNeeds(records, libraryFolder, known);
  // Needs whose bytesFree tests false are dropped before the card filter is applied.
  std::erase_if(needs, [](const devicesync::SpaceNeed& need) { return !need.bytesFree; });
  return SpaceLineFor(needs, shownCardId);
}
