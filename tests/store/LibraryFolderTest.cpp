#include <filesystem>

#include "tests/store/LibraryFixture.h"

namespace {

using LibraryFolder = LibraryTest;

TEST_F(LibraryFolder, UsersWhoseNamesDifferInCaseHaveTheirOwnLibraries) {
  WriteText(m_home.Path() + "/users.ini",
            "[user]\nid = 1\nname = Alice\ndirectory = upper\n\n[user]\nid = 2\nname = "
            "alice\ndirectory = lower\n");
  CPlaylistDB upper("Alice");
  CPlaylistDB lower("alice");
  EXPECT_EQ(upper.UserId(), 1u);
  EXPECT_EQ(lower.UserId(), 2u);
  ASSERT_EQ(upper.Open(), kDbOk);
  ASSERT_EQ(lower.Open(), kDbOk);
  EXPECT_EQ(upper.Path(), m_home.Core() + "/upper/Halvane Ziduz/playlist.dat");
  EXPECT_EQ(lower.Path(), m_home.Core() + "/lower/Halvane Ziduz/playlist.dat");
}

TEST_F(LibraryFolder, UnknownUserGetsIdZero) {
  WriteText(m_home.Path() + "/users.ini", "[user]\nid = 0\nname = Guest\ndirectory = guest\n");
  CPlaylistDB db("Nobody");
  EXPECT_EQ(db.UserId(), 0u);
  ASSERT_EQ(db.Open(), kDbOk);  // the host decides what user 0 has: here, Guest's folder
  EXPECT_EQ(db.Path(), m_home.Core() + "/guest/Halvane Ziduz/playlist.dat");
}

TEST_F(LibraryFolder, WithoutUsersFileTheHostHasTheLoginUser) {
  std::filesystem::remove(m_home.Path() + "/users.ini");
  const std::string login = platform::LoginName();
  CPlaylistDB db(login);
  EXPECT_EQ(db.UserId(), 1u);
  ASSERT_EQ(db.Open(), kDbOk);
  EXPECT_EQ(db.Path(), m_home.Core() + "/" + login + "/Halvane Ziduz/playlist.dat");
}

TEST_F(LibraryFolder, UserDirectoryThatLeavesTheCoreDirectoryIsRefused) {
  WriteText(m_home.Path() + "/users.ini", "[user]\nid = 3\nname = Evil\ndirectory = ../../etc\n");
  CPlaylistDB db("Evil");
  EXPECT_LT(db.Open(), 0);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/../etc/Halvane Ziduz"));
}

TEST_F(LibraryFolder, CoreDirectoryLongerThanALinuxPathIsUnavailable) {
  std::string deep = m_home.Path();
  while (deep.size() <= 4096) deep += "/" + std::string(250, 'd');
  ::setenv("ZIDUZ_DESKTOP_HOME", deep.c_str(), 1);
  CPlaylistDB db("Tester");
  EXPECT_EQ(db.Open(), kDbErrNoCoreDir);
  LibraryInfo info;
  EXPECT_EQ(db.GetLibraryInfo(&info), kDbErrNoCoreDir);
}

TEST_F(LibraryFolder, FileWhereAFolderShouldBeGivesItsError) {
  std::filesystem::create_directories(m_home.Core());
  WriteText(m_home.Core() + "/tester", "not a folder");
  CPlaylistDB db("Tester");
  EXPECT_GT(db.Open(), 0);
  EXPECT_FALSE(db.IsOpen());
}

}  // namespace
