#include <gtest/gtest.h>

#include "tests/metadata/Mp3Bytes.h"
#include "tests/sync/SyncFixture.h"

namespace {

constexpr std::uint16_t kNone = 0;
constexpr std::uint32_t kGone = 0;  // the record was dropped
// 120 bytes: more than the 100 that card "C1" holds.
constexpr char kBigSong[] =
    "0123456789012345678901234567890123456789012345678901234567890123456789"
    "01234567890123456789012345678901234567890123456789";

// One record before and after a sync. The device: slot 1 holds "C1" with room for 100 bytes,
// slot 2 holds the read-only "R1"; "C9" is not in the device.
struct StateCase {
  const char* name;
  const char* cardId;
  std::uint32_t stateBefore;
  std::uint16_t flagsBefore;
  const char* source;  // bytes of its source file; null: no source file
  bool onDeviceBefore;
  std::uint32_t stateAfter;
  std::uint16_t flagsAfter;
  const char* deviceAfter;  // the device file's bytes afterwards; null: no file
};

const StateCase kStates[] = {
    // pending to the console: copied, on the device, flags cleared
    {"console.mp3", "0", kPendingCopy, kSongNew, "console song", false, kOnHandheld, kNone,
     "console song"},
    // pending to a card in a slot, after an earlier failure
    {"card.mp3", "C1", 3, kSongNew | kSongMoved, "card song", false, kOnHandheld, kNone,
     "card song"},
    // pending to a card that is not in the device: waits as it is
    {"absent.mp3", "C9", kPendingCopy, kSongNew, "absent song", false, kPendingCopy, kSongNew,
     nullptr},
    // deleted on the console: removed from it, record dropped
    {"deleted.mp3", "0", kOnHandheld, kSongDeleted, nullptr, true, kGone, kNone, nullptr},
    // deleted on a card that is not in the device: waits
    {"deleted-absent.mp3", "C9", kOnHandheld, kSongDeleted, nullptr, false, kOnHandheld,
     kSongDeleted, nullptr},
    // moved on the console: its order is written, the flag cleared
    {"moved.mp3", "0", kOnHandheld, kSongMoved, nullptr, true, kOnHandheld, kNone, "on device"},
    // the song's file is gone: a question mark, still pending
    {"missing.mp3", "0", kPendingCopy, kSongNew, nullptr, false, 4, kSongNew, nullptr},
    // a read-only card: a padlock
    {"locked.mp3", "R1", kPendingCopy, kSongNew, "locked song", false, 5, kSongNew, nullptr},
    // a card without room: a cross
    {"big.mp3", "C1", kPendingCopy, kSongNew, kBigSong, false, 3, kSongNew, nullptr},
};

TEST_F(SyncTest, RecordStatesBeforeAndAfter) {
  InsertCard(1, "C1", "Card One", 100);
  InsertCard(2, "R1", "Locked", std::nullopt, true);
  std::vector<SongRecord> records;
  for (const StateCase& c : kStates) {
    // A song without a source file still names one, which is not there.
    const std::string source =
        c.source != nullptr ? SourceFile(c.name, c.source) : Music() + c.name;
    records.push_back(Record(c.name, c.cardId, c.stateBefore, c.flagsBefore, source));
    if (c.onDeviceBefore) WriteText(Console() + c.name, "on device");
  }
  WriteRecords(records);

  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced) << report.message;

  const RecordArray after = Records();
  for (const StateCase& c : kStates) {
    SCOPED_TRACE(c.name);
    const SongRecord* record = Find(after, c.name);
    if (c.stateAfter == kGone) {
      EXPECT_EQ(record, nullptr);
    } else {
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->syncState, c.stateAfter);
      EXPECT_EQ(record->changeFlags, c.flagsAfter);
    }
    const std::string folder = std::string(c.cardId) == "0"    ? Console()
                               : std::string(c.cardId) == "C1" ? Slot(1)
                               : std::string(c.cardId) == "R1" ? Slot(2)
                                                               : DeviceRoot() + "/nowhere/";
    if (c.deviceAfter == nullptr)
      EXPECT_FALSE(Exists(folder + c.name));
    else
      EXPECT_EQ(ReadText(folder + c.name), c.deviceAfter);
  }
  EXPECT_EQ(report.summary.copied.size(), 2u);
  EXPECT_EQ(report.summary.removed.size(), 1u);
  EXPECT_EQ(report.summary.waiting.size(), 2u);
  ASSERT_EQ(report.summary.failed.size(), 3u);
  // The console's order, as the library has it, with only the songs that are there.
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"), "console.mp3\nmoved.mp3\n");
  EXPECT_EQ(ReadText(Slot(1) + "playlist.m3u"), "card.mp3\n");
  EXPECT_FALSE(Exists(Slot(2) + "playlist.m3u"));
}

TEST_F(SyncTest, PlaylistFollowsTheLibraryOrderAfterAMove) {
  SourceFile("a.mp3", "A");
  SourceFile("b.mp3", "B");
  SourceFile("c.mp3", "C");
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, Music() + "a.mp3"),
                Record("b.mp3", "0", kPendingCopy, kSongNew, Music() + "b.mp3"),
                Record("c.mp3", "0", kPendingCopy, kSongNew, Music() + "c.mp3")});
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"), "a.mp3\nb.mp3\nc.mp3\n");

  {
    CPlaylistDB db("Tester");
    ASSERT_EQ(OpenLoad(db), kDbOk);
    ASSERT_EQ(db.MoveRecord(2, 0), kDbOk);
    ASSERT_EQ(OpenSave(db), kDbOk);
  }
  const devicesync::SyncReport report = Sync();
  EXPECT_EQ(report.summary.playlists, std::vector<std::string>{"console"});
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"), "c.mp3\na.mp3\nb.mp3\n");
  for (const SongRecord& record : Records()) EXPECT_EQ(record.changeFlags, 0) << record.title;
}

