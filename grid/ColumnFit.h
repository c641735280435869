#pragma once

#include <vector>

// Columns are never narrower than this, whether fitted or sized by hand.
inline constexpr int kMinColumnWidth = 40;

// Which columns follow the client width: `grows` takes all the room the list gains; when it
// narrows, the columns of `shrinks` give up room in that order, each down to its floor (at least
// kMinColumnWidth; `floors` holds a higher one by column).
struct ColumnStretch {
  int grows = 1;
  std::vector<int> shrinks{1, 2};
  std::vector<int> floors;
};

// Fits the columns to the client width as `stretch` says; by default column 1 takes up the
// difference first, then column 2. No column ends narrower than kMinColumnWidth.
void FitColumnsToWidth(std::vector<int>& widths, int clientWidth,
                       const ColumnStretch& stretch = {});

// After a column was sized by hand the last column takes up the difference to the client width,
// but never below kMinColumnWidth (a horizontal scroll bar shows the rest).
void AbsorbInLastColumn(std::vector<int>& widths, int clientWidth);
