/*
 * Tests how the library store orders songs by key. Records sit in descending key order. A load
 * sorts the records and renumbers duplicate or extreme keys, and inserts and moves choose a key
 * between neighbours or renumber when none fits. Each test writes a library file through the
 * fixture, loads a CPlaylistDB for "Tester", then checks the titles and live keys in stored order.
 */
#include "tests/store/LibraryFixture.h"

namespace {

using OrderKeys = LibraryTest;

// Collects the keys of live records only, in stored order, so a hidden record's key never counts.
std::vector<std::uint32_t> LiveKeys(const CPlaylistDB& db) {
  std::vector<std::uint32_t> keys;
  for (const SongRecord& record : db.Records())
    if (IsLive(record)) keys.push_back(record.orderKey);
  return keys;
}

// adjacent_find with less_equal stops at the first key that is not larger than the next one;
// finding none means strictly decreasing, which also holds for an empty or one-element vector.
bool StrictlyDecreasing(const std::vector<std::uint32_t>& keys) {
  return std::adjacent_find(keys.begin(), keys.end(), std::less_equal<>()) == keys.end();
}

TEST_F(OrderKeys, LoadSortsByKeyAndRenumbersDuplicatesWithoutMarkingThemMoved) {
  SongRecord fromPc = Song("pc.mp3", 0x20000);
  std::strcpy(fromPc.sourcePath, "/home/me/pc.mp3");
  WriteLibrary(
      {Song("low.mp3", 0x10000), fromPc, Song("handheld.mp3", 0x20000), Song("top.mp3", 0x90000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // Equal keys: the song without a source path comes first.
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"top.mp3", "handheld.mp3", "pc.mp3", "low.mp3"}));
  // The four live songs are renumbered from the bottom in steps of 0x10000.
  EXPECT_EQ(LiveKeys(db), (std::vector<std::uint32_t>{0x40000, 0x30000, 0x20000, 0x10000}));
  // Renumbering at load leaves changeFlags at zero, so no song counts as moved, yet the store
  // still needs saving.
  for (const SongRecord& record : db.Records()) EXPECT_EQ(record.changeFlags, 0);
  EXPECT_TRUE(db.IsDirty());
  // MaxOrderKey still reports the largest key read from the file, 0x90000, not the renumbered
  // 0x40000.
  EXPECT_EQ(db.MaxOrderKey(), 0x90000u);
}

TEST_F(OrderKeys, UniqueKeysLeaveTheStoreClean) {
  SongRecord hidden = Song("", 0x20000);  // hidden records may share keys
  WriteLibrary({Song("a.mp3", 0x20000), hidden, Song("b.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // Only live keys must be unique: the empty-named record sharing 0x20000 with a.mp3 forces no
  // renumbering.
  EXPECT_FALSE(db.IsDirty());
}

TEST_F(OrderKeys, KeysNeverWrapAroundThirtyTwoBits) {
  WriteLibrary({Song("a.mp3", 0xFFFE0000), Song("b.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  // The top gap above 0xFFFE0000 would pass 32 bits: the library is renumbered instead.
  ASSERT_EQ(db.InsertRecord(Song("new.mp3", 0)), kDbOk);
  // Rather than a key above 0xFFFE0000, the insert renumbers all three songs to steps of 0x10000
  // with new.mp3 on top.
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"new.mp3", "a.mp3", "b.mp3"}));
  EXPECT_EQ(LiveKeys(db), (std::vector<std::uint32_t>{0x30000, 0x20000, 0x10000}));
  ASSERT_EQ(db.MoveRecord(2, 0), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"b.mp3", "new.mp3", "a.mp3"}));
  EXPECT_TRUE(StrictlyDecreasing(LiveKeys(db)));

  // After that renumbering a top insert finds room again and leaves the other keys alone.
  const std::vector<std::uint32_t> before = LiveKeys(db);
  ASSERT_EQ(db.InsertRecord(Song("newer.mp3", 0)), kDbOk);
  std::vector<std::uint32_t> after = LiveKeys(db);
  // The new top key is the old top key plus one step, and erasing it must leave exactly the
  // earlier keys.
  EXPECT_EQ(after[0], before[0] + 0x10000);
  after.erase(after.begin());
  EXPECT_EQ(after, before);
}

TEST_F(OrderKeys, LargestKeyAtLoadIsRenumbered) {
  // Nothing fits above 0xFFFFFFFF, so the load renumbers both songs.
  WriteLibrary({Song("a.mp3", 0xFFFFFFFF), Song("b.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  EXPECT_EQ(LiveKeys(db), (std::vector<std::uint32_t>{0x20000, 0x10000}));
}

TEST_F(OrderKeys, HugeLibraryRenumbersWithASmallerStepThatStillFits) {
  // 65537 songs at 65536 apart would need 65537 × 65536 = 0x100010000, past 0xFFFFFFFF.
  constexpr std::uint32_t kSongs = 65537;  // one step of 65536 each would pass 32 bits
  // Every song shares key 7, so the load must renumber them all.
  std::vector<SongRecord> songs(kSongs, Song("same.mp3", 7));
  WriteLibrary(songs);
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  const std::vector<std::uint32_t> keys = LiveKeys(db);
  ASSERT_EQ(keys.size(), kSongs);
  EXPECT_TRUE(StrictlyDecreasing(keys));
  EXPECT_GT(keys.back(), 0u);
  // Moves still work when neighbours are packed one apart.
  ASSERT_EQ(db.InsertRecord(Song("first.mp3", 0)), kDbOk);
  // The song moved to index 5 must read back there with the keys still strictly decreasing.
  ASSERT_EQ(db.MoveRecord(0, 5), kDbOk);
  SongRecord record{};
  ASSERT_EQ(db.GetRecord(5, &record), kDbOk);
  EXPECT_EQ(text::AreaText(record.title), "first.mp3");
  EXPECT_TRUE(StrictlyDecreasing(LiveKeys(db)));
}

}  // namespace
