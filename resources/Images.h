#pragma once

#include <QColor>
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
// 58x17: the word "List" on a tab; the colours default to the design's blue.
QPixmap ListTabImage(QColor frame = QColor(0x2D, 0x4A, 0x80),
                     QColor ground = QColor(0xDD, 0xE7, 0xF7),
                     QColor text = QColor(0x12, 0x2A, 0x5C));
// 84x15: the program's name as a small logo.
QPixmap LogoImage();
