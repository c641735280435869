/*
 * Tests the editing operations of CPlaylistDB on a loaded library: insert, move, put, delete, card
 * removal and the label refresh at load. Each test checks the resulting order and the keys chosen.
 * It also checks the change flags and sync state set on the records touched, and whether the store
 * needs saving. For deletes it checks which library copies on disk are removed. The pending song
 * count is followed across a run of such calls, because the store keeps it between them.
 */
#include <filesystem>

#include "tests/store/LibraryFixture.h"

namespace {

using RecordOperations = LibraryTest;

// Takes the record by value and returns it with the card ID and label set in its location area.
SongRecord OnCard(SongRecord record, const char* cardId, const char* label = "") {
  SetLocation(record, cardId, label);
  return record;
}

TEST_F(RecordOperations, InsertIntoEmptyLibraryMarksTheSongNew) {
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // The insert replaces both the kOnHandheld state and the flags set below.
  SongRecord song = Song("a.mp3", 0, kOnHandheld);
  song.changeFlags = kSongDeleted | kSongMoved;
  ASSERT_EQ(db.InsertRecord(song), kDbOk);
  SongRecord stored{};
  ASSERT_EQ(db.GetRecord(0, &stored), kDbOk);
  // In an empty library the first song gets one step, 65536.
  EXPECT_EQ(stored.orderKey, 65536u);
  EXPECT_EQ(stored.changeFlags, kSongNew);
  // A new song waits to be copied, whatever sync state it came with.
  EXPECT_EQ(stored.syncState, kPendingCopy);
  EXPECT_TRUE(db.IsDirty());
}

TEST_F(RecordOperations, TopInsertsRaiseTheLargestKeyByOneStep) {
  WriteLibrary({Song("a.mp3", 0x30000), Song("b.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.InsertRecord(Song("new.mp3", 0)), kDbOk);
  SongRecord top{};
  ASSERT_EQ(db.GetRecord(0, &top), kDbOk);
  // Inserting at index 0 gives the old top key 0x30000 plus one step.
  EXPECT_EQ(top.orderKey, 0x40000u);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"new.mp3", "a.mp3", "b.mp3"}));
}

TEST_F(RecordOperations, InsertBetweenAndBeyondTheEnd) {
  WriteLibrary({Song("a.mp3", 0x30000), Song("b.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // Index 1 takes the midpoint of 0x30000 and 0x10000, which is 0x20000.
  ASSERT_EQ(db.InsertRecord(Song("mid.mp3", 1)), kDbOk);
  // An index past the end appends the song. Its key is half of the last key: 0x10000 / 2 = 0x8000.
  ASSERT_EQ(db.InsertRecord(Song("end.mp3", 99)), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"a.mp3", "mid.mp3", "b.mp3", "end.mp3"}));
  SongRecord record{};
  db.GetRecord(1, &record);
  EXPECT_EQ(record.orderKey, 0x20000u);
  db.GetRecord(3, &record);
  EXPECT_EQ(record.orderKey, 0x8000u);  // half the last key
  EXPECT_EQ(record.changeFlags, kSongNew);
}

TEST_F(RecordOperations, InsertWithoutRoomRenumbersAndMarksEverySongMoved) {
  WriteLibrary({Song("a.mp3", 2), Song("b.mp3", 1)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.InsertRecord(Song("end.mp3", 5)), kDbOk);  // half of 1 is 0: no room
  // After the renumbering, the songs keep the requested order with keys 0x30000, 0x20000 and
  // 0x10000.
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"a.mp3", "b.mp3", "end.mp3"}));
  const std::uint32_t keys[] = {0x30000, 0x20000, 0x10000};
  for (int i = 0; i < 3; ++i) {
    SongRecord record{};
    db.GetRecord(i, &record);
    EXPECT_EQ(record.orderKey, keys[i]);
    // Every record carries kSongMoved after the renumbering, the inserted one included.
    EXPECT_TRUE(record.changeFlags & kSongMoved);
  }
}

TEST_F(RecordOperations, InsertWithoutRoomKeepsTheWantedPlaceWhateverTheTieRule) {
  // The new key equals the lower neighbour's; sorting by key first would put the song without a
  // source path ahead of the new one, one place below where it was asked for.
  WriteLibrary({Song("a.mp3", 5), Song("b.mp3", 4)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  SongRecord added = Song("new.mp3", 1);
  std::strcpy(added.sourcePath, "/home/me/new.mp3");
  // The midpoint of 5 and 4 rounds down to 4, the lower neighbour's key, so the insert renumbers;
  // new.mp3 must still end at index 1.
  ASSERT_EQ(db.InsertRecord(added), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"a.mp3", "new.mp3", "b.mp3"}));
}

