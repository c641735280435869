/*
 * Checks the names the sync gives songs on the console and on cards, and how it treats files it
 * finds there. A clashing name gets a number before its extension, card names have refused
 * characters replaced, and non-canonical paths are collapsed. The chosen name is stored back into
 * the record, so later syncs neither copy nor adopt the file again. Also covered are playlist
 * rewriting, adopting only real MP3 files, the folder-depth limit, and a sync with nothing to do
 * that leaves the library file untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/metadata/Mp3Bytes.h"
#include "tests/sync/SyncFixture.h"

// The names songs get on the device: one file per song, under a name its storage accepts.
namespace {

// The change flags of a record with nothing pending.
constexpr std::uint16_t kNone = 0;

// The device file name of each record, in store order, for comparing with expected lists.
std::vector<std::string> DeviceNames(const RecordArray& records) {
  std::vector<std::string> names;
  for (const SongRecord& record : records)
    names.emplace_back(text::AreaText(record.deviceFileName));
  return names;
}

TEST_F(SyncTest, SameNamedSongsGetTheirOwnFilesAndKeepThem) {
  // Two albums' first tracks, and a song already on the console under the lower-case name of a
  // third: a FAT card would hold that one file for both.
  WriteRecords(
      {Record("01 Track.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "album A")),
       Record("01 Track.mp3", "0", kPendingCopy, kSongNew, SourceFile("b.mp3", "album B")),
       Record("02 song.mp3", "0", kOnHandheld, kNone),
       Record("02 Song.MP3", "0", kPendingCopy, kSongNew, SourceFile("c.mp3", "album C"))});
  std::filesystem::create_directories(Console());
  WriteText(Console() + "02 song.mp3", "on device");

  // The second "01 Track.mp3" becomes "01 Track1.mp3". "02 Song.MP3" clashes with the existing "02
  // song.mp3" when case is ignored, so it becomes "02 Song1.MP3" with its own case kept.
  devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced) << report.message;
  EXPECT_EQ(report.summary.copied.size(), 3u);
  EXPECT_EQ(ReadText(Console() + "01 Track.mp3"), "album A");
  EXPECT_EQ(ReadText(Console() + "01 Track1.mp3"), "album B");
  EXPECT_EQ(ReadText(Console() + "02 song.mp3"), "on device");
  EXPECT_EQ(ReadText(Console() + "02 Song1.MP3"), "album C");
  // The numbered names are written back into the records, which keep their store order.
  EXPECT_EQ(DeviceNames(Records()), (std::vector<std::string>{"01 Track.mp3", "01 Track1.mp3",
                                                              "02 song.mp3", "02 Song1.MP3"}));
  EXPECT_EQ(report.summary.copied[1].deviceFileName, "01 Track1.mp3");
  // The playlist lists the device names in record order, including the song that was already
  // there.
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"),
            "01 Track.mp3\n01 Track1.mp3\n02 song.mp3\n02 Song1.MP3\n");

  // Nothing to do afterwards: no song is found twice.
  report = Sync();
  EXPECT_TRUE(report.summary.found.empty());
  EXPECT_TRUE(report.summary.copied.empty());

  // Removing the first song leaves the second's file where it is.
  {
    CPlaylistDB db("Tester");
    ASSERT_EQ(OpenLoad(db), kDbOk);
    // Deleting marks record 0 for removal, and the next sync deletes only its file.
    ASSERT_EQ(db.DeleteRecord(0), kDbOk);
    ASSERT_EQ(OpenSave(db), kDbOk);
  }
  report = Sync();
  EXPECT_EQ(report.summary.removed.size(), 1u);
  EXPECT_FALSE(Exists(Console() + "01 Track.mp3"));
  EXPECT_EQ(ReadText(Console() + "01 Track1.mp3"), "album B");
  EXPECT_EQ(DeviceNames(Records()),
            (std::vector<std::string>{"01 Track1.mp3", "02 song.mp3", "02 Song1.MP3"}));
}

TEST_F(SyncTest, ASharedFileOfAnOlderLibraryStaysWhileASongNamesIt) {
  // Two records on the device under one name, as an older sync left them.
  WriteRecords(
      {Record("x.mp3", "0", kOnHandheld, kSongDeleted), Record("x.mp3", "0", kOnHandheld, kNone)});
  std::filesystem::create_directories(Console());
  WriteText(Console() + "x.mp3", "the one file");
  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced);
  // The hidden record is removed, but the file stays because the live record still names it.
  EXPECT_EQ(report.summary.removed.size(), 1u);
  EXPECT_EQ(ReadText(Console() + "x.mp3"), "the one file");
  EXPECT_EQ(Records().size(), 1u);
  // The file belongs to the live record, so it is not adopted again.
  EXPECT_TRUE(report.summary.found.empty());
}

TEST_F(SyncTest, ANameThatIsNotCanonicalIsOneSong) {
  WriteRecords(
      {Record("sub//deep/./ok.mp3", "0", kPendingCopy, kSongNew, SourceFile("ok.mp3", "ok"))});
  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced);
  EXPECT_EQ(report.summary.copied.size(), 1u);
  EXPECT_TRUE(report.summary.found.empty());
  // Repeated slashes and "." parts are collapsed, and the folders on the way are created.
  EXPECT_EQ(ReadText(Console() + "sub/deep/ok.mp3"), "ok");
  EXPECT_EQ(DeviceNames(Records()), std::vector<std::string>{"sub/deep/ok.mp3"});
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"), "sub/deep/ok.mp3\n");
}

struct CardNameCase {
  const char* recordName;
  const char* written;  // on the card in slot 1
};

TEST_F(SyncTest, NamesACardRefusesNeverReachIt) {
  InsertCard(1, "C1", "Blue");
  // Each refused character becomes '_'. A trailing dot and space are trimmed from a name, and
  // trailing dots from a folder. "a?b.mp3" would give "a_b.mp3" again, which the first row has
  // taken, so it is numbered.
  const CardNameCase cases[] = {
      {"a:b.mp3", "a_b.mp3"},
      {"a?b.mp3", "a_b1.mp3"},  // the same written form: numbered
      {"what \"now\".mp3", "what _now_.mp3"},
      {"line\nbreak.mp3", "line_break.mp3"},
      {"Live.../x<y>.mp3", "Live/x_y_.mp3"},
      {"trailing.mp3. ", "trailing.mp3"},
  };
  std::vector<SongRecord> records;
  for (const CardNameCase& c : cases)
    records.push_back(
        Record(c.recordName, "C1", kPendingCopy, kSongNew, SourceFile("s.mp3", "song"), "Blue"));
  // The console keeps what only a card refuses.
  records.push_back(Record("a:b.mp3", "0", kPendingCopy, kSongNew, SourceFile("s.mp3", "song")));
  WriteRecords(records);

  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced) << report.message;
  EXPECT_TRUE(report.summary.failed.empty());
  const std::vector<std::string> names = DeviceNames(Records());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(names[i], cases[i].written) << cases[i].recordName;
    // Slot(1) ends with '/', so the written name appends directly.
    EXPECT_EQ(ReadText(Slot(1) + cases[i].written), "song") << cases[i].recordName;
  }
  EXPECT_EQ(ReadText(Console() + "a:b.mp3"), "song");
  // The renamed card files are recognised as the records' own on the next sync.
  EXPECT_TRUE(Sync().summary.found.empty());
}

TEST_F(SyncTest, APlaylistThatDoesNotMatchIsWrittenAgain) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "a"))});
  // A folder in the way: the first write fails.
  std::filesystem::create_directories(Console() + "playlist.m3u");
  devicesync::SyncReport report = Sync();
  EXPECT_EQ(report.summary.copied.size(), 1u);
  EXPECT_EQ(report.summary.errors.size(), 1u);

  // Nothing left to copy, but the playlist is still not what the library says.
  std::filesystem::remove(Console() + "playlist.m3u");
  report = Sync();
  // playlists names each storage whose playlist was written in this sync.
  EXPECT_EQ(report.summary.playlists, std::vector<std::string>{"console"});
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"), "a.mp3\n");

  // Changed by someone else: written again; left alone once it matches.
  WriteText(Console() + "playlist.m3u", "a.mp3\nother.mp3\n");
  EXPECT_EQ(Sync().summary.playlists, std::vector<std::string>{"console"});
  EXPECT_EQ(ReadText(Console() + "playlist.m3u"), "a.mp3\n");
  // Once the file matches the library, no playlist is written.
  EXPECT_TRUE(Sync().summary.playlists.empty());
}

TEST_F(SyncTest, OnlyFilesThatAreSongsAreAdopted) {
  // The bytes built by the mp3bytes helpers pass as a song; the empty file and the noise below do
  // not.
  const std::string song = mp3bytes::Frames({}, 4) + mp3bytes::Id3v1("Real", "", "", "2001");
  std::filesystem::create_directories(Console());
  WriteText(Console() + "real.mp3", song);
  WriteText(Console() + "empty.mp3", "");
  WriteText(Console() + "noise.mp3", "\x13\x37 not an mpeg stream at all \xFF\x00");
  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.summary.found.size(), 1u);
  EXPECT_EQ(report.summary.found[0].deviceFileName, "real.mp3");
  EXPECT_EQ(DeviceNames(Records()), std::vector<std::string>{"real.mp3"});
  int refusals = 0;
  for (const std::string& note : report.summary.notes)
    if (note.find("not added: not a valid MP3") != std::string::npos) ++refusals;
  EXPECT_EQ(refusals, 2) << ::testing::PrintToString(report.summary.notes);
  EXPECT_TRUE(Exists(Console() + "noise.mp3"));  // not ours to delete
}

TEST_F(SyncTest, AFolderTooDeepToScanIsNamedInTheNotes) {
  std::string deep = "d";
  // "d" plus seventeen "/d" gives 18 nested folders.
  for (int i = 0; i < 17; ++i) deep += "/d";
  std::filesystem::create_directories(Console() + deep);
  WriteText(Console() + deep + "/lost.mp3", "x");
  const devicesync::SyncReport report = Sync();
  ASSERT_EQ(report.status, devicesync::SyncStatus::kSynced);
  ASSERT_EQ(report.summary.notes.size(), 1u);
  // The first 33 characters are "d" and sixteen "/d", the folder 17 levels down. That is the one
  // skipped, and the scan goes no deeper, so there is one note.
  EXPECT_NE(report.summary.notes[0].find("console/" + deep.substr(0, 33) +
                                         "/: skipped: deeper "
                                         "than 16 folders"),
            std::string::npos)
      << report.summary.notes[0];
}

}  // namespace

namespace {

TEST_F(SyncTest, ASyncWithNothingToDoLeavesTheLibraryFileAsItIs) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "a"))});
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  const auto before = std::filesystem::last_write_time(LibraryFile());
  // The inode is compared as well as the write time, since a replacement file could carry the same
  // time but not the same inode.
  struct stat first {};
  ASSERT_EQ(::stat(LibraryFile().c_str(), &first), 0);
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  struct stat second {};
  ASSERT_EQ(::stat(LibraryFile().c_str(), &second), 0);
  // A save would have renamed a new file over it.
  EXPECT_EQ(first.st_ino, second.st_ino);
  EXPECT_EQ(std::filesystem::last_write_time(LibraryFile()), before);
}

}  // namespace
