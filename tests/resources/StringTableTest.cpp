/*
 * Checks that LoadString maps numbers to fixed texts, keeping format markers such as %s, leading
 * spaces and embedded newlines as they are. Numbers with no text, including 0, gaps between known
 * numbers and negatives, give an empty string rather than a null pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/StringTable.h"

namespace {

TEST(StringTableTest, TextsByNumber) {
  const std::pair<int, const char*> cases[] = {
      {1, "Kavel Control"},
      {200, "General"},
      {201, "Delete \"%s\" from the Location list?"},
      {203, " already exists in this location."},
      {210, "All"},
      {211, "Console"},
      {212, "Manage Cards..."},
      {222, "MP3 Format Sound"},
      {227, "kbps"},
      {231, "HotSync to Update"},
      {233, "There are no items to show in this view"},
      {234, "Can not create file \n%s\nPlease delete some files and try again."},
      {240, "The original file can not be opened currently."},
  };
  for (const auto& [id, text] : cases) EXPECT_STREQ(LoadString(id), text) << id;
}

TEST(StringTableTest, UnknownNumbersGiveAnEmptyText) {
  for (const int id : {0, 3, 205, 209, 241, -1}) EXPECT_STREQ(LoadString(id), "") << id;
}

}  // namespace
