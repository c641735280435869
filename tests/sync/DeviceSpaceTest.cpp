/*
 * Checks how a sync keeps each storage's free space and weighs pending songs against it. A sync
 * writes one figure per storage into the library folder, and ReadKnownSpace reads them back.
 * PendingBytes sums what a card's pending songs would add. SpaceNeeds and SpaceNeedText turn these
 * into one line per storage that has something to copy.
 */
#include <gtest/gtest.h>

#include "tests/sync/SyncFixture.h"
#include "sync/DeviceSpace.h"

// The free space the last sync found, kept for the view, against what pending songs need.
namespace {

using devicesync::KnownSpace;

TEST_F(SyncTest, TheFreeSpaceFoundIsKeptInTheLibraryFolderBetweenSyncs) {
  std::filesystem::create_directories(DeviceRoot());
  WriteText(DeviceRoot() + "/device.ini", "capacity = 1000\n");
  InsertCard(1, "C1", "Blue 256MB", 500);
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "0123456789"))});
  // The ini capacity fixes the console at 1000 bytes, so the kept figure does not depend on the
  // real disk.
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);

  std::vector<KnownSpace> known;
  // Returns 0 once a sync has written the figures. The console, id "0", comes first, then the
  // card.
  ASSERT_EQ(devicesync::ReadKnownSpace(Folder(), known), 0);
  ASSERT_EQ(known.size(), 2u);
  // 1000 less the song (10) and the playlist ("a.mp3\n", 6).
  EXPECT_EQ(known[0].cardId, "0");
  EXPECT_EQ(known[0].bytesFree, 984u);
  EXPECT_EQ(known[1].cardId, "C1");
  EXPECT_EQ(known[1].label, "Blue 256MB");
  EXPECT_EQ(known[1].bytesFree, 500u);

  // The card goes: its last figure stays for when it comes back.
  std::string why;
  // Ejecting leaves the card out of reach of the next sync, yet the kept list still holds two
  // entries.
  ASSERT_EQ(devicesync::DeviceFolder(DeviceRoot()).EjectCard(1, why), 0) << why;
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  ASSERT_EQ(devicesync::ReadKnownSpace(Folder(), known), 0);
  ASSERT_EQ(known.size(), 2u);
  EXPECT_EQ(known[1].cardId, "C1");
  EXPECT_EQ(known[1].bytesFree, 500u);
}

TEST_F(SyncTest, KeptFiguresThatCannotBeReadAreLeftOut) {
  MakeFolder();
  std::vector<KnownSpace> known;
  // Before any sync there is no file to read, which gives 2 rather than 0.
  EXPECT_EQ(devicesync::ReadKnownSpace(Folder(), known), 2);  // no sync yet
  // Entry 2's free figure is not a number and entry 4 has no id, so both are dropped. Entries 1
  // and 3 survive, with entry 3 keeping its label and its 7.
  WriteText(Folder() + kDeviceSpaceFileName,
            "id1 = 0\nfree1 = 12\nid2 = C1\nfree2 = lots\nid3 = C2\nlabel3 = Red\nfree3 = 7\n"
            "free4 = 9\n");
  ASSERT_EQ(devicesync::ReadKnownSpace(Folder(), known), 0);
  ASSERT_EQ(known.size(), 2u);
  EXPECT_EQ(known[0].cardId, "0");
  EXPECT_EQ(known[1].cardId, "C2");
  EXPECT_EQ(known[1].bytesFree, 7u);
}

