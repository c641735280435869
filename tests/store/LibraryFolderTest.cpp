/*
 * Tests how a store finds its user's library folder from the host's users file: the exact name
 * leads to an id and a directory under the core directory, and the library lives in its 'Halvane
 * Ziduz' folder. Open and GetLibraryInfo report the failure of each step, whether a users file
 * that cannot be used, an unknown user, a file where a folder should be or a core path that is too
 * long. Both can fill a win::ErrorDetail saying what was tried, on which path and why.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/HostUsers.h"
#include "platform/WinError.h"
#include "tests/store/LibraryFixture.h"

namespace {

using LibraryFolder = LibraryTest;

// Names are matched with their case, so Alice and alice get ids 1 and 2 and separate folders; both
// can be open at once because their files differ.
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

// A name missing from the users file gets id 0, and Open then uses whatever folder the file gives
// id 0.
TEST_F(LibraryFolder, UnknownUserGetsIdZero) {
  WriteText(m_home.Path() + "/users.ini", "[user]\nid = 0\nname = Guest\ndirectory = guest\n");
  CPlaylistDB db("Nobody");
  EXPECT_EQ(db.UserId(), 0u);
  ASSERT_EQ(db.Open(), kDbOk);  // the host decides what user 0 has: here, Guest's folder
  EXPECT_EQ(db.Path(), m_home.Core() + "/guest/Halvane Ziduz/playlist.dat");
}

// With no users file the host has only the login user, with id 1 and a directory of the same name.
TEST_F(LibraryFolder, WithoutUsersFileTheHostHasTheLoginUser) {
  std::filesystem::remove(m_home.Path() + "/users.ini");
  const std::string login = platform::LoginName();
  CPlaylistDB db(login);
  EXPECT_EQ(db.UserId(), 1u);
  ASSERT_EQ(db.Open(), kDbOk);
  EXPECT_EQ(db.Path(), m_home.Core() + "/" + login + "/Halvane Ziduz/playlist.dat");
}

// A directory that climbs out of the core directory makes Open fail with a negative result, and no
// folder is created where it points.
TEST_F(LibraryFolder, UserDirectoryThatLeavesTheCoreDirectoryIsRefused) {
  WriteText(m_home.Path() + "/users.ini", "[user]\nid = 3\nname = Evil\ndirectory = ../../etc\n");
  CPlaylistDB db("Evil");
  EXPECT_LT(db.Open(), 0);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/../etc/Halvane Ziduz"));
}

// Parts of 250 characters are appended until the path passes 4096 characters; Open and
// GetLibraryInfo then both report kDbErrNoCoreDir.
TEST_F(LibraryFolder, CoreDirectoryLongerThanALinuxPathIsUnavailable) {
  std::string deep = m_home.Path();
  while (deep.size() <= 4096) deep += "/" + std::string(250, 'd');
  ::setenv("ZIDUZ_DESKTOP_HOME", deep.c_str(), 1);
  CPlaylistDB db("Tester");
  EXPECT_EQ(db.Open(), kDbErrNoCoreDir);
  LibraryInfo info;
  EXPECT_EQ(db.GetLibraryInfo(&info), kDbErrNoCoreDir);
}

// A plain file in place of the user's folder makes Open fail with a positive, win-style error.
TEST_F(LibraryFolder, FileWhereAFolderShouldBeGivesItsError) {
  std::filesystem::create_directories(m_home.Core());
  WriteText(m_home.Core() + "/tester", "not a folder");
  CPlaylistDB db("Tester");
  EXPECT_GT(db.Open(), 0);
  EXPECT_FALSE(db.IsOpen());
}

// Finding the user's folder hands back what failed, and where, beside the store's result: the
// users file, the user lookup, the folder in the way. Code 0 when the folder was found.
TEST_F(LibraryFolder, AFolderThatCannotBeFoundHandsBackItsStepPathAndCode) {
  struct Case {
    const char* name;
    std::string users;     // users.ini
    std::string inTheWay;  // a file put where a folder should be, under the core directory
    std::string user;      // the user the store is made for
    int result;            // of Open and of GetLibraryInfo
    int code;
    std::string what;
    std::string path;
    std::string reason;
  };
  const std::string tester = "[user]\nid = 7\nname = Tester\ndirectory = tester\n";
  const std::string usersFile = m_home.Path() + "/users.ini";
  const std::vector<Case> cases = {
      {"a file in place of the user's folder", tester, "tester", "Tester", win::kErrorPathNotFound,
       win::kErrorPathNotFound, "using the folder", m_home.Core() + "/tester",
       "a file of that name is in the way"},
      {"a file in place of the library folder", tester, "tester/Halvane Ziduz", "Tester",
       win::kErrorPathNotFound, win::kErrorPathNotFound, "using the folder",
       m_home.Core() + "/tester/Halvane Ziduz", "a file of that name is in the way"},
      {"a users file that cannot be used", "[user]\nid = 3\nname = Evil\ndirectory = ../../etc\n",
       "", "Evil", hostusers::kUsersFileUnusable, win::kErrorInvalidData,
       "reading the host's users from", usersFile,
       "line 4: the directory \"../../etc\" is not the name of one folder"},
      {"a user the host does not have", tester, "", "Nobody", hostusers::kUserNotFound,
       win::kErrorFileNotFound, "looking up the host's user with id", "0",
       "the host has no such user"},
      {"a folder found", tester, "", "Tester", kDbOk, 0, "", "", ""},
  };
  // Each case starts from a fresh core holding tester's folder, then replaces the named folder
  // with a plain file when the case asks for one.
  for (const Case& c : cases) {
    std::filesystem::remove_all(m_home.Core());
    std::filesystem::create_directories(m_home.Core() + "/tester");
    WriteText(usersFile, c.users);
    if (!c.inTheWay.empty()) {
      std::filesystem::remove_all(m_home.Core() + "/" + c.inTheWay);
      WriteText(m_home.Core() + "/" + c.inTheWay, "not a folder");
    }
    CPlaylistDB db(c.user);
    LibraryInfo info;
    for (int call = 0; call < 2; ++call) {
      // The detail starts with stale values so each field is seen to be overwritten, and emptied
      // when the folder is found; Open and GetLibraryInfo must fill it alike.
      win::ErrorDetail detail = win::Detail(99, "stale", "stale");
      EXPECT_EQ(call == 0 ? db.Open(detail) : db.GetLibraryInfo(&info, detail), c.result) << c.name;
      EXPECT_EQ(detail.code, c.code) << c.name;
      EXPECT_EQ(detail.what, c.what) << c.name;
      EXPECT_EQ(detail.path, c.path) << c.name;
      EXPECT_EQ(detail.reason, c.reason) << c.name;
    }
    db.Close();
  }
}

// The constructor already looks the user up and can fill a detail; a later successful lookup into
// the same detail leaves it showing no failure.
TEST_F(LibraryFolder, TheUserLookupHandsBackWhyTheUserIsUnknown) {
  win::ErrorDetail detail;
  CPlaylistDB unknown("Nobody", detail);
  EXPECT_EQ(unknown.UserId(), 0u);
  EXPECT_EQ(detail.Message(),
            "looking up the host's user Nobody: the host has no user of that name (error 2)");
  CPlaylistDB known("Tester", detail);
  EXPECT_EQ(known.UserId(), 7u);
  EXPECT_FALSE(detail.Failed());
}

}  // namespace
