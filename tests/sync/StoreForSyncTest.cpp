/*
 * Checks the store operations the sync relies on: appending a record at the bottom of the order,
 * and several record and slot changes that reach the file only through one Save.
 */
#include <gtest/gtest.h>

#include "tests/sync/SyncFixture.h"

namespace {

TEST_F(SyncTest, AppendedRecordsGoBelowEveryOtherWithoutMarkingAMove) {
  // The last live key is 1: no key fits below it, so the library is renumbered. A hidden record
  // with a smaller key stays hidden and out of the way.
  SongRecord top = Record("top.mp3", "0", kOnHandheld, 0);
  SongRecord last = Record("last.mp3", "0", kOnHandheld, 0);
  SongRecord hidden = Record("hidden.mp3", "0", kOnHandheld, kSongDeleted);
  top.orderKey = 5;
  last.orderKey = 1;
  hidden.orderKey = 0;
  WriteLibrary({top, last, hidden});

  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  SongRecord added = Record("added.mp3", "C1", kOnHandheld, 0);
  ASSERT_EQ(db.AppendRecord(added), kDbOk);
  // The new record comes after "last.mp3", and the hidden record is not among the titles.
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"top.mp3", "last.mp3", "added.mp3"}));
  std::vector<std::uint32_t> keys;
  for (int i = 0; i < db.GetCount(); ++i) {
    SongRecord record{};
    db.GetRecord(i, &record);
    keys.push_back(record.orderKey);
    // Renumbering must leave every change flag clear, kSongMoved included, and must not touch the
    // sync state.
    EXPECT_EQ(record.changeFlags, 0);
    EXPECT_EQ(record.syncState, kOnHandheld);
  }
  // Renumbered from the top in steps of 0x10000: 3 × 65536, 2 × 65536 and 1 × 65536 for the three
  // live records.
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{196608, 131072, 65536}));
  // A record that is not live is refused: it would have no place.
  EXPECT_EQ(db.AppendRecord(Record("", "0", kOnHandheld, 0)), kDbErrBadArg);
}

TEST_F(SyncTest, SyncOperationsReachTheFileInOneSave) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew | kSongMoved),
                Record("b.mp3", "0", kOnHandheld, kSongDeleted)});
  {
    CPlaylistDB db("Tester");
    ASSERT_EQ(db.Open(), kDbOk);
    ASSERT_EQ(db.Load(), kDbOk);
    CardSlot slots[2] = {};
    std::strcpy(slots[1].label, "Blue");
    std::strcpy(slots[1].cardId, "C1");
    slots[1].labelCurrent = 1;
    ASSERT_EQ(db.SetCardSlots(slots), kDbOk);
    ASSERT_EQ(db.SetSyncState(0, kOnHandheld), kDbOk);
    // Clears only kSongNew, so kSongMoved survives into the saved file.
    ASSERT_EQ(db.ClearChangeFlags(0, kSongNew), kDbOk);
    ASSERT_EQ(db.DropRecord(1), kDbOk);
    // After the first drop only one record is left, so index 1 is now out of range.
    EXPECT_EQ(db.DropRecord(1), kDbErrBadArg);
    ASSERT_EQ(db.Save(), kDbOk);
  }
  const RecordArray after = Records();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].syncState, kOnHandheld);
  EXPECT_EQ(after[0].changeFlags, kSongMoved);
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  LibraryInfo info;
  ASSERT_EQ(db.GetLibraryInfo(&info), kDbOk);
  // Slot 0 was left zeroed in the array passed in, so its id reads back empty.
  EXPECT_EQ(text::AreaText(info.cardSlots[0].cardId), "");
  EXPECT_EQ(text::AreaText(info.cardSlots[1].cardId), "C1");
}

}  // namespace
