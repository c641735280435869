/*
 * Checks that a sync changes nothing when the library is busy, held by a view, or asked to write
 * outside its storage. It also checks that a sync cut short leaves whole files and a library the
 * next sync can finish. InterruptedSync forks a child that syncs under a hook or a file-size
 * limit. The parent then inspects the console and the library and runs one more sync.
 * CheckDeviceName is tested on its own against names that escape the storage or collide with the
 * sync's own files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/LibraryViewMark.h"
#include "tests/sync/SyncFixture.h"
#include "sync/StorageFiles.h"

namespace {

TEST_F(SyncTest, ASecondWriterHoldingTheLockChangesNothing) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "a"))});
  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  CPlaylistDB writer("Tester");
  // The open writer holds the library lock, so the sync must refuse before touching the device or
  // the file.
  ASSERT_EQ(writer.Open(), kDbOk);

  const devicesync::SyncReport report = Sync();
  EXPECT_EQ(report.status, devicesync::SyncStatus::kBusy);
  EXPECT_EQ(report.result, 32);
  EXPECT_NE(report.message.find("in use by another program"), std::string::npos);
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  EXPECT_FALSE(Exists(Console() + "a.mp3"));

  writer.Close();
  EXPECT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  EXPECT_TRUE(Exists(Console() + "a.mp3"));
}

TEST_F(SyncTest, ALibraryHeldByAViewIsLeftAlone) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "a"))});
  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  EXPECT_FALSE(LibraryViewMark::IsHeld(LibraryFile()));
  LibraryViewMark view;
  // IsHeld is static and goes by the path, so the mark is seen by anyone who knows the file.
  ASSERT_EQ(view.Hold(LibraryFile()), 0);
  EXPECT_TRUE(LibraryViewMark::IsHeld(LibraryFile()));

  const devicesync::SyncReport report = Sync();
  // A held view mark stops the sync even though no library lock is taken.
  EXPECT_EQ(report.status, devicesync::SyncStatus::kHeldByView);
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  EXPECT_FALSE(Exists(Console() + "a.mp3"));

  view.Release();
  EXPECT_FALSE(LibraryViewMark::IsHeld(LibraryFile()));
  EXPECT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
}

TEST_F(SyncTest, NamesThatTryToLeaveTheStorageAreRefused) {
  // A folder outside the device that a link in the console points at.
  const std::string outside = m_home.Path() + "/outside/";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directories(Console());
  // A link inside the console, so a name through it could leave the storage without any "..".
  std::filesystem::create_directory_symlink(outside, Console() + "link");
  WriteText(outside + "victim.mp3", "victim");
  // A file in the device folder just above the console, which "../victim.mp3" would reach.
  WriteText(m_home.Path() + "/device/victim.mp3", "victim");

  // The names escape upward, go through the link, name the card's ini or the playlist, or end in a
  // slash. "PLAYLIST.M3U" differs from the playlist only in case.
  const char* const names[] = {"../escape.mp3", "/abs.mp3", "a/../../b.mp3", "link/x.mp3",
                               "card.ini",      "dir/",     "PLAYLIST.M3U"};
  std::vector<SongRecord> records;
  for (const char* name : names)
    records.push_back(Record(name, "0", kPendingCopy, kSongNew, SourceFile("song.mp3", "song")));
  // Two deleted records whose removal would delete a file outside the console.
  records.push_back(Record("../victim.mp3", "0", kOnHandheld, kSongDeleted));
  records.push_back(Record("link/victim.mp3", "0", kOnHandheld, kSongDeleted));
  WriteRecords(records);

  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced);
  for (const devicesync::SongOutcome& failed : report.summary.failed)
    EXPECT_EQ(failed.syncState, 3u) << failed.deviceFileName << ": " << failed.reason;
  // Each says why, the link by name.
  for (const devicesync::SongOutcome& failed : report.summary.failed) {
    if (failed.deviceFileName.starts_with("link/")) {
      EXPECT_NE(failed.reason.find("a symbolic link is in the way"), std::string::npos)
          << failed.reason;
    }
  }
  // All seven pending names and both removals fail.
  ASSERT_EQ(report.summary.failed.size(), std::size(names) + 2);
  for (const SongRecord& record : Records()) EXPECT_EQ(record.syncState, 3u) << record.title;
  EXPECT_EQ(ReadText(outside + "victim.mp3"), "victim");
  EXPECT_EQ(ReadText(m_home.Path() + "/device/victim.mp3"), "victim");
  EXPECT_FALSE(Exists(m_home.Path() + "/device/escape.mp3"));
  EXPECT_FALSE(Exists(outside + "x.mp3"));
  EXPECT_FALSE(Exists("/abs.mp3"));
}

TEST(DeviceName, RefusesWhatLeavesOrBreaksTheStorage) {
  using devicesync::CheckDeviceName;
  EXPECT_EQ(CheckDeviceName("song.mp3"), nullptr);
  EXPECT_EQ(CheckDeviceName("Albums/One/song.mp3"), nullptr);
  EXPECT_EQ(CheckDeviceName("a..b.mp3"), nullptr);
  // Explicit lengths keep the embedded NUL in "a\0b.mp3", which a plain literal would cut short.
  // "a..b.mp3" above passes because only a whole ".." part is refused.
  for (const std::string_view name :
       {std::string_view(""), std::string_view("/x.mp3"), std::string_view("..", 2),
        std::string_view("a/../b"), std::string_view("a\0b.mp3", 7), std::string_view("a/"),
        std::string_view("playlist.m3u"), std::string_view(".ziduz-sync-1-2")})
    EXPECT_NE(CheckDeviceName(name), nullptr) << name;
}

// Syncs cut short in a forked child; m_before is the library before any run.
class InterruptedSync : public SyncTest {
 protected:
  // Five songs of the console, pending; their sources hold their own names.
  void SetUp() override {
    std::vector<SongRecord> records;
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "song" + std::to_string(i) + ".mp3";
      records.push_back(Record(name, "0", kPendingCopy, kSongNew, SourceFile(name, name)));
    }
    WriteRecords(records);
    m_before = ReadBytes(LibraryFile());
  }

  // Returns the raw waitpid status. prepare runs only in the child, so limits and signal settings
  // set there never reach the test process.
  int Run(std::function<void()> prepare, devicesync::SyncHook hook) {
    const pid_t child = ::fork();
    if (child == 0) {
      prepare();
      const devicesync::SyncReport report = Sync(hook);
      ::_exit(report.status == devicesync::SyncStatus::kSynced ? 0 : 10);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  // Every song on the console is whole, the library is the old file, and a sync afterwards
  // finishes the work and leaves no temporary file behind.
  void ExpectWholeAndRecoverable() {
    EXPECT_EQ(ReadBytes(LibraryFile()), m_before);
    // Each source held its own name, so a song whose content differs from its name was copied only
    // in part.
    for (const auto& entry : std::filesystem::directory_iterator(Console())) {
      const std::string name = entry.path().filename().string();
      // Temporary files may be left by a cut copy; neither they nor the playlist are songs.
      if (name.rfind(devicesync::kTempPrefix, 0) == 0 || name == "playlist.m3u") continue;
      EXPECT_EQ(ReadText(entry.path().string()), name);
    }
    const devicesync::SyncReport report = Sync();
    ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced) << report.message;
    // The library still marks all five as pending, so the recovery sync copies every one again.
    EXPECT_EQ(report.summary.copied.size(), 5u);
    for (const auto& entry : std::filesystem::directory_iterator(Console()))
      EXPECT_NE(entry.path().filename().string().rfind(devicesync::kTempPrefix, 0), 0u);
    for (const SongRecord& record : Records()) EXPECT_EQ(record.syncState, kOnHandheld);
  }

  std::vector<std::byte> m_before;
};

TEST_F(InterruptedSync, KilledHalfWayThroughACopy) {
  int written = 0;
  // Only the hook's "copy-written" point is counted. SIGKILL cannot be caught, so nothing of the
  // sync runs after it.
  const int status = Run([] {},
                         [&written](std::string_view point) {
                           // The third song's bytes are in its temporary file, not yet renamed.
                           if (point == "copy-written" && ++written == 3) ::raise(SIGKILL);
                         });
  ASSERT_TRUE(WIFSIGNALED(status));
  // Two copies were finished and renamed; the third never got its final name.
  EXPECT_TRUE(Exists(Console() + "song2.mp3"));
  EXPECT_FALSE(Exists(Console() + "song3.mp3"));
  ExpectWholeAndRecoverable();
}

TEST_F(InterruptedSync, KilledWhileSavingTheLibrary) {
  // No file may grow past 4000 bytes: the songs fit, the new library (6352 bytes) does not, and
  // the signal of the limit kills the process in the middle of writing it.
  const int status = Run(
      [] {
        // Soft and hard limits are both 4000 bytes, set in the child only.
        const rlimit limit{4000, 4000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      },
      {});
  ASSERT_TRUE(WIFSIGNALED(status));
  // SIGXFSZ's default action ends the process, so the save never completes.
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  ExpectWholeAndRecoverable();
}

TEST_F(InterruptedSync, DiskFullWhileSavingTheLibrary) {
  // The same limit with its signal ignored: the write fails as on a full disk.
  const int status = Run(
      [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4000, 4000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      },
      {});
  // With the signal ignored, the write returns an error instead, and the sync reports the failure
  // and exits on its own.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 10);  // the save failed and said so
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
  ExpectWholeAndRecoverable();
}

}  // namespace
