/*
 * Carries out the view's layout steps, each one editing a ControlRects map in place and skipping
 * controls that have no entry. Find and MoveBy are the shared helpers. MinimumViewWidth and
 * ViewColumnStretch only compute values. In ViewSizer::Resize, SetSelectorWidths runs before the
 * anchor resizer applies, and AlignRightPane runs after it.
 */
#include "view/layout/ViewPlacement.h"

#include <algorithm>

#include "resources/DialogTemplate.h"
#include "view/layout/AnchorResizer.h"

namespace {

// Null for an absent control, which lets callers skip it. Inserting other entries into a std::map
// leaves the pointer valid.
LayoutRect* Find(ControlRects& rects, int id) {
  const auto found = rects.find(id);
  return found == rects.end() ? nullptr : &found->second;
}

void MoveBy(LayoutRect& rect, int dx, int dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace

// operator[] creates or overwrites the entries. For client {0,0,600,400}: tab {0,378,58,400}, bar
// {58,378,600,400}, logo {510,381,594,400}.
void PlaceBottomControls(const LayoutRect& client, ControlRects& rects) {
  const int bottom = client.bottom;
  rects[kIdListTab] = {client.left, bottom - 22, client.left + 58, bottom};
  rects[kIdBottomBar] = {client.left + 58, bottom - 22, client.right, bottom};
  rects[kIdLogo] = {client.right - 90, bottom - 19, client.right - 6, bottom};
}

// The location combo keeps its right edge, and its label is moved so that the label's right edge
// becomes combo.left - 1. At width 500 a combo ending at 584 starts at 444, and a label ending at
// 430 moves 13 right. The label moves only when the combo is present.
void SetSelectorWidths(int width, ControlRects& rects) {
  const int selector = width >= kWideSelectorsWidth ? kWideSelector : kNarrowSelector;
  if (LayoutRect* combo = Find(rects, kIdDefaultLocationCombo)) {
    combo->left = combo->right - selector;
    if (LayoutRect* label = Find(rects, kIdDefaultLocationLabel))
      MoveBy(*label, combo->left - 1 - label->right, 0);
  }
  if (LayoutRect* show = Find(rects, kIdShowCombo)) show->right = show->left + selector;
}

void AlignRightPane(int width, ControlRects& rects) {
  const int edge = width - kRightPaneMargin;
  if (LayoutRect* combo = Find(rects, kIdDefaultLocationCombo)) {
    // The label moves by the same dx, so it keeps its distance from the combo.
    const int dx = edge - combo->right;
    MoveBy(*combo, dx, 0);
    if (LayoutRect* label = Find(rects, kIdDefaultLocationLabel)) MoveBy(*label, dx, 0);
  }
  for (int id : {kIdDetailsPlaceholder, kIdSongName, kIdDetailsPanel})
    if (LayoutRect* rect = Find(rects, id)) rect->right = edge;
  const LayoutRect* grid = Find(rects, kIdGrid);
  const LayoutRect* name = Find(rects, kIdSongName);
  // Without the grid or the header the horizontal step is already done, but nothing moves
  // vertically.
  if (grid == nullptr || name == nullptr) return;
  // Grid top 60 and header top 50 give dy 8, and the location name moves with the pane.
  const int dy = grid->top - 2 - name->top;
  for (int id : {kIdSongName, kIdDetailsPlaceholder, kIdDetailsPanel, kIdLocationName})
    if (LayoutRect* rect = Find(rects, id)) MoveBy(*rect, 0, dy);
}

// Each step moves 32 from index 1 to index 2, so the sum stays the same. With {.., 300, 40} and
// wanted 100: 268/72, then 236/104, then stop. Index 1 can end as low as 65, since a width of 97
// still gives one step.
void BalanceLocationColumn(std::vector<int>& widths, int wanted) {
  if (widths.size() < 3) return;
  while (widths[2] < wanted && widths[1] > 96) {
    widths[1] -= 32;
    widths[2] += 32;
  }
}

// Returns an empty rectangle when there is no total. The right edge only ever grows: with the
// Remove button ending at 300 and width 800, the box spans at least 308..784.
LayoutRect TotalTimeBox(const ControlRects& rects, int width) {
  const auto total = rects.find(kIdTotalTime);
  if (total == rects.end()) return {};
  LayoutRect box = total->second;
  if (const auto remove = rects.find(kIdRemove); remove != rects.end())
    box.left = remove->second.right + kTotalTimeGap;
  box.right = std::max(box.right, width - kRightPaneMargin);
  return box;
}

int MinimumViewWidth(const ControlRects& rects, const ViewWidthNeeds& needs) {
  int minimum = std::max(needs.designWidth, kWideSelectorsWidth);
  if (const auto remove = rects.find(kIdRemove); remove != rects.end())
    minimum = std::max(minimum,
                       remove->second.right + kTotalTimeGap + needs.totalText + kRightPaneMargin);
  if (const auto show = rects.find(kIdShowCombo); show != rects.end())
    minimum = std::max(minimum, show->second.left + kWideSelector + kTotalTimeGap +
                                    needs.locationLabelText + 1 + kWideSelector + kRightPaneMargin);
  // The bar sits at 13/20 of the width, the grid from its pinned left edge to a pixel before
  // the bar; the columns' fit leaves the last pixel free.
  const int wanted = kPinnedLeft + needs.gridInset + needs.otherColumns + needs.trackColumn + 1 + 1;
  // This is a ceiling division, so width * 13 / 20 reaches wanted. For wanted 400: 8012 / 13 =
  // 616, and 616 * 13 / 20 = 400.
  minimum = std::max(minimum, (wanted * 20 + 12) / 13);
  return minimum;
}

ColumnStretch ViewColumnStretch(int statusFloor) {
  return {.grows = 1, .shrinks = {0, 1, 2}, .floors = {statusFloor}};
}

bool MatchSplitterToGrid(ControlRects& rects) {
  LayoutRect* bar = Find(rects, kIdSplitter);
  const LayoutRect* grid = Find(rects, kIdGrid);
  if (bar == nullptr || grid == nullptr) return false;
  // An already aligned bar returns before the rich edit is touched, so repeated calls shift the
  // rich edit at most once.
  if (bar->top == grid->top - 2 && bar->bottom == grid->bottom + 2) return false;
  if (LayoutRect* richEdit = Find(rects, kIdDetailsPlaceholder);
      richEdit != nullptr && richEdit->left == bar->right + 1)
    richEdit->left += 2;
  bar->top = grid->top - 2;
  bar->bottom = grid->bottom + 2;
  return true;
}
