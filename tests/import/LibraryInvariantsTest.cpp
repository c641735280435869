#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "import/ImportSession.h"
#include "platform/FileFaults.h"
#include "platform/WinError.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/store/LibraryFixture.h"
#include "sync/SyncRun.h"
#include "view/logic/SongCommands.h"

namespace {

// Whatever happens to a batch, the library folder and the library file agree: every copy is
// named by one record, and every record names a copy that is there or none.
class LibraryInvariants : public LibraryTest {
 protected:
  LibraryInvariants() { std::filesystem::create_directories(Music()); }

  std::string Music() const { return m_home.Path() + "/music"; }
  std::string Song(const std::string& name) {
    const std::string path = Music() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    mp3bytes::WriteFile(path, mp3bytes::Frames(mp3bytes::FrameSpec{}, 4) + name);
    return path;
  }

  // Three songs, two of them of one file name.
  std::vector<std::string> SameNamedBatch() {
    return {Song("a/01 Track.mp3"), Song("b/01 Track.mp3"), Song("c/02 Song.mp3")};
  }

  // Open, load, change, save and close, as a command does.
  template <typename Change>
  void WithLibrary(Change change) {
    CPlaylistDB db("Tester");
    ASSERT_EQ(db.Open(), kDbOk);
    ASSERT_EQ(db.Load(), kDbOk);
    change(db);
    db.Save();
    db.Close();
  }
  void Import(const std::vector<std::string>& paths, const ImportLocation& location = {}) {
    WithLibrary([&](CPlaylistDB& db) {
      LibraryInfo info;
      db.GetLibraryInfo(&info);
      ImportSession(db, info.libraryFolder, location).Run(paths);
    });
  }

  // What the invariant says, checked on the file as it is now.
  void ExpectFolderAndFileAgree(const std::string& when) {
    CPlaylistDB db("Tester");
    ASSERT_EQ(db.Open(), kDbOk) << when;
    ASSERT_EQ(db.Load(), kDbOk) << when;
    db.Close();
    std::set<std::string> named;
    for (const SongRecord& record : db.Records()) {
      const std::string copy(text::AreaText(record.libraryPath));
      if (copy.empty()) continue;
      EXPECT_TRUE(named.insert(copy).second) << when << ": two records name " << copy;
      EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << when << ": " << copy << " is gone";
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
      if (!entry.is_regular_file() || entry.path().parent_path() == Folder().substr(0, Folder().size() - 1))
        continue;  // the library's own files stand in the folder itself
      EXPECT_TRUE(named.count(entry.path().string()) != 0)
          << when << ": nothing names " << entry.path();
    }
  }
};

// A batch killed at each write, flush and rename in turn; the next batch clears up after it.
TEST_F(LibraryInvariants, AKilledBatchLeavesNothingTheNextBatchDoesNotClearUp) {
  const std::vector<std::string> batch = SameNamedBatch();
  const std::string next = Song("d/03 Next.mp3");
  int step = 1;
  for (;; ++step) {
    std::filesystem::remove_all(Folder());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::FailNthFileStep(step, platform::kDieAtStep);
      Import(batch);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) break;  // every step of the batch has been tried
    ASSERT_EQ(WEXITSTATUS(status), platform::kDiedAtStepStatus);
    Import({next});
    ExpectFolderAndFileAgree("after a kill at step " + std::to_string(step));
  }
  EXPECT_GT(step, 6);  // three copies written and renamed, their flush, the save's steps
}

// A batch whose Nth write, flush or rename fails, for every N in turn: the library is a whole
// file, old or newer; a song it names has its copy; nothing else is left in the folders.
TEST_F(LibraryInvariants, AFailedStepOfABatchLosesAtMostItsGroup) {
  const std::vector<std::string> batch = SameNamedBatch();
  const std::string old = Song("old/00 Old.mp3");
  int step = 1;
  for (;; ++step) {
    std::filesystem::remove_all(Folder());
    Import({old});
    const std::string when = "after step " + std::to_string(step) + " failed";
    platform::FailNthFileStep(step, win::kErrorDiskFull);
    Import(batch);
    const bool failed = platform::FileStepsTaken() >= step;
    platform::FailNthFileStep(0, 0);
    ExpectFolderAndFileAgree(when);
    CPlaylistDB db("Tester");
    ASSERT_EQ(db.Open(), kDbOk) << when;
    ASSERT_EQ(db.Load(), kDbOk) << when;
    db.Close();
    EXPECT_GE(db.GetCount(), 1) << when;  // the old song at least
    if (!failed) break;
    if (HasFailure()) return;
  }
  EXPECT_GT(step, 3);
}

// Random adds (some of whose copies fail), removes, moves and syncs of songs that share file
// names: after each, no two records share a copy and nothing in the folders is unnamed.
TEST_F(LibraryInvariants, NoSequenceOfCommandsMakesTwoSongsShareACopy) {
  const std::vector<std::string> sources = {Song("a/01 Track.mp3"), Song("b/01 Track.mp3"),
                                            Song("c/01 Track.mp3"), Song("a/02 Other.mp3")};
  const std::string device = m_home.Path() + "/device";
  std::mt19937 random(20261213);
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  for (int step = 0; step < 150; ++step) {
    std::string did;
    switch (pick(5)) {
      case 0:
      case 1: {
        const std::string source = sources[pick(sources.size())];
        const bool toCard = pick(2) == 1;
        const bool failing = pick(4) == 0;
        // The first write of the batch: the copy's, or the save's for a duplicate.
        if (failing) platform::FailNthFileStep(1, win::kErrorDiskFull);
        Import({source}, toCard ? ImportLocation{"C1", "Red"} : ImportLocation{});
        platform::FailNthFileStep(0, 0);
        did = std::string(failing ? "failing add " : "add ") + source;
        break;
      }
      case 2:
        WithLibrary([&](CPlaylistDB& db) {
          if (db.GetCount() > 0) RemoveSong(db, static_cast<int>(pick(db.GetCount())));
        });
        did = "remove";
        break;
      case 3:
        WithLibrary([&](CPlaylistDB& db) {
          if (db.GetCount() == 0) return;
          const bool toCard = pick(2) == 1;
          LocationChange(db, toCard ? "C1" : "0", toCard ? "Red" : "")
              .Move(db, static_cast<int>(pick(db.GetCount())));
        });
        did = "move";
        break;
      default: {
        devicesync::SyncRequest sync;
        sync.userName = "Tester";
        sync.deviceRoot = device;
        devicesync::RunSync(sync);
        did = "sync";
        break;
      }
    }
    ExpectFolderAndFileAgree("step " + std::to_string(step) + ", " + did);
    if (HasFailure()) return;
  }
}

}  // namespace