TEST_F(RecordOperations, MoveKeepsOrderAndFlagsTheMovedSong) {
  WriteLibrary({Song("a.mp3", 0x40000), Song("b.mp3", 0x30000), Song("c.mp3", 0x20000),
                Song("d.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.MoveRecord(3, 0), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"d.mp3", "a.mp3", "b.mp3", "c.mp3"}));
  // The target index counts in the resulting order, so d.mp3 ends up between b.mp3 and c.mp3.
  ASSERT_EQ(db.MoveRecord(0, 2), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"a.mp3", "b.mp3", "d.mp3", "c.mp3"}));
  SongRecord moved{};
  db.GetRecord(2, &moved);
  // Only the moved song gets kSongMoved, and the others keep zero flags.
  EXPECT_EQ(moved.changeFlags, kSongMoved);
  SongRecord other{};
  db.GetRecord(0, &other);
  EXPECT_EQ(other.changeFlags, 0);

  // Four songs allow indexes 0 to 3, so 4 and -1 are refused.
  EXPECT_EQ(db.MoveRecord(0, 4), kDbErrBadArg);
  EXPECT_EQ(db.MoveRecord(-1, 0), kDbErrBadArg);
}

TEST_F(RecordOperations, MoveToEqualPositionChangesNothing) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  EXPECT_EQ(db.MoveRecord(0, 0), kDbOk);
  // Equal positions return kDbOk and change nothing, even for index 5, which a one-song library
  // lacks.
  EXPECT_EQ(db.MoveRecord(5, 5), kDbOk);
  EXPECT_FALSE(db.IsDirty());
}

TEST_F(RecordOperations, MoveBetweenAdjacentKeysRenumbersFirst) {
  WriteLibrary({Song("a.mp3", 3), Song("b.mp3", 2), Song("c.mp3", 1)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // a.mp3 must land between keys 2 and 1, which leave no integer between them, so the keys are
  // renumbered first.
  ASSERT_EQ(db.MoveRecord(0, 1), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"b.mp3", "a.mp3", "c.mp3"}));
}

TEST_F(RecordOperations, PutKeepsKeyAndFlags) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // PutRecord ignores the given key 99 and the kSongDeleted flag, but stores the new location.
  SongRecord changed = OnCard(Song("a.mp3", 99), "C1", "Blue");
  changed.changeFlags = kSongDeleted;
  ASSERT_EQ(db.PutRecord(0, changed), kDbOk);
  SongRecord stored{};
  ASSERT_EQ(db.GetRecord(0, &stored), kDbOk);
  EXPECT_EQ(stored.orderKey, 0x10000u);
  EXPECT_EQ(stored.changeFlags, 0);
  EXPECT_EQ(LocationCardId(stored), "C1");
  // Index 1 does not exist in a one-song library, and a null output pointer is refused as well.
  EXPECT_EQ(db.PutRecord(1, changed), kDbErrBadArg);
  EXPECT_EQ(db.GetRecord(0, nullptr), kDbErrBadArg);
}

TEST_F(RecordOperations, DeleteFlagsSongsOnTheHandheldAndRemovesOthersWithTheirCopy) {
  MakeFolder();
  const std::string copyA = Folder() + "0/a.mp3";
  const std::string copyB = Folder() + "0/b.mp3";
  std::filesystem::create_directories(Folder() + "0");
  WriteText(copyA, "A");
  WriteText(copyB, "B");
  // A read-only copy must still be removed when its song is deleted.
  std::filesystem::permissions(copyB, std::filesystem::perms::owner_read);
  SongRecord onHandheld = Song("a.mp3", 0x20000, kOnHandheld);
  std::strcpy(onHandheld.libraryPath, copyA.c_str());
  SongRecord pending = Song("b.mp3", 0x10000);
  std::strcpy(pending.libraryPath, copyB.c_str());
  WriteLibrary({onHandheld, pending});

  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // a.mp3 is on the handheld, so the delete only sets kSongDeleted and keeps both the record and
  // its copy. GetCount no longer counts it.
  ASSERT_EQ(db.DeleteRecord(0), kDbOk);
  EXPECT_EQ(db.GetCount(), 1);
  ASSERT_EQ(db.Records().size(), 2u);
  EXPECT_EQ(db.Records()[0].changeFlags, kSongDeleted);
  EXPECT_EQ(text::AreaText(db.Records()[0].deviceFileName), "a.mp3");
  EXPECT_TRUE(std::filesystem::exists(copyA));

  // Index 0 now means b.mp3, the only live song, because indexes skip hidden records. Deleting it
  // removes the record outright.
  ASSERT_EQ(db.DeleteRecord(0), kDbOk);
  EXPECT_EQ(db.GetCount(), 0);
  EXPECT_EQ(db.Records().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(copyB));  // read-only or not
  // With no live song left, index 0 is out of range.
  EXPECT_EQ(db.DeleteRecord(0), kDbErrBadArg);
}

