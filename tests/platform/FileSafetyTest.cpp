/*
 * Tests that File::Open refuses, with kErrorStoppedOnSymlink, to write or lock through a symbolic
 * link standing where the data file or its .lock file belongs. Plain reads follow links, and links
 * among the parent folders are accepted. WriteFileSafely keeps the same rule for its target. Its
 * cleanup of leftover temporary files is checked too: it removes only regular files of its own
 * naming that no one holds with flock, and a writer still at work keeps its file. Each test works
 * in a fresh TempDesktopHome.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/File.h"
#include "platform/SafeFileWriter.h"
#include "platform/WinError.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

// Links in the place of our files, and temporary files left by writers that died.
namespace {

namespace fs = std::filesystem;
using platform::File;
using platform::FileAccess;
using platform::FileCreate;
using platform::FileShare;

// Views the characters of text as bytes with no terminating NUL. The span borrows text, so it is
// used here only with string literals that outlive it.
std::span<const std::byte> Bytes(std::string_view text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// Names directly inside folder, without recursing. They are kept in a set so that comparisons
// ignore the order in which the directory lists them.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A folder "lib" for our files and a folder "outside" with a short file that must stay as it is.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    fs::create_directories(Lib());
    fs::create_directories(Outside());
    std::ofstream(OutsideFile()) << "keep";
  }
  std::string Lib() const { return m_home.Path() + "/lib"; }
  std::string Outside() const { return m_home.Path() + "/outside"; }
  std::string OutsideFile() const { return Outside() + "/kept"; }
  // The fixture never creates this path, so a link to it dangles, and ExpectOutsideUnchanged then
  // proves that no open created it through the link.
  std::string Missing() const { return Outside() + "/made"; }

  void ExpectOutsideUnchanged() const {
    EXPECT_EQ(ReadText(OutsideFile()), "keep");
    EXPECT_EQ(Entries(Outside()), std::set<std::string>{"kept"});
  }

  TempDesktopHome m_home;
};

TEST_F(LinkTest, WritersAndLockersNeverOpenThroughALinkInTheFilesPlace) {
  struct Case {
    const char* what;
    std::string linkName;  // the entry in lib/ that is a link
    bool dangling;
    FileAccess access;
    FileShare share;
    FileCreate create;
  };
  const std::string data = Lib() + "/data";
  const Case cases[] = {
      {"data, created", "data", false, FileAccess::kReadWrite, FileShare::kShareRead,
       FileCreate::kOpenAlways},
      {"data, dangling, created", "data", true, FileAccess::kReadWrite, FileShare::kShareAll,
       FileCreate::kOpenAlways},
      {"data, written", "data", false, FileAccess::kReadWrite, FileShare::kShareAll,
       FileCreate::kOpenExisting},
      {"lock of a writer", "data.lock", false, FileAccess::kReadWrite, FileShare::kShareRead,
       FileCreate::kOpenAlways},
      {"lock, dangling", "data.lock", true, FileAccess::kRead, FileShare::kShareReadLocked,
       FileCreate::kOpenExisting},
  };
  // Both entries are removed first so that each case starts without the previous case's link.
  // fs::remove deletes a link itself, not its target.
  for (const Case& c : cases) {
    fs::remove(data);
    fs::remove(data + ".lock");
    // In the lock cases the data file is real and only data.lock is a link, so the refusal has to
    // come from the lock file.
    if (c.linkName != "data") std::ofstream(data) << "ours";
    fs::create_symlink(c.dangling ? Missing() : OutsideFile(), Lib() + "/" + c.linkName);
    File file;
    EXPECT_EQ(File::Open(data, c.access, c.share, c.create, file), win::kErrorStoppedOnSymlink)
        << c.what;
    EXPECT_FALSE(file.IsOpen()) << c.what;
    EXPECT_TRUE(fs::is_symlink(Lib() + "/" + c.linkName)) << c.what;
    ExpectOutsideUnchanged();
  }
}

TEST_F(LinkTest, ReadersFollowLinksAndFoldersAboveMayBeLinks) {
  File file;
  fs::create_symlink(OutsideFile(), Lib() + "/song.mp3");
  ASSERT_EQ(File::Open(Lib() + "/song.mp3", FileAccess::kRead, FileShare::kShareAll,
                       FileCreate::kOpenExisting, file),
            0);
  file.Close();
  // The data kept on another disk: the folder is a link, the files in it are not.
  fs::create_directory_symlink(Outside(), m_home.Path() + "/elsewhere");
  // kOpenAlways creates data through the folder link, and the writer's lock file appears beside
  // it, as the check below sees.
  ASSERT_EQ(File::Open(m_home.Path() + "/elsewhere/data", FileAccess::kReadWrite,
                       FileShare::kShareRead, FileCreate::kOpenAlways, file),
            0);
  EXPECT_EQ(Entries(Outside()), (std::set<std::string>{"data", "data.lock", "kept"}));
}

TEST_F(LinkTest, SafeWriterRefusesALinkInTheTargetsPlace) {
  for (const bool dangling : {false, true}) {
    const std::string settings = Lib() + "/settings";
    fs::remove(settings);
    fs::create_symlink(dangling ? Missing() : OutsideFile(), settings);
    EXPECT_EQ(platform::WriteFileSafely(settings, Bytes("new")), win::kErrorStoppedOnSymlink);
    EXPECT_TRUE(fs::is_symlink(settings));
    EXPECT_EQ(Entries(Lib()), std::set<std::string>{"settings"});  // no temporary file either
    ExpectOutsideUnchanged();
  }
}

// Removed are regular files named settings.tmp- plus six letters or digits that no one holds, here
// Ab3xZ9 and 000000. Kept are held01 because it is locked, abc and Ab3xZ90 because of their
// length, abcde! because of the !, the files with another prefix or a suffix, and a folder and a
// link even though their tails have six characters.
TEST(SafeFileWriterTemporaries, OnlyThoseOfOurNamingThatNoWriterHoldsAreRemoved) {
  TempDesktopHome home;
  const std::string folder = home.Path();
  const std::string path = folder + "/settings";
  for (const char* name : {"settings.tmp-Ab3xZ9", "settings.tmp-000000", "settings.tmp-held01",
                           "settings.tmp-abc", "settings.tmp-abcde!", "settings.tmp-Ab3xZ90",
                           "other.tmp-Ab3xZ9", "settings.tmp-Ab3xZ9.keep"})
    std::ofstream(folder + "/" + name) << "x";
  fs::create_directory(folder + "/settings.tmp-folder");
  fs::create_symlink(folder + "/other.tmp-Ab3xZ9", folder + "/settings.tmp-linked");
  // A writer at work in another process holds its temporary file locked.
  const int held = ::open((folder + "/settings.tmp-held01").c_str(), O_RDONLY | O_CLOEXEC);
  // A flock lock belongs to its open file description, so this lock conflicts with the writer's
  // own open of the same file even within one process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(platform::WriteFileSafely(path, Bytes("new")), 0);
  ::close(held);
  EXPECT_EQ(Entries(folder),
            (std::set<std::string>{"settings", "settings.tmp-held01", "settings.tmp-abc",
                                   "settings.tmp-abcde!", "settings.tmp-Ab3xZ90",
                                   "other.tmp-Ab3xZ9", "settings.tmp-Ab3xZ9.keep",
                                   "settings.tmp-folder", "settings.tmp-linked"}));
  EXPECT_EQ(ReadText(path), "new");
}

TEST(SafeFileWriterTemporaries, AWriterAtWorkKeepsItsFileWhileAnotherOneSaves) {
  TempDesktopHome home;
  const std::string path = home.Path() + "/settings";
  platform::SafeFileWriter slow;
  ASSERT_EQ(slow.Begin(path), 0);
  ASSERT_EQ(slow.Write(Bytes("slow")), 0);
  // This save's cleanup meets slow's temporary file while slow still holds it, so it has to leave
  // that file in place.
  ASSERT_EQ(platform::WriteFileSafely(path, Bytes("quick")), 0);
  EXPECT_EQ(ReadText(path), "quick");
  // The later commit wins, and its temporary file becomes settings, so settings is the only entry
  // left.
  ASSERT_EQ(slow.Commit(), 0);
  EXPECT_EQ(ReadText(path), "slow");
  EXPECT_EQ(Entries(home.Path()), std::set<std::string>{"settings"});
}

TEST(SafeFileWriterTemporaries, NewFileGetsTheOldModeOnlyWhenItIsCommitted) {
  TempDesktopHome home;
  const std::string path = home.Path() + "/settings";
  std::ofstream(path) << "old";
  ::chmod(path.c_str(), 0);
  platform::SafeFileWriter writer;
  ASSERT_EQ(writer.Begin(path), 0);
  // Until then a cleaner can open the temporary file to see whether it is held.
  const fs::path temp =
      *std::find_if(fs::directory_iterator(home.Path()), {},
                    [](const fs::directory_entry& e) { return e.path().filename() != "settings"; });
  EXPECT_EQ(fs::status(temp).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(writer.Commit(), 0);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::none);
}

}  // namespace
