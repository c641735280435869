/*
 * Fits column widths to the client width. FitColumnsToWidth gives any surplus to the growing
 * column and takes any excess from the shrinking columns in order, each down to its floor. It then
 * lifts columns under kMinColumnWidth and takes the recorded shortfall from one column that can
 * spare it. AbsorbInLastColumn instead puts the whole difference into the last column.
 */
#include "grid/ColumnFit.h"

#include <algorithm>
#include <numeric>

namespace {

// Takes `amount` from column `col` when it stays wider than the minimum.
bool TakeFrom(std::vector<int>& widths, int col, int amount) {
  // The width must stay strictly above kMinColumnWidth after giving up `amount`; otherwise this
  // column is skipped.
  if (col >= static_cast<int>(widths.size()) || widths[col] <= amount + kMinColumnWidth)
    return false;
  widths[col] -= amount;
  return true;
}

}  // namespace

void FitColumnsToWidth(std::vector<int>& widths, int clientWidth, const ColumnStretch& stretch) {
  const int count = static_cast<int>(widths.size());
  if (count == 0) return;
  // A grid with fewer columns than the stretch names stretches its last one.
  const int grows = stretch.grows < count ? stretch.grows : count - 1;
  std::vector<int> shrinks;
  for (int col : stretch.shrinks)
    if (col >= 0 && col < count) shrinks.push_back(col);
  if (shrinks.empty()) shrinks.push_back(grows);
  const auto floor = [&](int col) {
    return col < static_cast<int>(stretch.floors.size())
               ? std::max(stretch.floors[col], kMinColumnWidth)
               : kMinColumnWidth;
  };
  const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
  if (total < clientWidth) {
    // The result is one pixel short of the client width: widths {100,200,100} with client 500 give
    // column 1 an extra 99, for a total of 499.
    widths[grows] += static_cast<int>(clientWidth - total - 1);
  } else if (total > clientWidth) {
    long long excess = total - clientWidth + 1;
    for (int col : shrinks) {
      if (excess <= 0) break;
      // A column already narrower than its floor is not shrunk further: with floor 80 and width
      // 60, lowest is 60 and it gives 0.
      const int lowest = std::min(floor(col), std::max(widths[col], kMinColumnWidth));
      const long long given = std::min<long long>(excess, widths[col] - lowest);
      if (given <= 0) continue;
      widths[col] -= static_cast<int>(given);
      excess -= given;
    }
  }
  int deficit = 0;
  for (int& width : widths) {
    if (width < kMinColumnWidth) {
      deficit = kMinColumnWidth - width;
      width = kMinColumnWidth;
    }
  }
  if (deficit <= 0) return;
  // Paid by the shrinking columns first, then by the others from the left.
  for (int col : shrinks)
    if (TakeFrom(widths, col, deficit)) return;
  for (int col = 0; col < count; ++col)
    if (std::find(shrinks.begin(), shrinks.end(), col) == shrinks.end() &&
        TakeFrom(widths, col, deficit))
      return;
}

void AbsorbInLastColumn(std::vector<int>& widths, int clientWidth) {
  if (widths.empty()) return;
  const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
  // This keeps the same one-pixel gap as FitColumnsToWidth.
  long long last = widths.back() + (clientWidth - total - 1);
  if (last < kMinColumnWidth) last = kMinColumnWidth;
  widths.back() = static_cast<int>(last);
}