// The count of songs waiting for the handheld is kept between questions: each kind of change
// must be seen by the next one.
TEST_F(RecordOperations, PendingCountFollowsEveryChange) {
  WriteLibrary({Song("a.mp3", 0x30000, kOnHandheld), Song("b.mp3", 0x20000, kOnHandheld),
                Song("c.mp3", 0x10000, kOnHandheld)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // All three songs are on the handheld, so none waits.
  EXPECT_EQ(db.PendingSongCount(), 0);
  SongRecord record{};
  ASSERT_EQ(db.GetRecord(0, &record), kDbOk);
  record.syncState = kPendingCopy;
  ASSERT_EQ(db.PutRecord(0, record), kDbOk);
  EXPECT_EQ(db.PendingSongCount(), 1);
  ASSERT_EQ(db.MoveRecord(2, 1), kDbOk);  // only moved: waits for the handheld too
  EXPECT_EQ(db.PendingSongCount(), 2);
  ASSERT_EQ(db.DeleteRecord(0), kDbOk);  // not on the handheld: gone
  EXPECT_EQ(db.PendingSongCount(), 1);
  ASSERT_EQ(db.SetSyncState(1, kPendingCopy), kDbOk);  // "b.mp3", below the moved one
  EXPECT_EQ(db.PendingSongCount(), 2);
  // c.mp3 is now at index 0, and clearing its moved bit means it no longer waits.
  ASSERT_EQ(db.ClearChangeFlags(0, kSongMoved), kDbOk);
  EXPECT_EQ(db.PendingSongCount(), 1);
  ASSERT_EQ(db.SetSyncState(1, kOnHandheld), kDbOk);
  EXPECT_EQ(db.PendingSongCount(), 0);
  SongRecord added = Song("d.mp3", 0);
  // An inserted song is new and waiting to be copied, so it counts.
  ASSERT_EQ(db.InsertRecord(added), kDbOk);
  EXPECT_EQ(db.PendingSongCount(), 1);
  ASSERT_EQ(OpenLoad(db), kDbOk);  // the file as it was
  // Nothing was saved, so the reload reads the three handheld songs again and the count is rebuilt
  // as zero.
  EXPECT_EQ(db.PendingSongCount(), 0);
}

TEST_F(RecordOperations, DeleteKeepsACopyThatAnotherRecordStillNames) {
  // A library file written before copies were owned: two songs name one copy.
  MakeFolder();
  const std::string copy = Folder() + "0/01 Track.mp3";
  std::filesystem::create_directories(Folder() + "0");
  WriteText(copy, "the second song's bytes");
  SongRecord first = Song("01 Track.mp3", 0x20000);
  SongRecord second = Song("01 Track.mp3", 0x10000);
  std::strcpy(first.libraryPath, copy.c_str());
  std::strcpy(second.libraryPath, copy.c_str());
  WriteLibrary({first, second});

  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // The first delete keeps the shared copy, because the second record still names it.
  ASSERT_EQ(db.DeleteRecord(0), kDbOk);
  EXPECT_TRUE(std::filesystem::exists(copy));
  ASSERT_EQ(db.DeleteRecord(0), kDbOk);  // the last one to name it takes it
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(RecordOperations, DeleteNeverRemovesAFileOutsideTheLibraryFolder) {
  MakeFolder();
  const std::string outside = m_home.Path() + "/precious.mp3";
  WriteText(outside, "keep");
  std::filesystem::create_directories(Folder() + "0");
  std::filesystem::create_symlink(outside, Folder() + "0/link.mp3");
  struct Case {
    std::string libraryPath;
  };
  // The libraryPaths point outside the folder, climb out of it with "..", pass through a symlink
  // to the outside file, or name a file the library keeps for itself.
  const Case cases[] = {{outside},
                        {Folder() + "../../../precious.mp3"},
                        {Folder() + "0/link.mp3"},
                        {Folder() + "Labels.lst"},  // the library's own files are no copies
                        {Folder() + "playlist.dat.lock"}};
  WriteText(Folder() + "Labels.lst", "");
  std::vector<SongRecord> songs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    songs.push_back(
        Song("s" + std::to_string(i) + ".mp3", static_cast<std::uint32_t>(0x10000 * (10 - i))));
    std::strcpy(songs.back().libraryPath, cases[i].libraryPath.c_str());
  }
  WriteLibrary(songs);
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  for (std::size_t i = 0; i < std::size(cases); ++i) ASSERT_EQ(db.DeleteRecord(0), kDbOk);
  EXPECT_EQ(db.GetCount(), 0);
  // The outside file survives the direct path, the ".." path and the symlink.
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::is_symlink(Folder() + "0/link.mp3"));  // the link itself goes
  EXPECT_TRUE(std::filesystem::exists(Folder() + "Labels.lst"));
  EXPECT_TRUE(std::filesystem::exists(Folder() + "playlist.dat.lock"));
}

TEST_F(RecordOperations, RemoveCardHidesItsSongsAndClearsTheirNames) {
  SongRecord hiddenOnCard = OnCard(Song("h.mp3", 0x50000), "C1");
  hiddenOnCard.changeFlags = kSongDeleted;
  WriteLibrary({OnCard(Song("a.mp3", 0x40000), "C1"), OnCard(Song("b.mp3", 0x30000), "c1"),
                Song("console.mp3", 0x20000), OnCard(Song("d.mp3", 0x10000), "C2"), hiddenOnCard});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // A card ID of "0", an empty one and a null one are all refused.
  EXPECT_EQ(db.RemoveCard("0"), kDbErrBadArg);
  EXPECT_EQ(db.RemoveCard(""), kDbErrBadArg);
  EXPECT_EQ(db.RemoveCard(nullptr), kDbErrBadArg);
  ASSERT_EQ(db.RemoveCard("C1"), kDbOk);
  // Only an exact "C1" matches: b.mp3 on "c1" stays live, so card IDs compare with case.
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"b.mp3", "console.mp3", "d.mp3"}));
  for (const SongRecord& record : db.Records()) {
    if (LocationCardId(record) != "C1") continue;
    // Each record on C1 ends with kSongDeleted set and an empty deviceFileName, including the
    // already hidden h.mp3.
    EXPECT_EQ(record.changeFlags & kSongDeleted, kSongDeleted);
    EXPECT_EQ(record.deviceFileName[0], '\0');
  }
  EXPECT_TRUE(db.IsDirty());
}

