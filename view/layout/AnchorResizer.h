#pragma once

#include <vector>

#include "view/layout/LayoutRect.h"

// Which edges of the view a control follows.
enum AnchorFlag : unsigned {
  kAnchorMoveRight = 1,
  kAnchorMoveDown = 2,
  kAnchorStretchWidth = 4,
  kAnchorStretchHeight = 8,
};

// Pinned controls start here after every move.
inline constexpr int kPinnedLeft = 18;

// Moves and stretches controls with the view's right and bottom edges. The size at attach is the
// design size: the view never lays out smaller than that, so below it nothing moves.
class AnchorResizer {
 public:
  void Attach(int width, int height);
  // Entries apply in the order they were added; a control may have several.
  void Add(int id, unsigned flags, bool pinLeft = false);
  // Shifts the controls by the change since the previous size, then places the details panel
  // over the rich edit.
  void Apply(int width, int height, ControlRects& rects);

  int MinWidth() const { return m_minWidth; }
  int MinHeight() const { return m_minHeight; }

 private:
  struct Entry {
    int id;
    unsigned flags;
    bool pinLeft;
  };
  int m_minWidth = 0;
  int m_minHeight = 0;
  int m_lastWidth = 0;
  int m_lastHeight = 0;
  std::vector<Entry> m_entries;
};

// The view's entries, in their order.
void AddViewEntries(AnchorResizer& resizer);
