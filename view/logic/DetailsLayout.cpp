/*
 * Works out the details panel's line count, content height and scroll limits. Each function widens
 * to a larger type or clamps, so huge values stop at INT_MAX and negative inputs count as zero.
 */
#include "view/logic/DetailsLayout.h"

#include <algorithm>
#include <limits>

int DetailsLineCount(std::string_view text) {
  std::size_t lines = 1;
  if (text.size() > 1)
    lines += static_cast<std::size_t>(std::count(text.begin() + 1, text.end(), '\n'));
  return static_cast<int>(std::min<std::size_t>(lines, std::numeric_limits<int>::max()));
}

int DetailsContentHeight(int lines, int lineHeight) {
  const long long height =
      static_cast<long long>(std::max(lines, 0)) * std::max(lineHeight, 0) + kDetailsExtraHeight;
  // 10 lines at 16 pixels give 180.
  return static_cast<int>(std::min<long long>(height, std::numeric_limits<int>::max()));
}

int MaxDetailsScroll(int contentHeight, int windowHeight) {
  return std::max(0, contentHeight - std::max(windowHeight, 0));
}

int ClampDetailsScroll(int offset, int contentHeight, int windowHeight) {
  return std::clamp(offset, 0, MaxDetailsScroll(contentHeight, windowHeight));
}