TEST_F(RecordOperations, LoadRefreshesCardLabelsFromSlotsAndTheLabelList) {
  MakeFolder();
  PlaylistHeader header = Header(4);
  std::strcpy(header.cardSlots[0].cardId, "C1");
  std::strcpy(header.cardSlots[0].label, "Current");
  // Only slot 0 marks its label as current; slot 1 keeps labelCurrent at zero.
  header.cardSlots[0].labelCurrent = 1;
  std::strcpy(header.cardSlots[1].cardId, "C2");
  std::strcpy(header.cardSlots[1].label, "Not current");
  WriteBytes(
      LibraryFile(),
      FileBytes(header, {OnCard(Song("a", 4), "C1", "Old"), OnCard(Song("b", 3), "C2", "Kept"),
                         OnCard(Song("c", 2), "C3"), OnCard(Song("d", 1), "c3")}));
  // There are two entries for C3 and one for C2, and the later C3 entry must win.
  std::vector<CardLabelEntry> labels(3);
  std::strcpy(labels[0].cardId, "C3");
  std::strcpy(labels[0].label, "First");
  std::strcpy(labels[1].cardId, "C3");
  std::strcpy(labels[1].label, "Last wins");
  std::strcpy(labels[2].cardId, "C2");
  std::strcpy(labels[2].label, "Unused");
  ASSERT_EQ(WriteCardLabelFile(Folder() + "Labels.lst", labels), 0);

  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // C1 takes its slot's current label. C2 keeps its recorded "Kept", because neither its
  // non-current slot label nor its list entry replaces it. C3 takes the last list entry. "c3"
  // matches nothing and keeps its empty label.
  const char* expected[] = {"Current", "Kept", "Last wins", ""};
  for (int i = 0; i < 4; ++i) {
    SongRecord record{};
    db.GetRecord(i, &record);
    EXPECT_EQ(LocationLabel(record), expected[i]) << i;
  }
  // Refreshing labels at load does not mark the store as needing a save.
  EXPECT_FALSE(db.IsDirty());
}

}  // namespace
