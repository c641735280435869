#pragma once

#include <ostream>

#include "view/layout/LayoutRect.h"

// Failures show rectangles as {left, top, right, bottom}.
inline void PrintTo(const LayoutRect& rect, std::ostream* out) {
  *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}
