/*
 * Moves and stretches the view's control rectangles as its window resizes, each by its anchor
 * flags, never laying them out below the size given to Attach. Attach clears the entries, so
 * AddViewEntries must follow it. Each Apply works from the size of the one before, then rebuilds
 * the details panel's rectangle from its placeholder's.
 */
#include "view/layout/AnchorResizer.h"

#include <algorithm>

#include "resources/DialogTemplate.h"

void AnchorResizer::Attach(int width, int height) {
  m_minWidth = m_lastWidth = width;
  m_minHeight = m_lastHeight = height;
  m_entries.clear();
}

void AnchorResizer::Add(int id, unsigned flags, bool pinLeft) {
  m_entries.push_back({id, flags, pinLeft});
}

void AnchorResizer::Apply(int width, int height, ControlRects& rects) {
  // Both sizes are clamped to the minimum first, so shrinking below it moves nothing and growing
  // back counts only from it: minimum 400, last 300, new 500 gives dw 100; last 500, new 300 gives
  // -100.
  const int dw = std::max(width, m_minWidth) - std::max(m_lastWidth, m_minWidth);
  const int dh = std::max(height, m_minHeight) - std::max(m_lastHeight, m_minHeight);
  for (const Entry& entry : m_entries) {
    const auto found = rects.find(entry.id);
    // A control with no rectangle is skipped.
    if (found == rects.end()) continue;
    LayoutRect& rect = found->second;
    if (entry.flags & kAnchorStretchHeight) rect.bottom += dh;
    if (entry.flags & kAnchorStretchWidth) rect.right += dw;
    if (entry.flags & kAnchorMoveDown) {
      rect.top += dh;
      rect.bottom += dh;
    }
    if (entry.flags & kAnchorMoveRight) {
      rect.left += dw;
      rect.right += dw;
    }
    // Pinning after the move keeps the left edge where it was while the right edge moved, so the
    // control widens.
    if (entry.pinLeft) rect.left = kPinnedLeft;
  }
  m_lastWidth = width;
  m_lastHeight = height;
  if (const auto richEdit = rects.find(kIdDetailsPlaceholder); richEdit != rects.end())
    rects[kIdDetailsPanel] = DetailsPanelRect(richEdit->second);
}

void AddViewEntries(AnchorResizer& resizer) {
  resizer.Add(kIdSplitter, kAnchorMoveRight);
  // The grid keeps its left edge and so stretches with the width.
  resizer.Add(kIdGrid, kAnchorMoveRight, true);
  for (int id : {kIdDefaultLocationLabel, kIdDefaultLocationCombo, kIdDetailsPlaceholder,
                 kIdSongName, kIdLocationName})
    resizer.Add(id, kAnchorMoveRight);
  resizer.Add(kIdTotalTime, kAnchorMoveRight | kAnchorMoveDown);
  resizer.Add(kIdAddSong, kAnchorMoveDown);
  resizer.Add(kIdRemove, kAnchorMoveDown);
  resizer.Add(kIdBottomBar, kAnchorStretchWidth | kAnchorMoveDown);
  resizer.Add(kIdLogo, kAnchorMoveRight | kAnchorMoveDown);
  resizer.Add(kIdListTab, kAnchorMoveDown);
  // These three are added a second time, so they move right and also stretch with the height.
  for (int id : {kIdSplitter, kIdGrid, kIdDetailsPlaceholder})
    resizer.Add(id, kAnchorStretchHeight);
}
