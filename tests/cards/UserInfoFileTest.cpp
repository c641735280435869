/*
 * Tests userinfo.dat, which stores a show selection, a default-location selection and a reserved
 * word as three little-endian 32-bit words in the library folder. It also tests ChooseSelections,
 * which turns a saved record (or none) plus the selector sizes into the indexes to show. A failed
 * read leaves the caller's struct as it was, and a failed write leaves the old file whole with no
 * stray files beside it.
 */
#include "cards/UserInfoFile.h"
#include "platform/WinError.h"
#include "tests/cards/CardsFixture.h"

namespace {

using UserInfoFileTest = CardsFixture;

TEST_F(UserInfoFileTest, WritesTwoIndexesAndAZeroWordLittleEndian) {
  // -1 is stored in two's complement, as four 0xFF bytes.
  ASSERT_EQ(WriteUserInfoFile(Folder(), 3, -1), 0);
  // 3, -1, 0 as little-endian 32-bit words.
  const std::vector<std::uint8_t> expected{3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(ReadBytes(InFolder("userinfo.dat")), expected);

  UserInfo info;
  ASSERT_EQ(ReadUserInfoFile(Folder(), info), 0);
  EXPECT_EQ(info.showSelection, 3);
  EXPECT_EQ(info.defaultLocationSelection, -1);
  EXPECT_EQ(info.reserved, 0);
}

TEST_F(UserInfoFileTest, MissingOrShortFilesAreNotRead) {
  UserInfo info{7, 8, 9};
  // A missing file gives the Windows file-not-found code, and info keeps 7, 8, 9.
  EXPECT_EQ(ReadUserInfoFile(Folder(), info), win::kErrorFileNotFound);
  // Eight bytes lack the reserved word: the file is not taken at all.
  WriteBytes(InFolder("userinfo.dat"), {1, 0, 0, 0, 1, 0, 0, 0});
  EXPECT_NE(ReadUserInfoFile(Folder(), info), 0);
  EXPECT_EQ(info.showSelection, 7);
  EXPECT_EQ(info.defaultLocationSelection, 8);
  // Bytes past the twelfth are ignored.
  WriteBytes(InFolder("userinfo.dat"), {2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0xAA});
  ASSERT_EQ(ReadUserInfoFile(Folder(), info), 0);
  EXPECT_EQ(info.showSelection, 2);
  EXPECT_EQ(info.reserved, 5);
}

TEST_F(UserInfoFileTest, AFailedWriteLeavesTheOldFileWhole) {
  ASSERT_EQ(WriteUserInfoFile(Folder(), 1, 2), 0);
  const std::vector<std::uint8_t> old = ReadBytes(InFolder("userinfo.dat"));
  {
    // The scoped limit of 8 bytes makes the 12-byte write fail; afterwards the old bytes remain,
    // and the folder holds only userinfo.dat.
    const FileSizeLimit limit(8);
    EXPECT_NE(WriteUserInfoFile(Folder(), 5, 6), 0);
  }
  EXPECT_EQ(ReadBytes(InFolder("userinfo.dat")), old);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"userinfo.dat"});
}

TEST_F(UserInfoFileTest, NoFileWithoutALibraryFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The working directory is the test folder, so a relative file written for an empty folder name
  // would appear there.
  std::filesystem::current_path(Folder());
  UserInfo info;
  EXPECT_NE(WriteUserInfoFile("", 1, 1), 0);
  EXPECT_NE(ReadUserInfoFile("", info), 0);
  std::filesystem::current_path(before);
  EXPECT_TRUE(FolderNames().empty());
}

TEST(ChooseSelectionsTest, SavedIndexesApplyOnlyWithinTheSelectors) {
  struct Case {
    const char* name;
    bool saved;
    UserInfo info;
    int showCount;
    int locationCount;
    int show;
    int location;
  };
  // With no file, show is 0 and location is 1 when there are at least two location items,
  // otherwise 0. A saved index outside 0 to count-1 becomes 0: show 4 with showCount 4 gives 0,
  // and location 3 with locationCount 3 gives 0.
  const Case cases[] = {
      {"no file, two cards", false, {}, 4, 3, 0, 1},
      {"no file, console only", false, {}, 2, 1, 0, 0},
      {"no file, empty selector", false, {}, 2, 0, 0, 0},
      {"both within", true, {3, 2, 0}, 4, 3, 3, 2},
      {"show past the label list", true, {4, 1, 0}, 4, 3, 0, 1},
      {"location past its items", true, {1, 3, 0}, 4, 3, 1, 0},
      {"none selected", true, {-1, -1, 0}, 4, 3, 0, 0},
      {"other negative values", true, {-7, -2147483647 - 1, 0}, 4, 3, 0, 0},
      {"last items", true, {3, 2, 0}, 4, 3, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectorChoice choice =
        ChooseSelections(c.saved ? &c.info : nullptr, c.showCount, c.locationCount);
    EXPECT_EQ(choice.showIndex, c.show);
    EXPECT_EQ(choice.defaultLocationIndex, c.location);
  }
}

}  // namespace
