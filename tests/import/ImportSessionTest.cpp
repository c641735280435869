/*
 * Runs whole import batches against a library folder set up by the LibraryTest fixture. Each test
 * checks both the outcomes ImportSession reports and what a second, separate store then reads back
 * from disk. Tests create their MP3 files under the music folder and open the fixture's store once
 * through Db(), which also caches the library info that Import and CardLocation read.
 * ImportSession is driven through Import, or built directly when a test hooks onProgress,
 * onOutcome or cancelRequested. Failures are provoked from outside: a rival handle on the library
 * file, an injected file-step fault, a file where a folder should be, or an unprivileged child
 * process. Each provocation is undone before the next import or check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "cards/UserSettingsFile.h"
#include "import/ImportSession.h"
#include "import/OutcomeTexts.h"
#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/WinError.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/store/LibraryFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using mp3bytes::FrameSpec;

// Four 128 kbit/s frames: a short but usable Layer III stream.
const std::string kAudio = mp3bytes::Frames(FrameSpec{}, 4);

class ImportSessionTest : public LibraryTest {
 protected:
  // The music folder exists before any test writes into it.
  ImportSessionTest() { std::filesystem::create_directories(Music()); }

  std::string Music() const { return m_home.Path() + "/music"; }
  // A small MP3 file in the music folder; its bytes tell the songs apart.
  std::string Song(const std::string& name, const std::string& tag = "") {
    const std::string path = Music() + "/" + name;
    // Names such as "one/song.mp3" need their subfolder made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    mp3bytes::WriteFile(path, kAudio + name + tag);
    return path;
  }

  // A library whose last sync reported these two cards.
  void WriteCards(const CardSlot& first, const CardSlot& second) {
    // Starts from the fixture's header; only the two card slots change, and the file is written
    // with no songs.
    PlaylistHeader header = Header(0);
    header.cardSlots[0] = first;
    header.cardSlots[1] = second;
    MakeFolder();
    WriteBytes(LibraryFile(), FileBytes(header, {}));
  }
  static CardSlot Card(const char* label, const char* cardId) {
    // The zeroed slot leaves notSelectable at 0, so both cards are offered.
    CardSlot slot{};
    std::strcpy(slot.label, label);
    std::strcpy(slot.cardId, cardId);
    return slot;
  }

  CPlaylistDB& Db() {
    // The store is opened and loaded on first use only and then kept, so every Import in a test
    // works on the same in-memory library. m_info is filled at the same moment, which is why
    // CardLocation calls Db() before reading it.
    if (!m_db) {
      m_db = std::make_unique<CPlaylistDB>("Tester");
      EXPECT_EQ(OpenLoad(*m_db), kDbOk);
      EXPECT_EQ(m_db->GetLibraryInfo(&m_info), kDbOk);
    }
    return *m_db;
  }
  ImportLocation CardLocation(int index) {
    Db();
    // Index 0 is the console; 1 and 2 are the selectable, labelled cards of the last sync.
    return LocationForIndex(m_info.cardSlots, index);
  }
  std::vector<ImportOutcome> Import(std::vector<std::string> paths, ImportLocation location = {}) {
    CPlaylistDB& db = Db();
    // Each call makes a new session on the shared store, so songs added by earlier calls meet
    // later ones as duplicates. The default location is the console's.
    ImportSession session(db, m_info.libraryFolder, std::move(location));
    return session.Run(std::move(paths));
  }

  static std::vector<ImportStatus> Statuses(const std::vector<ImportOutcome>& outcomes) {
    std::vector<ImportStatus> statuses;
    for (const ImportOutcome& outcome : outcomes) statuses.push_back(outcome.status);
    return statuses;
  }
  // The live records of the library file on disk, read by a store of its own.
  std::vector<SongRecord> RecordsOnDisk() {
    // A store of its own loads the saved file, so only what the session actually wrote is counted.
    CPlaylistDB db("Tester");
    EXPECT_EQ(OpenLoad(db), kDbOk);
    std::vector<SongRecord> records;
    for (int i = 0; i < db.GetCount(); ++i) {
      SongRecord record{};
      db.GetRecord(i, &record);
      records.push_back(record);
    }
    return records;
  }
  static std::vector<std::string> Names(const std::vector<SongRecord>& records) {
    std::vector<std::string> names;
    for (const SongRecord& record : records)
      names.emplace_back(text::AreaText(record.deviceFileName));
    return names;
  }

  // Created lazily by Db(); the child-process test opens a store of its own instead.
  std::unique_ptr<CPlaylistDB> m_db;
  LibraryInfo m_info;
};

TEST_F(ImportSessionTest, BatchRunsInDescendingOrderAndEndsAscendingFromTheTop) {
  WriteLibrary({LibraryTest::Song("old.mp3", 65536)});
  const std::string a = Song("a.mp3");
  const std::string b = Song("b.mp3");
  std::vector<std::size_t> started;
  CPlaylistDB& db = Db();
  ImportSession session(db, m_info.libraryFolder, {});
  session.onProgress = [&](const ImportProgress& progress) {
    if (progress.bytesTotal == 0) started.push_back(progress.fileIndex);
    EXPECT_EQ(progress.fileCount, 2u);
  };
  // Run returns outcomes in the order the files ran, not the order they were given.
  const std::vector<ImportOutcome> outcomes = session.Run({a, b});

  // Files run in descending order, b before a, and each added record goes in at the top, so the
  // saved list reads a, b, old.
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].sourcePath, b);
  EXPECT_EQ(outcomes[1].sourcePath, a);
  EXPECT_EQ(Statuses(outcomes), (std::vector{ImportStatus::kAdded, ImportStatus::kAdded}));
  EXPECT_EQ(outcomes[1].libraryPath, Folder() + "0/a.mp3");
  // One progress event with bytesTotal 0 per file, indexed from 0 against a fileCount of 2.
  EXPECT_EQ(started, (std::vector<std::size_t>{0, 1}));

  const std::vector<SongRecord> records = RecordsOnDisk();
  EXPECT_EQ(Names(records), (std::vector<std::string>{"a.mp3", "b.mp3", "old.mp3"}));
  const SongRecord& top = records[0];
  EXPECT_EQ(top.changeFlags, kSongNew);
  // The record from the last file is on top: flagged new, marked kPendingCopy and filed under
  // console ID "0". Its copy in folder "0" holds the source's bytes.
  EXPECT_EQ(top.syncState, kPendingCopy);
  EXPECT_EQ(LocationCardId(top), "0");
  EXPECT_EQ(text::AreaText(top.sourcePath), a);
  EXPECT_EQ(text::AreaText(top.libraryPath), Folder() + "0/a.mp3");
  EXPECT_EQ(ReadText(Folder() + "0/a.mp3"), ReadText(a));
}

// The same source at the same location is a duplicate, but on a card it is a new song copied into
// that card's own folder.
TEST_F(ImportSessionTest, DuplicateAtTheSameLocationCopyAtAnother) {
  WriteCards(Card("Red", "R1"), Card("Blue", "B2"));
  const std::string song = Song("song.mp3");
  ASSERT_EQ(Import({song})[0].status, ImportStatus::kAdded);
  EXPECT_EQ(Import({song})[0].status, ImportStatus::kDuplicate);

  const std::vector<ImportOutcome> onCard = Import({song}, CardLocation(1));
  ASSERT_EQ(onCard[0].status, ImportStatus::kAdded);
  EXPECT_EQ(onCard[0].libraryPath, Folder() + "R1/song.mp3");
  // The card ID part folds case; the path part does not.
  EXPECT_EQ(Import({song}, {"r1", "Red"})[0].status, ImportStatus::kDuplicate);
  const std::string upper = Song("Song.mp3");
  // The path compares with case, so "Song.mp3" beside "song.mp3" is a new song, and both copies
  // sit side by side in folder 0.
  EXPECT_EQ(Import({upper})[0].status, ImportStatus::kAdded);

  const std::vector<SongRecord> records = RecordsOnDisk();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(LocationCardId(records[1]), "R1");
  EXPECT_EQ(LocationLabel(records[1]), "Red");
  EXPECT_EQ(Entries(Folder() + "0"), (std::vector<std::string>{"Song.mp3", "song.mp3"}));
}

// Both sources are called song.mp3. The one that runs first takes the plain name; the next gets
// the first numbered name, song1.mp3. Both records keep song.mp3 as the device file name.
TEST_F(ImportSessionTest, SecondSongOfTheSameNameGetsANumberedCopy) {
  const std::string first = Song("one/song.mp3");
  const std::string second = Song("two/song.mp3");
  const std::vector<ImportOutcome> outcomes = Import({first, second});
  ASSERT_EQ(Statuses(outcomes), (std::vector{ImportStatus::kAdded, ImportStatus::kAdded}));
  EXPECT_EQ(outcomes[0].libraryPath, Folder() + "0/song.mp3");  // "two/…" sorts first
  EXPECT_EQ(outcomes[1].libraryPath, Folder() + "0/song1.mp3");
  const std::vector<SongRecord> records = RecordsOnDisk();
  EXPECT_EQ(Names(records), (std::vector<std::string>{"song.mp3", "song.mp3"}));
  // The later run is on top, so records[0] is the song from "one/", holding the numbered copy.
  EXPECT_EQ(text::AreaText(records[0].libraryPath), Folder() + "0/song1.mp3");
  EXPECT_EQ(ReadText(Folder() + "0/song1.mp3"), ReadText(first));
}

// A title of spaces is trimmed to empty text, so the row falls back to the base name although an
// artist is present.
TEST_F(ImportSessionTest, TitleOfSpacesWithAnArtist) {
  const std::string song = Song("My Song.mp3", mp3bytes::Id3v1("     ", "Artist", "", "1999"));
  const ImportOutcome outcome = Import({song})[0];
  ASSERT_EQ(outcome.status, ImportStatus::kAdded);
  EXPECT_EQ(outcome.baseName, "My Song");
  EXPECT_EQ(outcome.trackText, "My Song");
  const SongRecord record = RecordsOnDisk()[0];
  EXPECT_EQ(text::AreaText(record.title), "");
  EXPECT_EQ(text::AreaText(record.artist), "Artist");
  EXPECT_EQ(text::AreaText(record.deviceFileName), "My Song.mp3");
}

TEST_F(ImportSessionTest, Id3v24AndLegacyCodePageTextsAreRecordedAsUtf8) {
  // Db() must run first so m_info names the library folder that the legacy code page is written
  // for.
  Db();
  ASSERT_EQ(WriteLegacyTagEncoding(m_info.libraryFolder, "CP1251"), 0);
  // An ID3v2.4 title of 50 three-byte characters (150 bytes) and an artist of ID3v1 Windows-1251
  // bytes behind it; a second song with only the ID3v1 tag.
  std::string japanese;
  for (int i = 0; i < 50; ++i) japanese += "\xE6\x97\xA5";
  const std::string modern = Music() + "/modern.mp3";
  mp3bytes::WriteFile(modern, mp3bytes::Id3v2(4, 0, mp3bytes::Frame4("TIT2", "\x03" + japanese)) +
                                  kAudio + mp3bytes::Id3v1("", "\xC4\xE0", "", ""));
  const std::string old = Song("old.mp3", mp3bytes::Id3v1("\xCC\xE8\xF0", "", "", ""));
  // "old" sorts above "modern", so modern runs last and ends on top.
  const std::vector<ImportOutcome> outcomes = Import({modern, old});
  ASSERT_EQ(Statuses(outcomes), (std::vector{ImportStatus::kAdded, ImportStatus::kAdded}));

  const std::vector<SongRecord> records = RecordsOnDisk();
  ASSERT_EQ(Names(records), (std::vector<std::string>{"modern.mp3", "old.mp3"}));
  // The 128-byte area takes 42 whole characters.
  EXPECT_EQ(text::AreaText(records[0].title), japanese.substr(0, 126));
  // The first file's artist comes from its ID3v1 tag, its title from ID3v2.4. Both ID3v1 texts are
  // converted to UTF-8 through the CP1251 setting.
  EXPECT_EQ(text::AreaText(records[0].artist), "\xD0\x94\xD0\xB0");
  EXPECT_EQ(text::AreaText(records[1].title), "\xD0\x9C\xD0\xB8\xD1\x80");
}

// A missing file and a named pipe fail to open. The .txt file is refused by its name although its
// bytes are MP3. The text file posing as MP3 is found bad only when read. None of them stops the
// batch, and only the good file leaves a record and a copy.
TEST_F(ImportSessionTest, UnusableFilesAreSkippedAndTheBatchGoesOn) {
  const std::string pipe = Music() + "/pipe.mp3";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string broken = Music() + "/broken.mp3";
  WriteText(broken, "not audio at all");
  const std::string notes = Song("notes.txt");
  const std::string good = Song("good.mp3");
  const std::vector<ImportOutcome> outcomes =
      Import({Music() + "/vanished.mp3", pipe, broken, notes, good});

  ASSERT_EQ(outcomes.size(), 5u);  // vanished, pipe, notes, good, broken
  EXPECT_EQ(Statuses(outcomes),
            (std::vector{ImportStatus::kSkipped, ImportStatus::kSkipped, ImportStatus::kSkipped,
                         ImportStatus::kAdded, ImportStatus::kBadMp3}));
  EXPECT_EQ(outcomes[0].reason, SkipReason::kCannotOpen);
  EXPECT_EQ(outcomes[1].reason, SkipReason::kCannotOpen);
  EXPECT_EQ(outcomes[2].reason, SkipReason::kNotMp3);
  EXPECT_EQ(Names(RecordsOnDisk()), std::vector<std::string>{"good.mp3"});
  EXPECT_EQ(Entries(Folder() + "0"), std::vector<std::string>{"good.mp3"});
}

// Escaped folder names keep ".." and "a/b" inside the library folder, while the record still
// stores the raw ID "..".
TEST_F(ImportSessionTest, CardIdsBecomeSafeFolderNames) {
  WriteCards(Card("Up", ".."), Card("Slash", "a/b"));
  const std::string song = Song("song.mp3");
  EXPECT_EQ(Import({song}, CardLocation(1))[0].libraryPath, Folder() + "%2E%2E/song.mp3");
  EXPECT_EQ(Import({song}, CardLocation(2))[0].libraryPath, Folder() + "a%2Fb/song.mp3");
  EXPECT_FALSE(std::filesystem::exists(m_home.Core() + "/tester/song.mp3"));
  EXPECT_EQ(LocationCardId(RecordsOnDisk()[1]), "..");

  // A location with an empty ID has no folder, so the song is skipped with kNoCardFolder.
  const ImportOutcome noId = Import({song}, {"", "Nameless"})[0];
  EXPECT_EQ(noId.status, ImportStatus::kSkipped);
  EXPECT_EQ(noId.reason, SkipReason::kNoCardFolder);
}

TEST_F(ImportSessionTest, PathsTooLongForTheLibraryAreListed) {
  // A source path of 256 bytes; a source whose name fits but whose copy path would not.
  const std::string prefix = Music() + "/";
  // Padding makes the whole source path exactly 256 bytes, one past the field's limit.
  const std::string longSource = prefix + std::string(256 - prefix.size() - 4, 's') + ".mp3";
  const std::string longCopy = prefix + std::string(210, 'c') + ".mp3";
  ASSERT_EQ(longSource.size(), 256u);
  ASSERT_LT(longCopy.size(), 256u);
  // Checks the premise: folder "0/" plus the 214-byte name reaches 256 bytes, although the source
  // path itself fits.
  ASSERT_GE(Folder().size() + 2 + 214, 256u);
  Song(longSource.substr(prefix.size()));
  Song(longCopy.substr(prefix.size()));
  const std::string fine = Song("fine.mp3");

  const std::vector<ImportOutcome> outcomes = Import({longSource, longCopy, fine});
  // Both are listed in run order, and neither leaves a record or a copy.
  EXPECT_EQ(TooLongPaths(outcomes), (std::vector<std::string>{longSource, longCopy}));
  EXPECT_EQ(Names(RecordsOnDisk()), std::vector<std::string>{"fine.mp3"});
  EXPECT_EQ(Entries(Folder() + "0"), std::vector<std::string>{"fine.mp3"});
}

// cancelRequested is asked between files and turns true only after the first outcome. So c.mp3,
// first in descending order, stays added, and the outcome list holds only that file.
TEST_F(ImportSessionTest, CancelStopsBetweenFilesAndKeepsWhatWasAdded) {
  const std::vector<std::string> songs = {Song("a.mp3"), Song("b.mp3"), Song("c.mp3")};
  CPlaylistDB& db = Db();
  ImportSession session(db, m_info.libraryFolder, {});
  std::size_t done = 0;
  session.onOutcome = [&](const ImportOutcome&) { ++done; };
  session.cancelRequested = [&] { return done == 1; };
  const std::vector<ImportOutcome> outcomes = session.Run(songs);
  EXPECT_TRUE(session.Cancelled());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(Names(RecordsOnDisk()), std::vector<std::string>{"c.mp3"});
}

// The rival handle shares reading only, so the session's save fails with a sharing violation. The
// record is then dropped from memory, its copy removed and the file's bytes left as they were.
TEST_F(ImportSessionTest, LibraryHeldByAnotherWriterTakesTheSongBackOut) {
  const std::string song = Song("song.mp3");
  Db();
  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  platform::File writer;
  ASSERT_EQ(platform::File::Open(LibraryFile(), platform::FileAccess::kReadWrite,
                                 platform::FileShare::kShareRead,
                                 platform::FileCreate::kOpenExisting, writer),
            0);
  const ImportOutcome outcome = Import({song})[0];
  // Released before the checks so the final import can save.
  writer.Close();

  EXPECT_EQ(outcome.status, ImportStatus::kSaveError);
  EXPECT_EQ(outcome.error, win::kErrorSharingViolation);
  EXPECT_EQ(Db().GetCount(), 0);
  EXPECT_TRUE(Entries(Folder() + "0").empty());
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  // Nothing is left half-done: the same file can be added once the library is free.
  EXPECT_EQ(Import({song})[0].status, ImportStatus::kAdded);
}

// Runs `body` in a child process that has no power to write where permissions forbid it (root
// gives that power up by becoming "nobody"); the result is the child's exit status.
int RunUnprivileged(const std::string& tree, const std::function<int()>& body) {
  constexpr uid_t kNobody = 65534;
  // Under root the tree is handed to that user, so the child keeps an owner's rights over it;
  // lchown changes links themselves rather than their targets.
  if (::geteuid() == 0) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    ::chown(tree.c_str(), kNobody, kNobody);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // The group must be dropped before the user, since after setuid the process can no longer
    // change its group. Exit code 99 marks a failed drop.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal yields -1. Exit statuses carry only 0 to 255, so body's result must
  // fit that range.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ImportSessionTest, ReadOnlyLibraryFolderAddsNothingAndLeavesNoCopy) {
  const std::string song = Song("song.mp3");
  Db();
  // Folder 0 is made beforehand, while the library folder is still writable.
  std::filesystem::create_directories(Folder() + "0");
  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  const int status = RunUnprivileged(m_home.Path(), [&] {
    ::chmod(Folder().c_str(), 0555);
    CPlaylistDB db("Tester");
    if (OpenLoad(db) != kDbOk) return 98;
    LibraryInfo info;
    db.GetLibraryInfo(&info);
    const ImportOutcome outcome = ImportSession(db, info.libraryFolder, {}).Run({song})[0];
    // The status travels back to the parent as the exit code.
    return static_cast<int>(outcome.status);
  });
  ::chmod(Folder().c_str(), 0755);
  // The save fails, folder 0 ends empty, and the library bytes are unchanged.
  EXPECT_EQ(status, static_cast<int>(ImportStatus::kSaveError));
  EXPECT_TRUE(Entries(Folder() + "0").empty());
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
}

TEST_F(ImportSessionTest, CopyThatCannotBeMadeIsRecordedWithoutACopy) {
  // The card's folder name is taken by a file: the copy fails, and the record names no copy.
  Db();
  // A plain file takes the console folder's name, so the copy cannot be created.
  WriteText(Folder() + "0", "not a folder");
  const ImportOutcome outcome = Import({Song("song.mp3")})[0];
  EXPECT_EQ(outcome.status, ImportStatus::kCopyError);
  // The name was never the problem, so noFreeName stays false. The outcome still reports the
  // intended copy path, while the saved record has an empty libraryPath.
  EXPECT_FALSE(outcome.noFreeName);
  EXPECT_EQ(outcome.copyPath, Folder() + "0/song.mp3");
  EXPECT_EQ(outcome.libraryPath, "");
  EXPECT_EQ(text::AreaText(RecordsOnDisk()[0].libraryPath), "");
}

TEST_F(ImportSessionTest, FailedCopyLeavesItsNameToTheNextSongAndRemovingItKeepsThatCopy) {
  const std::string first = Song("a/01 Track.mp3");
  const std::string second = Song("b/01 Track.mp3");
  Db();
  platform::FailNthFileStep(1, win::kErrorDiskFull);  // the copy's first write
  const ImportOutcome failed = Import({first})[0];
  // Setting 0, 0 right after turns the fault off so the next import runs normally.
  platform::FailNthFileStep(0, 0);
  EXPECT_EQ(failed.status, ImportStatus::kCopyError);
  EXPECT_EQ(failed.error, win::kErrorDiskFull);
  EXPECT_EQ(failed.libraryPath, "");
  // The half-made copy is gone, leaving its name free.
  EXPECT_TRUE(Entries(Folder() + "0").empty());

  const ImportOutcome added = Import({second})[0];
  ASSERT_EQ(added.status, ImportStatus::kAdded);
  // The second song therefore takes the plain name, not a numbered one.
  EXPECT_EQ(added.libraryPath, Folder() + "0/01 Track.mp3");
  const std::vector<SongRecord> records = RecordsOnDisk();
  ASSERT_EQ(records.size(), 2u);
  // records[1] is the earlier, copyless song, under the newer top record.
  EXPECT_EQ(text::AreaText(records[1].libraryPath), "");

  // Both records share the device file name, yet deleting the copyless one leaves the other song's
  // copy in place.
  ASSERT_EQ(Db().DeleteRecord(1), kDbOk);  // the song that has no copy
  EXPECT_EQ(ReadText(added.libraryPath), ReadText(second));
}

// Every file that is not added as asked carries what failed, on which file, and why, by value in
// its outcome; an added song carries code 0.
TEST_F(ImportSessionTest, EachFailureCarriesItsStepFileAndCode) {
  // Opens the store first so the library file exists before any case's setup.
  Db();
  // Optional so one case can open the rival handle in before and release it in after.
  std::optional<platform::File> writer;  // another program's hold on the library
  // before sets a failure up and after undoes it, because all cases share one library and run in
  // order.
  struct Case {
    const char* name;
    std::string song;
    std::function<void()> before;
    std::function<void()> after;
    ImportStatus status;
    int code;
    std::string what;
    std::string path;
    std::string reason;
  };
  const auto nothing = [] {};
  const std::string console = Folder() + "0";
  // Song() runs while the table is built, so each source exists before the first import; only the
  // broken file is written by its own before step.
  const std::vector<Case> cases = {
      {"no MPEG stream", Music() + "/broken.mp3",
       [&] { WriteText(Music() + "/broken.mp3", "not audio at all"); }, nothing,
       ImportStatus::kBadMp3, win::kErrorInvalidData, "reading the song", Music() + "/broken.mp3",
       "no usable MPEG Layer III stream was found in it"},
      {"the card's folder name taken by a file", Song("blocked.mp3"),
       [&] { WriteText(console, "not a folder"); }, [&] { std::filesystem::remove(console); },
       ImportStatus::kCopyError, win::kErrorPathNotFound, "creating the copy",
       console + "/blocked.mp3", ""},
      {"a full disk at the copy's first write", Song("full.mp3"),
       [] { platform::FailNthFileStep(1, win::kErrorDiskFull); },
       [] { platform::FailNthFileStep(0, 0); }, ImportStatus::kCopyError, win::kErrorDiskFull,
       "writing the copy", console + "/full.mp3", ""},
      {"every numbered name taken", Song("taken.mp3"),
       [&] {
         // The plain name and numbers 1 to 1000 all taken leave no free name, and the outcome then
         // names the last one tried, taken1000.mp3.
         std::filesystem::create_directories(console);
         WriteText(console + "/taken.mp3", "");
         for (int n = 1; n <= 1000; ++n)
           WriteText(console + "/taken" + std::to_string(n) + ".mp3", "");
       },
       nothing, ImportStatus::kCopyError, win::kErrorFileExists,
       "copying the song into the library as", console + "/taken1000.mp3",
       "the name and all 1000 numbered names are taken"},
      {"the library held by another writer", Song("held.mp3"),
       [&] {
         // An ASSERT failing in this lambda only returns from the lambda; the loop goes on with
         // the next case.
         writer.emplace();
         ASSERT_EQ(platform::File::Open(LibraryFile(), platform::FileAccess::kReadWrite,
                                        platform::FileShare::kShareRead,
                                        platform::FileCreate::kOpenExisting, *writer),
                   0);
       },
       [&] { writer.reset(); }, ImportStatus::kSaveError, win::kErrorSharingViolation,
       "saving the library", LibraryFile(), "the library file is in use by another program"},
      {"added", Song("fine.mp3"), nothing, nothing, ImportStatus::kAdded, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    c.before();
    const ImportOutcome outcome = Import({c.song})[0];
    // after runs before the checks, so the next case starts clean whatever they find.
    c.after();
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.detail.code, c.code) << c.name;
    EXPECT_EQ(outcome.detail.what, c.what) << c.name;
    EXPECT_EQ(outcome.detail.path, c.path) << c.name;
    EXPECT_EQ(outcome.detail.reason, c.reason) << c.name;
  }
}

// The messages of those failures: the system's own first line, then which file and why.
TEST_F(ImportSessionTest, TheMessagesOfAFailureNameItsCause) {
  // Outcomes are built by hand; each text depends only on the fields set here.
  ImportOutcome badMp3;
  badMp3.sourcePath = "/m/bad.mp3";
  badMp3.status = ImportStatus::kBadMp3;
  badMp3.detail = win::Detail(win::kErrorInvalidData, "reading the song", "/m/bad.mp3",
                              "no usable MPEG Layer III stream was found in it");
  ImportOutcome noName;
  noName.sourcePath = "/m/z.mp3";
  noName.copyPath = "/lib/0/z1000.mp3";
  noName.noFreeName = true;
  noName.detail = win::Detail(win::kErrorFileExists, "copying the song into the library as",
                              "/lib/0/z1000.mp3", "the name and all 1000 numbered names are taken");
  ImportOutcome unreadable;
  unreadable.sourcePath = "/m/a.mp3";
  unreadable.copyPath = "/lib/0/a.mp3";
  unreadable.detail = win::Detail(win::kErrorAccessDenied, "reading the song", "/m/a.mp3");
  ImportOutcome fullCopy = unreadable;
  fullCopy.detail = win::Detail(win::kErrorDiskFull, "writing the copy", "/lib/0/a.mp3");
  ImportOutcome notRecorded;
  notRecorded.sourcePath = "/m/a.mp3";
  notRecorded.detail =
      win::Detail(kDbErrNotOpen, "recording the song", "/m/a.mp3", DescribeDbResult(kDbErrNotOpen));
  // Copy errors end with this note because a failed copy still leaves the song recorded.
  const std::string syncNote =
      ".\nThe song is in the list all the same; the next sync takes it from where it is.";
  // Step and file appear in brackets when they name the source being read, but not for the write
  // to a copy path the sentence already names. A detail with its own reason puts that reason after
  // the colon.
  const std::pair<std::string, std::string> cases[] = {
      {BadMp3Text(badMp3),
       "The format of MP3 is invalid.\n\n/m/bad.mp3 was not added: no usable MPEG Layer III "
       "stream was found in it."},
      {NoFreeNameText(noName),
       "Can not create file \n/lib/0/z1000.mp3\nPlease delete some files and try again.\n\n"
       "/m/z.mp3 was recorded without a copy in the library: the name and all 1000 numbered "
       "names are taken."},
      {CopyErrorText(unreadable),
       "Add file error.\n\n/m/a.mp3 could not be copied into the library as /lib/0/a.mp3: "
       "access denied (reading the song /m/a.mp3)" +
           syncNote},
      {CopyErrorText(fullCopy),
       "Add file error.\n\n/m/a.mp3 could not be copied into the library as /lib/0/a.mp3: the "
       "disk is full" +
           syncNote},
      {NotRecordedText(notRecorded),
       "Add file error.\n\n/m/a.mp3 was not added: the library file is not open."},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

}  // namespace
