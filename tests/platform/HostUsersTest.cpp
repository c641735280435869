/*
 * Tests the hostusers calls that read the host's users from users.ini under the desktop home, as
 * [user] sections with id, name and directory, kept in file order. A file with any bad or repeated
 * entry, a file over 4 MiB, or one that cannot be read makes every call fail with
 * kUsersFileUnusable and a detail naming the file and the cause. With no file written, an embedded
 * default of the login user applies. The tests also check the ErrorDetail each call hands back, a
 * UsersSnapshot that pins one reading, and that buffers too small are reported and never overrun.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/DesktopHome.h"
#include "platform/HostUsers.h"
#include "tests/support/TempDesktopHome.h"

namespace {

// Fixture whose m_home gives each test its own desktop home, where WriteUsers puts the file that
// the calls read.
class HostUsers : public ::testing::Test {
 protected:
  void WriteUsers(const std::string& text) {
    // The file is opened binary and truncating, so CR LF endings, a byte order mark or a NUL reach
    // it as given, and each call replaces the whole file.
    std::ofstream(m_home.Path() + "/users.ini", std::ios::binary | std::ios::trunc) << text;
  }
  std::string UsersPath() const { return m_home.Path() + "/users.ini"; }
  // The directory the host gives for `id`, or the result when it gives none.
  static std::string Directory(std::uint32_t id, int& result) {
    win::ErrorDetail detail;
    return Directory(id, result, detail);
  }
  // The same, with what the host ran into.
  static std::string Directory(std::uint32_t id, int& result, win::ErrorDetail& detail) {
    // size goes in as the buffer's capacity. The buffer is returned either way, and on failure the
    // tests expect it to hold an empty string.
    char directory[hostusers::kPathBufferSize];
    int size = sizeof directory;
    result = hostusers::GetUserDirectory(id, directory, &size, detail);
    return directory;
  }

  TempDesktopHome m_home;
};

TEST_F(HostUsers, UsersFileListsUsersInOrder) {
  WriteUsers(
      "# the host's users\n"
      "[user]\nid = 5\nname = Ann Lee\ndirectory = ann\n"
      "[other]\nid = 9\n"
      "[user]\r\nid=6\r\nname=Bob\r\ndirectory=bob\r\n");
  // The [other] section and the comment line are skipped, so two users count, and CR LF lines and
  // spaces around = are read alike.
  ASSERT_EQ(hostusers::GetUserCount(), 2);
  std::uint32_t id = 0;
  // Indexes start at 0, so index 1 is the second user, id 6, and index 2 is past the end.
  ASSERT_EQ(hostusers::GetUserIdAt(1, &id), 0);
  EXPECT_EQ(id, 6u);
  EXPECT_EQ(hostusers::GetUserIdAt(2, &id), hostusers::kUserNotFound);
  char name[256];
  int size = sizeof name;
  ASSERT_EQ(hostusers::GetUserName(5, name, &size), 0);
  EXPECT_STREQ(name, "Ann Lee");
  int result = 0;
  EXPECT_EQ(Directory(6, result), "bob");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(hostusers::FindUserId("Bob", id), 0);
  EXPECT_EQ(id, 6u);
  // Names match with case, and a failed lookup sets id to 0.
  EXPECT_EQ(hostusers::FindUserId("bob", id), hostusers::kUserNotFound);
  EXPECT_EQ(id, 0u);
}

TEST_F(HostUsers, AByteOrderMarkKeepsTheFirstUser) {
  WriteUsers("\xEF\xBB\xBF[user]\nid = 1\nname = First\ndirectory = first\n");
  std::uint32_t id = 0;
  EXPECT_EQ(hostusers::FindUserId("First", id), 0);
  EXPECT_EQ(id, 1u);
}

// Each file holds one entry the host cannot use: the whole file is refused, never guessed at, and
// the cause is told with its line.
TEST_F(HostUsers, ABadOrRepeatedEntryMakesTheFileUnusableAndSaysWhere) {
  const std::string ann = "[user]\nid = 1\nname = Ann\ndirectory = ann\n";
  struct Case {
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {ann + "[user]\nid = -1\nname = Bob\ndirectory = bob\n",
       "line 6: the id \"-1\" is not a number from 0 to 4294967295"},
      {ann + "[user]\nid = 0x10\nname = Bob\ndirectory = bob\n",
       "line 6: the id \"0x10\" is not a number from 0 to 4294967295"},
      {ann + "[user]\nid = 1\nname = Bob\ndirectory = bob\n",
       "line 5: the id 1 is also the id of the user at line 1"},
      {ann + "\n[user]\nid = 2\nname = Ann\ndirectory = bob\n",
       "line 6: the name \"Ann\" is also the name of the user at line 1"},
      {ann + "[user]\nname = Bob\ndirectory = bob\n", "line 5: the user has no id"},
      {ann + "[user]\nid = 2\nname = Bob\ndirectory = ..\n",
       "line 8: the directory \"..\" is not the name of one folder"},
      {ann + "[user]\nid = 2\nname = Bob\ndirectory = /etc\n",
       "line 8: the directory \"/etc\" is not the name of one folder"},
      {ann + "[user]\nid = 2\nname = Bob\nid = 3\ndirectory = bob\n",
       "line 8: a second id for the same user"},
      {ann + "directory ann\n", "line 5: neither a [section] nor a key = value: \"directory ann\""},
  };
  for (const Case& c : cases) {
    WriteUsers(c.file);
    EXPECT_EQ(hostusers::GetUserCount(), 0) << c.reason;
    int result = 0;
    win::ErrorDetail detail;
    EXPECT_EQ(Directory(1, result, detail), "") << c.reason;
    EXPECT_EQ(result, hostusers::kUsersFileUnusable) << c.reason;
    EXPECT_EQ(detail.code, win::kErrorInvalidData) << c.reason;
    EXPECT_EQ(detail.path, UsersPath()) << c.reason;
    EXPECT_EQ(detail.reason, c.reason);
    // id starts nonzero to show that a refused lookup clears it.
    std::uint32_t id = 7;
    win::ErrorDetail lookup;
    EXPECT_EQ(hostusers::FindUserId("Ann", id, lookup), hostusers::kUsersFileUnusable) << c.reason;
    EXPECT_EQ(id, 0u);
    // Both calls report the same refusal with the same message.
    EXPECT_EQ(lookup.Message(), detail.Message()) << c.reason;
  }
}

TEST_F(HostUsers, AFileOverTheLimitIsRefusedWholeNeverReadInPart) {
  // Padding up to just before 4 MiB, then a user whose directory name crosses the mark: cut
  // there, the name would read "ann" and open Ann's library.
  const std::string ann = "[user]\nid = 1\nname = Ann\ndirectory = ann\n";
  const std::string bob = "[user]\nid = 2\nname = Bob\ndirectory = ann";
  // The padding is 4 MiB minus ann, minus bob, minus 3 bytes for "# " and the newline, so head is
  // exactly 4194304 bytes. Appending exe\n makes the last directory annexe and the file larger
  // than the limit.
  const std::string head =
      ann + "# " + std::string((4 << 20) - ann.size() - 3 - bob.size(), 'x') + "\n" + bob;
  ASSERT_EQ(head.size(), 4u << 20);
  WriteUsers(head + "exe\n");
  EXPECT_EQ(hostusers::GetUserCount(), 0);
  int result = 0;
  win::ErrorDetail detail;
  EXPECT_EQ(Directory(2, result, detail), "");
  EXPECT_EQ(result, hostusers::kUsersFileUnusable);
  EXPECT_EQ(detail.Message(), "reading the host's users from " + UsersPath() +
                                  ": the file is larger than 4194304 bytes (error 223)");
}

TEST_F(HostUsers, AUsersFileThatCannotBeReadIsNeverTakenForTheLoginUser) {
  // A folder in the file's place cannot be read, whoever runs the test.
  std::filesystem::create_directory(UsersPath());
  EXPECT_EQ(hostusers::GetUserCount(), 0);
  std::uint32_t id = 7;
  win::ErrorDetail detail;
  // Even the login name, which the embedded default would answer, is refused while the file is
  // there but cannot be read.
  EXPECT_EQ(hostusers::FindUserId(platform::LoginName(), id, detail),
            hostusers::kUsersFileUnusable);
  EXPECT_EQ(detail.Message(),
            "reading the host's users from " + UsersPath() + ": access denied (error 5)");
}

// Each failed call hands back what it ran into by value, beside its result; a call that succeeds
// gives code 0.
TEST_F(HostUsers, EachFailureHandsBackItsStepAndCause) {
  WriteUsers("[user]\nid = 5\nname = Ann\ndirectory = ann\n");
  struct Case {
    const char* name;
    std::function<int(win::ErrorDetail&)> call;
    int result;
    int code;
    std::string what;
    std::string path;
    std::string reason;
  };
  std::uint32_t id = 0;
  char buffer[hostusers::kPathBufferSize];
  int size = 0;
  // Index 1 is past the only user. Ann needs 4 bytes with its NUL, one more than size 3. Size 0
  // gives GetCorePath no buffer. Lowercase ann is unknown because names match with case.
  const std::vector<Case> cases = {
      {"an index past the last user",
       [&](win::ErrorDetail& d) { return hostusers::GetUserIdAt(1, &id, d); },
       hostusers::kUserNotFound, win::kErrorInvalidParameter, "looking up the host's user at index",
       "1", "there is no such user"},
      {"the name of an unknown id",
       [&](win::ErrorDetail& d) {
         size = sizeof buffer;
         return hostusers::GetUserName(9, buffer, &size, d);
       },
       hostusers::kUserNotFound, win::kErrorFileNotFound, "looking up the host's user with id", "9",
       "the host has no such user"},
      {"the directory of an unknown id",
       [&](win::ErrorDetail& d) {
         size = sizeof buffer;
         return hostusers::GetUserDirectory(9, buffer, &size, d);
       },
       hostusers::kUserNotFound, win::kErrorFileNotFound, "looking up the host's user with id", "9",
       "the host has no such user"},
      {"a name too long for the buffer",
       [&](win::ErrorDetail& d) {
         size = 3;
         return hostusers::GetUserName(5, buffer, &size, d);
       },
       hostusers::kBufferTooSmall, win::kErrorInsufficientBuffer, "the name of the host's user",
       "Ann", "4 bytes do not fit a buffer of 3"},
      {"no buffer for the core directory",
       [&](win::ErrorDetail& d) {
         size = 0;
         return hostusers::GetCorePath(buffer, &size, d);
       },
       hostusers::kCoreDirUnavailable, win::kErrorInvalidParameter, "the host's data directory", "",
       "no buffer"},
      {"a name the host does not know",
       [&](win::ErrorDetail& d) { return hostusers::FindUserId("ann", id, d); },
       hostusers::kUserNotFound, win::kErrorFileNotFound, "looking up the host's user", "ann",
       "the host has no user of that name"},
      {"a name the host knows",
       [&](win::ErrorDetail& d) { return hostusers::FindUserId("Ann", id, d); }, 0, 0, "", "", ""},
      {"the directory of a known id",
       [&](win::ErrorDetail& d) {
         size = sizeof buffer;
         return hostusers::GetUserDirectory(5, buffer, &size, d);
       },
       0, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    // Every field starts stale, so each call has to set all of them, and a success clears them to
    // code 0 and empty texts.
    win::ErrorDetail detail = win::Detail(99, "stale", "stale");
    EXPECT_EQ(c.call(detail), c.result) << c.name;
    EXPECT_EQ(detail.code, c.code) << c.name;
    EXPECT_EQ(detail.what, c.what) << c.name;
    EXPECT_EQ(detail.path, c.path) << c.name;
    EXPECT_EQ(detail.reason, c.reason) << c.name;
  }
}

TEST_F(HostUsers, ASnapshotReadsTheFileOnceForEveryCallWhileItLives) {
  WriteUsers("[user]\nid = 1\nname = Ann\ndirectory = ann\n");
  {
    // The snapshot reads the file when it is made. The rewrite to Bob below goes unseen until the
    // snapshot is destroyed, and the lookup after that reads Bob.
    const hostusers::UsersSnapshot snapshot;
    WriteUsers("[user]\nid = 2\nname = Bob\ndirectory = bob\n");
    std::uint32_t id = 0;
    EXPECT_EQ(hostusers::FindUserId("Ann", id), 0);
    EXPECT_EQ(id, 1u);
  }
  std::uint32_t id = 0;
  EXPECT_EQ(hostusers::FindUserId("Bob", id), 0);
  EXPECT_EQ(id, 2u);
}

TEST_F(HostUsers, PathBuffersAreSizedForLinuxPaths) {
  // A home far longer than the 63 characters the Windows host's buffers held.
  const std::string deep = m_home.Path() + "/" + std::string(200, 'h');
  ::setenv("ZIDUZ_DESKTOP_HOME", deep.c_str(), 1);
  const std::string longName(250, 'd');
  std::filesystem::create_directories(deep);
  // A 250-character directory name has to come back whole through a kPathBufferSize buffer.
  std::ofstream(deep + "/users.ini")
      << "[user]\nid = 1\nname = Ann\ndirectory = " + longName + "\n";
  char core[hostusers::kPathBufferSize];
  int size = sizeof core;
  ASSERT_EQ(hostusers::GetCorePath(core, &size), 0);
  EXPECT_EQ(std::string(core), deep + "/core");
  int result = 0;
  EXPECT_EQ(Directory(1, result), longName);
  EXPECT_EQ(result, 0);
}

TEST_F(HostUsers, BuffersThatAreTooSmallAreNeverOverrun) {
  WriteUsers("[user]\nid = 1\nname = A rather long name\ndirectory = d\n");
  char name[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  int size = sizeof name;
  // "A rather long name" is 18 characters, so size comes back as 19, the bytes needed with the
  // NUL, and the buffer is left holding an empty string.
  EXPECT_EQ(hostusers::GetUserName(1, name, &size), hostusers::kBufferTooSmall);
  EXPECT_EQ(size, 19);
  EXPECT_EQ(name[0], '\0');
  char install[260];
  size = sizeof install;
  // The install directory is the home plus /install/, with a trailing slash.
  ASSERT_EQ(hostusers::GetInstallDirectory(install, &size), 0);
  EXPECT_EQ(std::string(install), m_home.Path() + "/install/");
}

TEST_F(HostUsers, EmbeddedDefaultIsTheLoginUser) {
  // No users.ini is written here, so the embedded default supplies the one user, with id 1.
  ASSERT_EQ(hostusers::GetUserCount(), 1);
  char name[256];
  int size = sizeof name;
  ASSERT_EQ(hostusers::GetUserName(1, name, &size), 0);
  EXPECT_EQ(std::string(name), platform::LoginName());
}

}  // namespace

// Found by fuzzing: "Ann\0x" was answered as "Ann", the name of another user.
TEST_F(HostUsers, NameHoldingAZeroByteIsNotAnswered) {
  using namespace std::string_literals;
  // The s suffix makes a std::string that keeps the NUL and the x after it, so the name line holds
  // both.
  WriteUsers("[user]\nid = 1\nname = Ann\0x\ndirectory = d\n"s);
  // The buffer starts non-empty to show that a refused call clears its first byte.
  char name[256] = {'x'};
  int size = sizeof name;
  EXPECT_EQ(hostusers::GetUserName(1, name, &size), hostusers::kUserNotFound);
  EXPECT_EQ(name[0], '\0');
}
