/*
 * Tests how the store opens and saves its library file when links, file modes, a second store or
 * leftover temporary files are in play. Each test builds the library with the fixture's byte
 * helpers, drives a CPlaylistDB for the user Tester, and compares its result codes and the files
 * on disk afterwards. Checks that need the mode bits to bite go through AsOrdinaryUser, which
 * forks and drops root before calling the store, so the same tests hold whether or not the suite
 * runs as root.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/File.h"
#include "platform/WinError.h"
#include "tests/store/LibraryFixture.h"

// The library file among others: links, modes, leftovers of killed saves, the lock.
namespace {

namespace fs = std::filesystem;

class LibraryFileSafety : public LibraryTest {
 protected:
  // A folder beside the library's tree that serves as the target of links; the tests check that
  // nothing in it changes.
  std::string Outside() const { return m_home.Path() + "/outside/"; }

  // Root opens whatever the mode bits say; what they refuse is tried by a child that gave root
  // up, over a home it owns. `body` returns the child's exit status (0 to 255).
  int AsOrdinaryUser(const std::function<int()>& body) const {
    // Not root: the mode bits already apply, so the body runs in this process.
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      ::lchown(m_home.Path().c_str(), kNobody, kNobody);
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_home.Path()))
        ::lchown(entry.path().c_str(), kNobody, kNobody);
      // The group must be dropped first, because once the uid is no longer root a setgid to
      // another group is refused; 255 marks that the drop failed. The next line's _exit leaves
      // without unwinding, so no destructor or exit handler of the copied process runs.
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
      ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which no test expects, so the test fails instead of
    // passing by accident.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static mode_t Mode(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission, set-id and sticky bits and drops the file type.
    return info.st_mode & 07777;
  }
};

// Four cases: a link in place of the library or of its lock file, pointing at an existing short
// file or at nothing. Open must stop at the link, leave the short file at its 30 bytes and not
// create the missing target.
TEST_F(LibraryFileSafety, LinkInThePlaceOfTheLibraryOrItsLockIsRefusedAndNothingOutsideChanges) {
  struct Case {
    const char* linkName;
    const char* target;  // in the outside folder; "missing" does not exist
  };
  for (const Case& c : {Case{"playlist.dat", "short"}, Case{"playlist.dat", "missing"},
                        Case{"playlist.dat.lock", "short"}, Case{"playlist.dat.lock", "missing"}}) {
    // Each case starts from an empty core and outside folder, so no link from the previous case
    // lingers.
    fs::remove_all(m_home.Path() + "/core");
    fs::remove_all(Outside());
    WriteLibrary({Song("a.mp3", 0x10000)});
    // The regular file of that name must be gone before the link can take its place.
    fs::remove(Folder() + c.linkName);
    fs::create_directories(Outside());
    WriteText(Outside() + "short", "a short file of someone else's");  // shorter than a header
    fs::create_symlink(Outside() + c.target, Folder() + c.linkName);

    CPlaylistDB db("Tester");
    EXPECT_EQ(db.Open(), win::kErrorStoppedOnSymlink) << c.linkName << " " << c.target;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(ReadBytes(Outside() + "short").size(), 30u) << c.linkName << " " << c.target;
    EXPECT_FALSE(fs::exists(Outside() + "missing")) << c.linkName << " " << c.target;
  }
}

// A link on the user's folder, above the library folder, is followed: the save lands in the
// outside target, giving a file of one header and one record there.
TEST_F(LibraryFileSafety, UserFolderMayBeALinkToAnotherDisk) {
  fs::create_directories(Outside() + "tester");
  fs::create_directories(m_home.Core());
  fs::create_directory_symlink(Outside() + "tester", m_home.Core() + "/tester");
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.InsertRecord(Song("a.mp3", 0)), kDbOk);
  ASSERT_EQ(OpenSave(db), kDbOk);
  EXPECT_EQ(fs::file_size(Outside() + "tester/Halvane Ziduz/playlist.dat"),
            kHeaderSize + kRecordSize);
}

// With mode 0 an ordinary user cannot read the file, so Open reports access denied and leaves the
// mode at 0 rather than changing it.
TEST_F(LibraryFileSafety, UnreadableLibraryIsRefusedAndKeepsItsMode) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  ::chmod(LibraryFile().c_str(), 0);
  EXPECT_EQ(AsOrdinaryUser([] {
              CPlaylistDB db("Tester");
              return db.Open();
            }),
            win::kErrorAccessDenied);
  EXPECT_EQ(Mode(LibraryFile()), 0u);
  // A read-only library that can be read is still made writable and opened.
  ::chmod(LibraryFile().c_str(), 0444);
  EXPECT_EQ(AsOrdinaryUser([] {
              CPlaylistDB db("Tester");
              return db.Open();
            }),
            kDbOk);
  // 0444 becomes 0644: only the owner's write bit is added.
  EXPECT_EQ(Mode(LibraryFile()), 0644u);
}

// Temporary files named after the library plus a suffix are removed by the store that gets the
// lock; a temporary file of another name in the same folder stays.
TEST_F(LibraryFileSafety, LeftoversOfAKilledSaveGoOnceTheLockIsHeld) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  const std::string leftover = LibraryFile() + ".tmp-q7RtZ2";
  WriteText(leftover, "half a library");
  WriteText(Folder() + "Labels.lst.tmp-q7RtZ2", "not the library's");

  CPlaylistDB holder("Tester");
  ASSERT_EQ(holder.Open(), kDbOk);
  EXPECT_FALSE(fs::exists(leftover));
  WriteText(leftover, "half a library");  // a save killed meanwhile, as far as anyone knows
  CPlaylistDB refused("Tester");
  // The holder still has the lock, so this store is refused before any cleanup.
  EXPECT_EQ(refused.Open(), win::kErrorSharingViolation);
  EXPECT_TRUE(fs::exists(leftover));  // a refused writer touches nothing
  holder.Close();
  // Once the holder has closed, the refused store can open and removes the leftover then.
  ASSERT_EQ(refused.Open(), kDbOk);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(Folder() + "Labels.lst.tmp-q7RtZ2"));
}

// Between Open and Save the users file starts pointing Tester at another directory, and
// GetLibraryInfo, which resolves the user's folder, runs in between; the save still goes to the
// file the store holds open, and the other user's library keeps every byte.
TEST_F(LibraryFileSafety, SaveWritesTheFileWhoseLockItHoldsWhenTheHostsUsersChange) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(db.Open(), kDbOk);
  ASSERT_EQ(db.Load(), kDbOk);
  ASSERT_EQ(db.InsertRecord(Song("b.mp3", 0)), kDbOk);
  // The host now gives the same user another directory, holding another user's library.
  const std::string other = m_home.Core() + "/other/Halvane Ziduz/playlist.dat";
  fs::create_directories(m_home.Core() + "/other/Halvane Ziduz");
  const std::vector<std::byte> othersLibrary = FileBytes(Header(1), {Song("theirs.mp3", 0x10000)});
  WriteBytes(other, othersLibrary);
  WriteText(m_home.Path() + "/users.ini", "[user]\nid = 7\nname = Tester\ndirectory = other\n");
  LibraryInfo info;
  db.GetLibraryInfo(&info);

  ASSERT_EQ(db.Save(), kDbOk);
  ASSERT_EQ(db.Load(), kDbOk);  // what it holds open is what it wrote
  db.Close();
  EXPECT_EQ(ReadBytes(other), othersLibrary);
  // Two records: a.mp3 from before and the inserted b.mp3.
  EXPECT_EQ(ReadBytes(LibraryFile()).size(), kHeaderSize + 2 * kRecordSize);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"b.mp3", "a.mp3"}));
}

// The new file is written, but it takes the old file's mode 0 and cannot be reopened, so Save
// reports access denied and leaves the store closed and clean. The child returns 100 when setup
// fails and 101 for a wrong outcome, so both show as a nonzero status.
TEST_F(LibraryFileSafety, ReopenThatFailsAfterASaveIsReportedAndTheFileClosed) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  const int status = AsOrdinaryUser([this] {
    CPlaylistDB db("Tester");
    if (db.Open() != kDbOk || db.Load() != kDbOk || db.InsertRecord(Song("b.mp3", 0)) != kDbOk)
      return 100;
    ::chmod(LibraryFile().c_str(), 0);  // the new file gets this mode and cannot be opened again
    const int saved = db.Save();
    return saved == win::kErrorAccessDenied && !db.IsOpen() && !db.IsDirty() ? 0 : 101;
  });
  EXPECT_EQ(status, 0);
  ::chmod(LibraryFile().c_str(), 0644);
  EXPECT_EQ(ReadBytes(LibraryFile()).size(), kHeaderSize + 2 * kRecordSize);  // it was written
}

// A raw handle that shares only reading keeps the store from opening. A 50 ms wait gives up; a 30
// s wait succeeds once the thread closes the handle after about 100 ms.
TEST_F(LibraryFileSafety, OpenWhenFreeWaitsForTheHolderOrGivesUpWithTheSharingViolation) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  platform::File holder;
  ASSERT_EQ(platform::File::Open(LibraryFile(), platform::FileAccess::kReadWrite,
                                 platform::FileShare::kShareRead, platform::FileCreate::kOpenAlways,
                                 holder),
            0);
  CPlaylistDB db("Tester");
  EXPECT_EQ(db.OpenWhenFree(std::chrono::milliseconds(50)), win::kErrorSharingViolation);
  EXPECT_FALSE(db.IsOpen());

  std::thread release([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.Close();
  });
  EXPECT_EQ(db.OpenWhenFree(std::chrono::seconds(30)), kDbOk);
  release.join();
  EXPECT_TRUE(db.IsOpen());
}

}  // namespace
