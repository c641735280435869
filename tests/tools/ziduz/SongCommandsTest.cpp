/*
 * Tests `ziduz remove` and `ziduz move` as a separate program, on a library file written straight
 * from bytes by the LibraryTest fixture. Sourced gives each record a source path under /m and a
 * real copy file in the console folder, so the tests can see whether copies get deleted.
 * WriteWithCard stores card C1 "Red" in the first header slot, which `--location 1` names. After
 * each command the tests compare stdout with lines built by Line. They reread the live records
 * through CPlaylistDB with Live and check the copy files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "store/LibraryViewMark.h"
#include "tests/store/LibraryFixture.h"
#include "tests/tools/ziduz/RunZiduz.h"

namespace {

// `ziduz remove` and `ziduz move`, run as programs on a library built from bytes.
class SongCommands : public LibraryTest {
 protected:
  // A song from /m/NAME with its copy in the console folder; `state` as the sync left it.
  SongRecord Sourced(const std::string& name, std::uint32_t key, std::uint32_t state,
                     const std::string& cardId = "0", const std::string& label = "") {
    SongRecord record = Song(name, key, state);
    SetLocation(record, cardId, label);
    text::CopyToArea(record.sourcePath, "/m/" + name);
    // The copy's text is the song's name, so each file is distinct and its presence can be checked
    // afterwards.
    const std::string copy = Folder() + "0/" + name;
    // The console folder has to exist before WriteText can create the copy in it.
    std::filesystem::create_directories(Folder() + "0");
    WriteText(copy, name);
    text::CopyToArea(record.libraryPath, copy);
    return record;
  }
  // A library whose last sync reported card C1 "Red" in the first slot.
  void WriteWithCard(const std::vector<SongRecord>& records) {
    // The header's record count has to match the number of records that follow it in the bytes.
    PlaylistHeader header = Header(static_cast<std::uint32_t>(records.size()));
    text::CopyToArea(header.cardSlots[0].label, "Red");
    text::CopyToArea(header.cardSlots[0].cardId, "C1");
    MakeFolder();
    WriteBytes(LibraryFile(), FileBytes(header, records));
  }
  // Records that were marked deleted or hidden are dropped here, so callers see only what the
  // library still shows.
  std::vector<SongRecord> Live() {
    CPlaylistDB db("Tester");
    EXPECT_EQ(OpenLoad(db), kDbOk);
    std::vector<SongRecord> live;
    for (const SongRecord& record : db.Records())
      if (IsLive(record)) live.push_back(record);
    return live;
  }
  // Builds one expected stdout line for a selector that found a song. The "message" key appears
  // only when a message is given.
  static std::string Line(int position, const std::string& name, const std::string& outcome,
                          const std::string& message = "") {
    std::string line = "{\"position\":" + std::to_string(position) + ",\"sourcePath\":\"/m/" +
                       name + "\",\"outcome\":\"" + outcome + "\"";
    if (!message.empty()) line += ",\"message\":\"" + message + "\"";
    return line + "}\n";
  }
};

TEST_F(SongCommands, RemoveFollowsTheStoresRuleAndSavesOnce) {
  // The order keys descend, so a, b, c and d sit at positions 0 to 3, as the expected output
  // confirms.
  WriteWithCard({Sourced("a.mp3", 0x40000, kPendingCopy), Sourced("b.mp3", 0x30000, kOnHandheld),
                 Sourced("c.mp3", 0x20000, kPendingCopy), Sourced("d.mp3", 0x10000, kPendingCopy)});
  // The selectors are position 1, the source of c, position 0, position 7 (past the end) and a
  // source that no song has. The found songs are reported in position order, and after them come
  // the misses in the order they were given.
  const CommandRun run = Ziduz("remove --user Tester 1 --source /m/c.mp3 0 7 --source /m/x.mp3");
  // Status 1 comes back even though three songs were still removed.
  EXPECT_EQ(run.status, 1);  // two selectors name no song
  // b was on its way to the handheld, so it is marked deleted instead of removed.
  EXPECT_EQ(run.out,
            Line(0, "a.mp3", "removed") + Line(1, "b.mp3", "marked-deleted") +
                Line(2, "c.mp3", "removed") +
                "{\"selector\":\"7\",\"outcome\":\"not-found\",\"message\":\"no song of the "
                "library is named so\"}\n"
                "{\"selector\":\"--source /m/x.mp3\",\"outcome\":\"not-found\",\"message\":\"no "
                "song of the library is named so\"}\n");
  // Only d is still live. The copies of a and c are gone, and b's copy stays.
  const std::vector<SongRecord> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(text::AreaText(live[0].title), "d.mp3");
  EXPECT_FALSE(std::filesystem::exists(Folder() + "0/a.mp3"));
  EXPECT_TRUE(std::filesystem::exists(Folder() + "0/b.mp3"));  // until the sync removes it
  EXPECT_FALSE(std::filesystem::exists(Folder() + "0/c.mp3"));

  // After the removals, d is at position 0.
  EXPECT_EQ(Ziduz("remove --user Tester 0").status, 0);
  EXPECT_TRUE(Live().empty());
}

TEST_F(SongCommands, MoveFollowsTheViewsRules) {
  // Record 3 carries card "c1" in lower case. It is still reported already-there for C1, so
  // location matching ignores the case of the card ID.
  WriteWithCard({Sourced("a.mp3", 0x50000, kPendingCopy), Sourced("b.mp3", 0x40000, kOnHandheld),
                 Sourced("c.mp3", 0x30000, kPendingCopy),
                 Sourced("c.mp3", 0x20000, kPendingCopy, "c1", "Red"),
                 Sourced("d.mp3", 0x10000, kPendingCopy, "C1", "Red")});
  // Location 1 is slot C1 "Red". --source /m/d.mp3 selects position 4.
  const CommandRun run = Ziduz("move --user Tester --location 1 0 1 2 3 --source /m/d.mp3");
  EXPECT_EQ(run.status, 1);
  // c at position 2 counts as a duplicate because a song with the same source already sits in the
  // target location, namely position 3.
  EXPECT_EQ(run.out, Line(0, "a.mp3", "moved") +
                         Line(1, "b.mp3", "on-handheld",
                              "the song is on its way to the handheld and stays where it is") +
                         Line(2, "c.mp3", "duplicate", "/m/c.mp3 already exists in this location.") +
                         Line(3, "c.mp3", "already-there") + Line(4, "d.mp3", "already-there"));
  // a moved to C1 "Red" and kept kPendingCopy. c at position 2 stayed on the console, card "0".
  const std::vector<SongRecord> live = Live();
  EXPECT_EQ(LocationCardId(live[0]), "C1");
  EXPECT_EQ(LocationLabel(live[0]), "Red");
  EXPECT_EQ(live[0].syncState, kPendingCopy);
  EXPECT_EQ(LocationCardId(live[2]), "0");

  // The name "console" selects card "0".
  EXPECT_EQ(Ziduz("move --user Tester --location console 0").status, 0);
  EXPECT_EQ(LocationCardId(Live()[0]), "0");
}

TEST_F(SongCommands, WrongUsageAndLibrariesTheyMayNotWrite) {
  WriteWithCard({Sourced("a.mp3", 0x10000, kPendingCopy)});
  // Each of these fails before anything runs: no selector, a negative or non-numeric position,
  // move without --location, location 3, or --source without a path.
  for (const char* args : {"remove --user Tester", "remove --user Tester -1",
                           "remove --user Tester one", "move --user Tester 0",
                           "move --user Tester --location 3 0", "remove --user Tester --source"})
    EXPECT_EQ(Ziduz(args).status, 2) << args;
  // Location 2 passes the usage check but fails with 1, because the header's second slot holds no
  // card.
  EXPECT_EQ(Ziduz("move --user Tester --location 2 0").status, 1);  // no second card

  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  {
    // While a view holds its mark on the library, remove must fail with 1. The bytes and the copy
    // must stay exactly as they were.
    LibraryViewMark view;
    ASSERT_EQ(view.Hold(LibraryFile()), 0);
    EXPECT_EQ(Ziduz("remove --user Tester 0").status, 1);
  }
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  EXPECT_TRUE(std::filesystem::exists(Folder() + "0/a.mp3"));
}

}  // namespace