TEST_F(SyncTest, SongsFoundOnTheDeviceAreAddedAtTheBottomByTheirTags) {
  WriteRecords({Record("known.mp3", "0", kOnHandheld, kNone)});
  WriteText(Console() + "known.mp3", "known");
  std::filesystem::create_directories(Console() + "Albums");
  WriteText(Console() + "Albums/found.MP3",
            mp3bytes::Frames({}, 4) +
                mp3bytes::Id3v1("Found Title", "Found Artist", "Found Album", "1999"));
  WriteText(Console() + "notes.txt", "not a song");

  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced);
  ASSERT_EQ(report.summary.found.size(), 1u);

  const RecordArray after = Records();
  ASSERT_EQ(after.size(), 2u);
  const SongRecord& found = after[1];  // at the bottom
  EXPECT_EQ(text::AreaText(found.deviceFileName), "Albums/found.MP3");
  EXPECT_EQ(text::AreaText(found.title), "Found Title");
  EXPECT_EQ(text::AreaText(found.artist), "Found Artist");
  EXPECT_EQ(text::AreaText(found.album), "Found Album");
  EXPECT_EQ(LocationCardId(found), "0");
  EXPECT_EQ(found.syncState, kOnHandheld);
  EXPECT_EQ(found.changeFlags, 0);
  EXPECT_EQ(text::AreaText(found.sourcePath), "");
  EXPECT_EQ(text::AreaText(found.libraryPath), "");
  EXPECT_LT(found.orderKey, after[0].orderKey);
  // A second sync finds nothing new.
  EXPECT_TRUE(Sync().summary.found.empty());
}

TEST_F(SyncTest, LibraryCopiesGoOnlyWithSongsRemovedFromTheDevice) {
  MakeFolder();
  std::filesystem::create_directories(Folder() + "0");
  std::filesystem::create_directories(Folder() + "C5");
  WriteText(Folder() + "0/gone.mp3", "copy");
  WriteText(Folder() + "C5/card.mp3", "copy");
  SongRecord removed = Record("gone.mp3", "0", kOnHandheld, kSongDeleted);
  text::CopyToArea(removed.libraryPath, Folder() + "0/gone.mp3");
  // A removed card's song: on no device, so the sync only forgets it.
  SongRecord forgotten = Record("", "C5", kOnHandheld, kSongDeleted);
  text::CopyToArea(forgotten.libraryPath, Folder() + "C5/card.mp3");
  // A deleted song whose library path points at the library file itself.
  SongRecord hostile = Record("hostile.mp3", "0", kOnHandheld, kSongDeleted);
  text::CopyToArea(hostile.libraryPath, LibraryFile());
  // And one that names the copy of a song that stays.
  std::filesystem::create_directories(Folder() + "C1");
  WriteText(Folder() + "C1/stays.mp3", "copy");
  SongRecord stays = Record("stays.mp3", "C9", kOnHandheld, 0);
  text::CopyToArea(stays.libraryPath, Folder() + "C1/stays.mp3");
  SongRecord borrower = Record("borrower.mp3", "0", kOnHandheld, kSongDeleted);
  text::CopyToArea(borrower.libraryPath, Folder() + "C1/stays.mp3");
  WriteRecords({removed, forgotten, hostile, stays, borrower});
  WriteText(Console() + "gone.mp3", "on device");

  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced);
  EXPECT_EQ(report.summary.removed.size(), 3u);
  EXPECT_EQ(report.summary.dropped.size(), 1u);
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_TRUE(Exists(Folder() + "C1/stays.mp3"));
  EXPECT_FALSE(Exists(Console() + "gone.mp3"));
  EXPECT_FALSE(Exists(Folder() + "0/gone.mp3"));
  EXPECT_TRUE(Exists(Folder() + "C5/card.mp3"));
  EXPECT_TRUE(Exists(LibraryFile()));
}

TEST_F(SyncTest, TheLibraryCopyIsPreferredAndOnlyFromInsideTheLibraryFolder) {
  MakeFolder();
  std::filesystem::create_directories(Folder() + "0");
  WriteText(Folder() + "0/inside.mp3", "library copy");
  SongRecord inside =
      Record("inside.mp3", "0", kPendingCopy, kSongNew, SourceFile("inside.mp3", "user's file"));
  text::CopyToArea(inside.libraryPath, Folder() + "0/inside.mp3");
  // A library path outside the library folder is not taken: the user's file is.
  SongRecord outside =
      Record("outside.mp3", "0", kPendingCopy, kSongNew, SourceFile("outside.mp3", "user's file"));
  text::CopyToArea(outside.libraryPath, SourceFile("elsewhere.mp3", "elsewhere"));
  WriteRecords({inside, outside});

  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  EXPECT_EQ(ReadText(Console() + "inside.mp3"), "library copy");
  EXPECT_EQ(ReadText(Console() + "outside.mp3"), "user's file");
}

}  // namespace
