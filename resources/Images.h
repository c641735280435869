#pragma once

#include <QPixmap>

// The view's pictures, drawn by our own code on a transparent background.

inline constexpr int kStatusImageWidth = 16;
inline constexpr int kStatusImageHeight = 14;
inline constexpr int kStatusImageCount = 6;

// 96x14: six 16x14 pictures side by side: circular arrow, check mark, cross, question mark,
// padlock, waste bin.
QPixmap StatusImageStrip();
// One picture of the strip, 16x14; an empty pixmap outside 0..5.
QPixmap StatusImage(int index);
// 58x17: the word "List".
QPixmap ListTabImage();
// 84x15: the program's name as a small logo.
QPixmap LogoImage();
