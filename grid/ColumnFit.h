#pragma once

#include <vector>

// Columns are never narrower than this, whether fitted or sized by hand.
inline constexpr int kMinColumnWidth = 40;

// Fits the columns to the client width: column 1 takes up the difference first, then column 2;
// no column ends narrower than kMinColumnWidth.
void FitColumnsToWidth(std::vector<int>& widths, int clientWidth);

// After a column was sized by hand the last column takes up the difference to the client width,
// but never below kMinColumnWidth (a horizontal scroll bar shows the rest).
void AbsorbInLastColumn(std::vector<int>& widths, int clientWidth);
