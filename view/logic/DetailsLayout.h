#pragma once

#include <string_view>

// Geometry of the details panel's text, in pixels.
inline constexpr int kDetailsLineHeight = 16;
inline constexpr int kDetailsTopMargin = 8;
inline constexpr int kDetailsLeftMargin = 2;
inline constexpr int kDetailsExtraHeight = 20;
inline constexpr int kDetailsLineStep = 16;
inline constexpr int kDetailsPageStep = 32;

// 1 + the number of "\n" in the text (an empty text still has one line).
int DetailsLineCount(std::string_view text);
// lines x lineHeight + 20.
int DetailsContentHeight(int lines, int lineHeight = kDetailsLineHeight);
// The largest scroll offset: content height - window height, never below 0.
int MaxDetailsScroll(int contentHeight, int windowHeight);
// `offset` kept within 0..MaxDetailsScroll.
int ClampDetailsScroll(int offset, int contentHeight, int windowHeight);