TEST_F(SyncTest, PendingSongsOfACardAreWeighedByTheFilesTheSyncWouldCopy) {
  MakeFolder();
  std::filesystem::create_directories(Folder() + "C1");
  WriteText(Folder() + "C1/copy.mp3", std::string(300, 'c'));
  SongRecord copied = Record("copy.mp3", "C1", kPendingCopy, kSongNew,
                             SourceFile("copy.mp3", std::string(999, 's')));
  // Pointing the record's library path at the 300-byte copy makes the sync's file count, not the
  // 999-byte source.
  text::CopyToArea(copied.libraryPath, Folder() + "C1/copy.mp3");
  const RecordArray records = {
      copied,  // 300: the copy
      Record("src.mp3", "C1", 3, kSongNew, SourceFile("src.mp3", std::string(40, 's'))),  // 40
      Record("gone.mp3", "C1", kPendingCopy, kSongNew, Music() + "gone.mp3"),             // nothing
      Record("there.mp3", "C1", kOnHandheld, 0, SourceFile("t.mp3", "there")),      // on the card
      Record("other.mp3", "C2", kPendingCopy, kSongNew, SourceFile("o.mp3", "o")),  // another card
      Record("del.mp3", "C1", kPendingCopy, kSongDeleted, SourceFile("d.mp3", "d")),  // hidden
  };
  // Traced: 300 from the library copy and 40 from the state-3 record's source. Nothing is counted
  // for the missing source, the song already on the card, the other card or the hidden record, so
  // 300 + 40 = 340.
  EXPECT_EQ(devicesync::PendingBytes(records, "C1", Folder()), 340u);
}

// One row of the table: a need, the text it must print and whether it should be flagged as not
// fitting.
struct NeedCase {
  devicesync::SpaceNeed need;
  const char* text;
  bool willNotFit;
};

TEST(SpaceNeed, TextsSayWhatIsToCopyAgainstWhatIsFree) {
  // 1 << 20 fits an int and is widened to 64 bits here, so products such as 31 * kMB are computed
  // in 64 bits.
  constexpr std::uint64_t kMB = 1 << 20;
  const NeedCase cases[] = {
      {{"C1", "Blue 256MB", 31 * kMB, 12 * kMB}, "Blue 256MB: 31 MB to copy, 12 MB free", true},
      {{"0", "Console", 0, 12 * kMB}, "Console: 0 MB to copy, 12 MB free", false},
      // A byte over a megabyte is two to copy; a byte short of one free is none.
      {{"C2", "Red", kMB + 1, kMB - 1}, "Red: 2 MB to copy, 0 MB free", true},
      {{"C2", "Red", 5 * kMB, 5 * kMB}, "Red: 5 MB to copy, 5 MB free", false},
      {{"C3", "Green", 3 * kMB, std::nullopt},
       "Green: 3 MB to copy, free space not known yet",
       false},
  };
  for (const NeedCase& c : cases) {
    EXPECT_EQ(devicesync::SpaceNeedText(c.need), c.text);
    // Per the table, fit is judged on bytes. 5 MB against 5 MB fits, kMB + 1 against kMB - 1 does
    // not, and an unknown free figure never counts as not fitting.
    EXPECT_EQ(c.need.WillNotFit(), c.willNotFit) << c.text;
  }
}

}  // namespace

namespace {

TEST_F(SyncTest, EveryStorageWithSongsToCopyHasItsNeedConsoleFirst) {
  MakeFolder();
  const RecordArray records = {
      Record("a.mp3", "C2", kPendingCopy, kSongNew, SourceFile("a.mp3", "aaaa"), "Red"),
      Record("b.mp3", "0", kPendingCopy, kSongNew, SourceFile("b.mp3", "bb")),
      Record("c.mp3", "C1", 3, kSongNew, SourceFile("c.mp3", "c"), "Old label"),
      Record("d.mp3", "C3", kOnHandheld, 0, SourceFile("d.mp3", "d"), "Green"),  // nothing to copy
  };
  const std::vector<devicesync::SpaceNeed> needs =
      devicesync::SpaceNeeds(records, Folder(), {{"C1", "Blue 256MB", 12}, {"C3", "Green", 5}});
  ASSERT_EQ(needs.size(), 3u);
  EXPECT_EQ(needs[0].cardId, "0");
  EXPECT_EQ(needs[0].name, "Console");
  EXPECT_EQ(needs[0].toCopy, 2u);
  // The optional is empty because the known list passed in has no console entry.
  EXPECT_FALSE(needs[0].bytesFree);
  // Here the cards follow the console in the order their records appear, C2 before C1.
  EXPECT_EQ(needs[1].cardId, "C2");
  EXPECT_EQ(needs[1].name, "Red");  // no sync measured it: the record's label
  EXPECT_EQ(needs[1].toCopy, 4u);
  EXPECT_EQ(needs[2].name, "Blue 256MB");  // the label the sync found
  EXPECT_EQ(needs[2].bytesFree, 12u);
}

}  // namespace
