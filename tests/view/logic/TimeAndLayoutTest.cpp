/*
 * Checks the pure text and layout helpers of the view: time and size texts, the status bar panes,
 * and the line count, height and scroll range of the details pane.
 */
#include <gtest/gtest.h>

#include "view/logic/DetailsLayout.h"
#include "view/logic/StatusTexts.h"
#include "view/logic/TimeTexts.h"

namespace {

TEST(TimeTextsTest, TotalTimes) {
  // 2^32 seconds is 1193046 hours (4294965600 s) plus 1696 s, which is 28:16. Below 3600 seconds
  // the hours field is left out.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "Total Time : 0:00"},
      {59, "Total Time : 0:59"},
      {605, "Total Time : 10:05"},
      {3599, "Total Time : 59:59"},
      {3600, "Total Time : 1:00:00"},
      {3725, "Total Time : 1:02:05"},
      {360000, "Total Time : 100:00:00"},
      // More than 32 bits of seconds, as a large library can sum to.
      {4294967296, "Total Time : 1193046:28:16"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TotalTimeText(seconds), text) << seconds;
}

TEST(TimeTextsTest, Durations) {
  // Unlike the total time, a duration always has an hours field, even below one hour.
  EXPECT_EQ(DurationText(187), "0:03:07");
  EXPECT_EQ(DurationText(59), "0:00:59");
  EXPECT_EQ(DurationText(36000), "10:00:00");
  EXPECT_EQ(DurationText(4294967295u), "1193046:28:15");
}

TEST(TimeTextsTest, Sizes) {
  // The bytes are divided by 1048576 and cut, not rounded, to two places. 2097151 is 1.999... and
  // shows 1.99; 5000000 is 4.768... and shows 4.76.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {1048576, "1.00 MB"},   {5000000, "4.76 MB"},       {4270000, "4.07 MB"},
      {1, "0.00 MB"},         {2097151, "1.99 MB"},       {10486, "0.01 MB"},
      {10485760, "10.00 MB"}, {5000000000, "4768.37 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(SizeText(bytes), text) << bytes;
}

TEST(StatusTextsTest, Panes) {
  EXPECT_EQ(FocusPaneText(3, 12), "3 of 12");
  EXPECT_EQ(FocusPaneText(1, 1), "1 of 1");
  // A position below 1 or a total of 0 leaves the pane as a single space.
  EXPECT_EQ(FocusPaneText(0, 12), " ");
  EXPECT_EQ(FocusPaneText(-1, 12), " ");
  EXPECT_EQ(FocusPaneText(1, 0), " ");
  EXPECT_EQ(PendingPaneText(true), "HotSync to Update");
  EXPECT_EQ(PendingPaneText(false), " ");
}

TEST(DetailsLayoutTest, LinesAndHeights) {
  EXPECT_EQ(DetailsLineCount(""), 1);
  EXPECT_EQ(DetailsLineCount("Title:\nSong"), 2);
  EXPECT_EQ(DetailsLineCount("Title:\nSong\nType:\nMP3 Format Sound"), 4);
  EXPECT_EQ(DetailsLineCount("\nA"), 1);  // the count starts at the second character
  // Four lines give a height of 84; a second argument of 20 gives 100.
  EXPECT_EQ(DetailsContentHeight(4), 84);
  EXPECT_EQ(DetailsContentHeight(4, 20), 100);
}

TEST(DetailsLayoutTest, ScrollIsClamped) {
  // Content 84 high in a window 50 high: 0..34.
  EXPECT_EQ(ClampDetailsScroll(-16, 84, 50), 0);
  EXPECT_EQ(ClampDetailsScroll(16, 84, 50), 16);
  // The largest scroll is the content height minus the window height, 84 - 50 = 34. When the
  // window is taller than the content, only 0 is allowed.
  EXPECT_EQ(ClampDetailsScroll(48, 84, 50), 34);
  EXPECT_EQ(ClampDetailsScroll(32, 84, 100), 0);  // all of it fits
  EXPECT_EQ(MaxDetailsScroll(84, 50), 34);
  EXPECT_EQ(MaxDetailsScroll(84, 84), 0);
}

}  // namespace
