#include "grid/ColumnFit.h"

#include <numeric>

namespace {

// Takes `amount` from column `col` when it stays wider than the minimum.
bool TakeFrom(std::vector<int>& widths, int col, int amount) {
  if (col >= static_cast<int>(widths.size()) || widths[col] <= amount + kMinColumnWidth)
    return false;
  widths[col] -= amount;
  return true;
}

}  // namespace

void FitColumnsToWidth(std::vector<int>& widths, int clientWidth) {
  const int count = static_cast<int>(widths.size());
  if (count == 0) return;
  // Column 1 is the one that stretches; a grid with fewer columns stretches its last one.
  const int stretch = count > 1 ? 1 : 0;
  const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
  if (total < clientWidth) {
    widths[stretch] += static_cast<int>(clientWidth - total - 1);
  } else if (total > clientWidth) {
    long long excess = total - clientWidth + 1;
    if (widths[stretch] > excess + kMinColumnWidth) {
      widths[stretch] -= static_cast<int>(excess);
      excess = 0;
    } else {
      excess -= widths[stretch] - kMinColumnWidth;
      widths[stretch] = kMinColumnWidth;
    }
    if (excess > 0 && count > 2) {
      if (widths[2] > excess + kMinColumnWidth) {
        widths[2] -= static_cast<int>(excess);
      } else {
        widths[2] = kMinColumnWidth;
      }
    }
  }
  int deficit = 0;
  for (int& width : widths) {
    if (width < kMinColumnWidth) {
      deficit = kMinColumnWidth - width;
      width = kMinColumnWidth;
    }
  }
  if (deficit > 0 && !TakeFrom(widths, 1, deficit) && !TakeFrom(widths, 2, deficit))
    TakeFrom(widths, 0, deficit);
}

void AbsorbInLastColumn(std::vector<int>& widths, int clientWidth) {
  if (widths.empty()) return;
  const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
  long long last = widths.back() + (clientWidth - total - 1);
  if (last < kMinColumnWidth) last = kMinColumnWidth;
  widths.back() = static_cast<int>(last);
}
