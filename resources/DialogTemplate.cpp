/*
 * Holds the music view's control positions as a fixed table of id and rectangle in dialog units. A
 * lookup scans it by control id, the first match wins, and an id outside the table yields nothing.
 */
#include "resources/DialogTemplate.h"

#include <array>

namespace {

struct TemplateEntry {
  int id;
  DialogRect rect;
};

constexpr std::array kEntries{
    TemplateEntry{kIdShowLabel, {11, 11, 30, 10}},
    TemplateEntry{kIdShowCombo, {43, 10, 58, 52}},
    TemplateEntry{kIdDefaultLocationLabel, {45, 11, 73, 10}},
    TemplateEntry{kIdDefaultLocationCombo, {121, 10, 88, 52}},
    TemplateEntry{kIdGrid, {11, 31, 99, 116}},
    TemplateEntry{kIdSplitter, {113, 30, 4, 117}},
    TemplateEntry{kIdSongName, {124, 30, 85, 17}},
    TemplateEntry{kIdLocationName, {158, 34, 46, 10}},
    TemplateEntry{kIdDetailsPlaceholder, {124, 47, 84, 100}},
    TemplateEntry{kIdAddSong, {10, 154, 60, 14}},
    TemplateEntry{kIdRemove, {75, 154, 60, 14}},
    TemplateEntry{kIdTotalTime, {118, 156, 90, 10}},
    TemplateEntry{kIdBottomBar, {0, 182, 220, 9}},
    TemplateEntry{kIdListTab, {0, 181, 34, 10}},
    TemplateEntry{kIdLogo, {160, 179, 56, 11}},
};

}  // namespace

// The scan runs in order through the fifteen entries. For example id 227 returns {11, 31, 99,
// 116}, and an unknown id such as 0 falls through to nullopt.
std::optional<DialogRect> TemplatePosition(int id) {
  for (const TemplateEntry& entry : kEntries)
    if (entry.id == id) return entry.rect;
  return std::nullopt;
}
