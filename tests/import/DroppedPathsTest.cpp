#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "import/DroppedPaths.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(DroppedPaths, FoldersStandForTheirMp3FilesAtAnyDepth) {
  TempDesktopHome home;
  const std::string drop = home.Path() + "/drop";
  std::filesystem::create_directories(drop + "/inner/deeper");
  std::filesystem::create_directories(drop + "/folder.mp3");
  WriteText(drop + "/a.mp3", "");
  WriteText(drop + "/inner/B.MP3", "");
  WriteText(drop + "/inner/deeper/c.mp3", "");
  WriteText(drop + "/cover.jpg", "");
  // A link back up must not send the walk round in a circle.
  ASSERT_EQ(::symlink(drop.c_str(), (drop + "/inner/loop").c_str()), 0);

  std::vector<std::string> paths =
      ExpandDroppedPaths({drop, home.Path() + "/single.mp3", home.Path() + "/notes.txt"});
  // Plain paths stay as they are, even when missing: the import reports them.
  ASSERT_EQ(paths.size(), 5u);
  EXPECT_EQ(paths[3], home.Path() + "/single.mp3");
  EXPECT_EQ(paths[4], home.Path() + "/notes.txt");
  paths.resize(3);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{drop + "/a.mp3", drop + "/inner/B.MP3",
                                             drop + "/inner/deeper/c.mp3"}));
}

}  // namespace
