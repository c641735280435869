#include <gtest/gtest.h>

#include <fstream>

#include "platform/DesktopHome.h"
#include "platform/HostUsers.h"
#include "tests/support/TestHome.h"

namespace {

TEST(HostUsers, UsersFileListsUsersInOrderAndSkipsEntriesWithoutId) {
  TestHome home;
  std::ofstream(home.Path() + "/users.ini") << "# the host's users\n"
                                               "[user]\nid = 5\nname = Ann Lee\ndirectory = ann\n"
                                               "[user]\nname = No id\n"
                                               "[other]\nid = 9\n"
                                               "[user]\r\nid=6\r\nname=Bob\r\ndirectory=bob\r\n";
  ASSERT_EQ(host::GetUserCount(), 2);
  std::uint32_t id = 0;
  ASSERT_EQ(host::GetUserIdAt(1, &id), 0);
  EXPECT_EQ(id, 6u);
  EXPECT_NE(host::GetUserIdAt(2, &id), 0);
  char name[256];
  int size = sizeof name;
  ASSERT_EQ(host::GetUserName(5, name, &size), 0);
  EXPECT_STREQ(name, "Ann Lee");
  char directory[64];
  size = sizeof directory;
  ASSERT_EQ(host::GetUserDirectory(6, directory, &size), 0);
  EXPECT_STREQ(directory, "bob");
}

TEST(HostUsers, BuffersThatAreTooSmallAreNeverOverrun) {
  TestHome home;
  std::ofstream(home.Path() + "/users.ini")
      << "[user]\nid = 1\nname = A rather long name\ndirectory = d\n";
  char name[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  int size = sizeof name;
  EXPECT_EQ(host::GetUserName(1, name, &size), host::kBufferTooSmall);
  EXPECT_EQ(size, 19);
  EXPECT_EQ(name[0], '\0');
  char install[260];
  size = sizeof install;
  ASSERT_EQ(host::GetInstallDirectory(install, &size), 0);
  EXPECT_EQ(std::string(install), home.Path() + "/install/");
  char core[64];
  size = sizeof core;
  ASSERT_EQ(host::GetCorePath(core, &size), 0);
  EXPECT_EQ(std::string(core), home.Core());
}

TEST(HostUsers, EmbeddedDefaultIsTheLoginUser) {
  TestHome home;
  ASSERT_EQ(host::GetUserCount(), 1);
  char name[256];
  int size = sizeof name;
  ASSERT_EQ(host::GetUserName(1, name, &size), 0);
  EXPECT_EQ(std::string(name), platform::LoginName());
}

}  // namespace

// Found by fuzzing: "Ann\0x" was answered as "Ann", the name of another user.
TEST(HostUsers, NameHoldingAZeroByteIsNotAnswered) {
  TestHome home;
  using namespace std::string_literals;
  std::ofstream(home.Path() + "/users.ini") << "[user]\nid = 1\nname = Ann\0x\ndirectory = d\n"s;
  char name[256] = {'x'};
  int size = sizeof name;
  EXPECT_EQ(host::GetUserName(1, name, &size), host::kUserNotFound);
  EXPECT_EQ(name[0], '\0');
}
