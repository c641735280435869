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
