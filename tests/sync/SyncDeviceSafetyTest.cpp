/*
 * Checks that a sync leaves a device alone while another sync holds its lock, and never follows
 * symbolic links out of the device folder. A held DeviceLock gives kDeviceBusy and also blocks
 * card insertion. A linked console is a device error, a linked slot counts as empty, and a linked
 * shelved card is never inserted. Each test then checks that the library bytes and the files
 * outside are as they were.
 */
#include <gtest/gtest.h>

#include "tests/sync/SyncFixture.h"
#include "tests/tools/ziduz/RunZiduz.h"
#include "sync/DeviceLock.h"

// Two users on one device, and storages that are links.
namespace {

TEST_F(SyncTest, ADeviceInUseByAnotherSyncIsLeftAlone) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "a"))});
  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  std::filesystem::create_directories(DeviceRoot());
  // Another user's sync, mid-copy: its temporary file must survive this one.
  const std::string inFlight = Console() + devicesync::kTempPrefix + "99999-0";
  std::filesystem::create_directories(Console());
  WriteText(inFlight, "half a song");
  devicesync::DeviceLock other;
  // A zero wait makes Acquire try once. 0 means this object holds the device lock until Release.
  ASSERT_EQ(other.Acquire(DeviceRoot(), std::chrono::milliseconds(0)), 0);

  const devicesync::SyncReport report = Sync();
  EXPECT_EQ(report.status, devicesync::SyncStatus::kDeviceBusy);
  EXPECT_NE(report.message.find("in use by another sync"), std::string::npos) << report.message;
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  EXPECT_FALSE(Exists(Console() + "a.mp3"));
  EXPECT_TRUE(Exists(inFlight));

  // The command waits its usual two seconds, then refuses with 3 and says why.
  const CommandRun run =
      RunCaptured(std::string(ZIDUZ_PROGRAM) + " sync --device '" + DeviceRoot() + "' 2>&1");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("in use by another sync; nothing synced"), std::string::npos) << run.out;
  // A card is not inserted behind a sync's back either.
  std::string why;
  // Insertion needs the device lock too, so it fails while `other` holds it.
  EXPECT_NE(devicesync::DeviceFolder(DeviceRoot()).InsertCard(1, {"C1", "Blue", {}, false}, why),
            0);
  EXPECT_NE(why.find("in use"), std::string::npos) << why;

  other.Release();
  // With the lock released, the same request goes through.
  EXPECT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  EXPECT_TRUE(Exists(Console() + "a.mp3"));
}

TEST_F(SyncTest, AStorageFolderThatIsALinkIsRefused) {
  const std::string outside = m_home.Path() + "/outside/";
  std::filesystem::create_directories(outside);
  WriteText(outside + "victim.mp3", "victim");
  WriteText(outside + "stranger.mp3", "stranger");
  std::filesystem::create_directories(DeviceRoot());
  // The console folder itself is a link to a folder outside the device.
  std::filesystem::create_directory_symlink(outside, DeviceRoot() + "/console");
  WriteRecords({Record("victim.mp3", "0", kOnHandheld, kSongDeleted),
                Record("new.mp3", "0", kPendingCopy, kSongNew, SourceFile("new.mp3", "new"))});
  const std::vector<std::byte> before = ReadBytes(LibraryFile());

  const devicesync::SyncReport report = Sync();
  // The whole sync is refused. The deleted record's file outside is not removed, nothing new is
  // written there, and the library is not saved.
  EXPECT_EQ(report.status, devicesync::SyncStatus::kDeviceError);
  EXPECT_NE(report.message.find("is a symbolic link, which the sync does not follow"),
            std::string::npos)
      << report.message;
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  EXPECT_EQ(ReadText(outside + "victim.mp3"), "victim");
  EXPECT_FALSE(Exists(outside + "new.mp3"));
  EXPECT_FALSE(Exists(outside + "playlist.m3u"));
}

TEST_F(SyncTest, ASlotFolderThatIsALinkCountsAsEmpty) {
  const std::string outside = m_home.Path() + "/outside/";
  std::filesystem::create_directories(outside);
  WriteText(outside + "card.ini", "id = C1\nlabel = Blue\n");
  std::filesystem::create_directories(DeviceRoot());
  // slot1 points outside at a folder set up like card C1.
  std::filesystem::create_directory_symlink(outside, DeviceRoot() + "/slot1");
  WriteRecords({Record("new.mp3", "C1", kPendingCopy, kSongNew, SourceFile("new.mp3", "new"))});

  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced) << report.message;
  // The slot counts as empty, so C1's song waits instead of being copied through the link.
  EXPECT_EQ(report.summary.waiting.size(), 1u);
  ASSERT_FALSE(report.summary.notes.empty());
  EXPECT_NE(report.summary.notes[0].find("slot1: "), std::string::npos);
  EXPECT_NE(report.summary.notes[0].find("is a symbolic link"), std::string::npos);
  EXPECT_FALSE(Exists(outside + "new.mp3"));
}

TEST_F(SyncTest, AShelvedCardThatIsALinkIsNeverInserted) {
  const std::string outside = m_home.Path() + "/outside/";
  std::filesystem::create_directories(outside);
  WriteText(outside + "victim.mp3", "victim");
  std::filesystem::create_directories(DeviceRoot() + "/shelf");
  // The shelved card folder is a link, and InsertCard is asked to bring it into slot 1.
  std::filesystem::create_directory_symlink(outside, DeviceRoot() + "/shelf/C1");

  std::string why;
  EXPECT_NE(devicesync::DeviceFolder(DeviceRoot()).InsertCard(1, {"C1", "Blue", {}, false}, why),
            0);
  EXPECT_NE(why.find("is a symbolic link"), std::string::npos) << why;
  // No slot link is made, and no card.ini is written in either place.
  EXPECT_FALSE(std::filesystem::is_symlink(DeviceRoot() + "/slot1"));
  EXPECT_FALSE(Exists(Slot(1) + "card.ini"));
  EXPECT_FALSE(Exists(outside + "card.ini"));
}

}  // namespace
