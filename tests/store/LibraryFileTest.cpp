/*
 * Tests the library file's format and life cycle through CPlaylistDB: creating it on first open,
 * turning short files into an empty library, refusing newer and older versions, converting a
 * version-1 file, reading a record count that overruns the file, and saving without shrinking the
 * file or losing header fields written by others. Files are built byte by byte with the fixture's
 * encoders and read back whole for comparison. Most tests use OpenLoad and OpenSave, which close
 * the store after each step.
 */
#include <sys/stat.h>

#include <filesystem>

#include "platform/File.h"
#include "platform/WinError.h"
#include "tests/store/LibraryFixture.h"

namespace {

using LibraryFileTests = LibraryTest;

// GetCount is -1 until a load has run, and 0 for the empty library that the first open creates: a
// file holding only the header, whose first byte is the header size 172.
TEST_F(LibraryFileTests, FirstOpenCreatesTheFoldersAndAnEmptyLibrary) {
  CPlaylistDB db("Tester");
  EXPECT_EQ(db.GetCount(), -1);
  ASSERT_EQ(OpenLoad(db), kDbOk);
  EXPECT_EQ(db.GetCount(), 0);
  const std::vector<std::byte> bytes = ReadBytes(LibraryFile());
  ASSERT_EQ(bytes.size(), kHeaderSize);
  EXPECT_EQ(bytes[0], std::byte{172});
  // Bytes 8 and 10 both being 0x01 match a little-endian version word 0x00010001, which lies
  // between the older 0x00010000 and the newer 0x00010002 refused below.
  EXPECT_EQ(bytes[8], std::byte{0x01});
  EXPECT_EQ(bytes[10], std::byte{0x01});

  LibraryInfo info;
  ASSERT_EQ(db.GetLibraryInfo(&info), kDbOk);
  // libraryFolder ends with a slash, like the fixture's Folder().
  EXPECT_EQ(info.libraryFolder, Folder());
  EXPECT_EQ(info.formatVersion, kFormatVersion);
}

TEST_F(LibraryFileTests, ShortFilesBecomeAnEmptyLibrary) {
  // Every size up to 159, one byte short of a version-1 header, is read as no library and replaced
  // by an empty one with a full header.
  for (const std::size_t size : {0, 1, 100, 159}) {
    MakeFolder();
    WriteBytes(LibraryFile(), std::vector<std::byte>(size, std::byte{0x41}));
    CPlaylistDB db("Tester");
    ASSERT_EQ(OpenLoad(db), kDbOk) << size;
    EXPECT_EQ(db.GetCount(), 0) << size;
    EXPECT_EQ(ReadBytes(LibraryFile())[0], std::byte{172}) << size;
  }
}

// Removing the folder while the store is closed is not an error: the next Open creates the folder
// and an empty file again.
TEST_F(LibraryFileTests, DeletedFolderIsCreatedAgainOnTheNextOpen) {
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  std::filesystem::remove_all(m_home.Core() + "/tester");
  ASSERT_EQ(db.Open(), kDbOk);
  db.Close();
  EXPECT_EQ(std::filesystem::file_size(LibraryFile()), kHeaderSize);
}

// A newer version, an older one and a header size of 0 are all refused at Open. The store stays
// closed, so Save reports not open, and the file keeps exactly the bytes written.
TEST_F(LibraryFileTests, VersionChecksRefuseNewerAndOlderFilesWithoutWriting) {
  struct Case {
    std::uint32_t headerSize;
    std::uint32_t version;
    int result;
  };
  for (const Case& c : {Case{172, 0x00010002, kDbErrNewerFile},
                        Case{172, 0x00010000, kDbErrOlderFile}, Case{0, 0, kDbErrOlderFile}}) {
    MakeFolder();
    PlaylistHeader header = Header(0);
    header.headerSize = c.headerSize;
    header.formatVersion = c.version;
    const std::vector<std::byte> bytes = FileBytes(header, {});
    WriteBytes(LibraryFile(), bytes);
    CPlaylistDB db("Tester");
    EXPECT_EQ(db.Open(), c.result) << c.version;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Save(), kDbErrNotOpen);
    EXPECT_EQ(ReadBytes(LibraryFile()), bytes);
  }
}

// A version-1 file: a 160-byte header (count, one word, two card slots), then the records.
std::vector<std::byte> Version1File(std::uint32_t count, const std::vector<SongRecord>& records,
                                    std::size_t trailing) {
  // Everything starts as 0xEE, so bytes the helper does not set, such as the trailing ones, stay
  // recognisable; the two header words, the first card slot and a zeroed second slot are laid over
  // the front, and the records follow.
  std::vector<std::byte> bytes(kVersion1HeaderSize + records.size() * kRecordSize + trailing,
                               std::byte{0xEE});
  std::array<std::byte, kHeaderSize> header{};
  PlaylistHeader fields{};
  fields.headerSize = count;    // the old header's word 0 is the count
  fields.recordCount = 0xABCD;  // its word 1 is handed on as reserved16
  EncodeHeader(fields, header);
  // Only the first 8 bytes of the new encoding are used; they carry the two old words.
  std::memcpy(bytes.data(), header.data(), 8);
  // Card slot 1 of the old header starts at byte 8.
  CardSlot slot{};
  std::strcpy(slot.label, "Blue");
  std::strcpy(slot.cardId, "CARD-1");
  slot.labelCurrent = 1;
  std::array<std::byte, kCardSlotSize> slotBytes{};
  EncodeCardSlot(slot, slotBytes);
  std::memcpy(bytes.data() + 8, slotBytes.data(), slotBytes.size());
  std::memset(bytes.data() + 8 + kCardSlotSize, 0, kCardSlotSize);
  // Records start right after the 160-byte old header, not after a 172-byte new one.
  for (std::size_t i = 0; i < records.size(); ++i)
    EncodeRecord(
        records[i],
        std::span(bytes).subspan(kVersion1HeaderSize + i * kRecordSize).first<kRecordSize>());
  return bytes;
}

// Conversion grows the file by 12 bytes, the difference between the two header sizes, and moves
// the records and the 5 trailing bytes unchanged behind the new header. Word 1 reappears as
// reserved16 and the old first card slot as cardSlots[0].
TEST_F(LibraryFileTests, Version1FileIsConvertedAndKeepsEveryByte) {
  MakeFolder();
  const std::vector<std::byte> old =
      Version1File(2, {Song("a.mp3", 0x20000), Song("b.mp3", 0x10000)}, 5);
  WriteBytes(LibraryFile(), old);
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"a.mp3", "b.mp3"}));

  const std::vector<std::byte> converted = ReadBytes(LibraryFile());
  ASSERT_EQ(converted.size(), old.size() + 12);
  EXPECT_TRUE(
      std::equal(old.begin() + kVersion1HeaderSize, old.end(), converted.begin() + kHeaderSize));
  LibraryInfo info;
  ASSERT_EQ(db.GetLibraryInfo(&info), kDbOk);
  EXPECT_EQ(info.formatVersion, kFormatVersion);
  EXPECT_EQ(info.reserved16, 0xABCDu);
  EXPECT_EQ(text::AreaText(info.cardSlots[0].cardId), "CARD-1");
  EXPECT_EQ(text::AreaText(info.cardSlots[0].label), "Blue");
}

// A version-1 file with no records, with or without trailing bytes, is converted in place rather
// than replaced by an empty library, so its card slot survives; with 11 trailing bytes the size
// becomes 160 + 11 + 12 = 183.
TEST_F(LibraryFileTests, EmptyVersion1FileIsConvertedNotReplaced) {
  for (const std::size_t trailing : {0, 11}) {
    MakeFolder();
    WriteBytes(LibraryFile(), Version1File(0, {}, trailing));
    CPlaylistDB db("Tester");
    ASSERT_EQ(OpenLoad(db), kDbOk);
    LibraryInfo info;
    ASSERT_EQ(db.GetLibraryInfo(&info), kDbOk);
    EXPECT_EQ(text::AreaText(info.cardSlots[0].cardId), "CARD-1") << trailing;
    EXPECT_EQ(std::filesystem::file_size(LibraryFile()), kVersion1HeaderSize + trailing + 12);
  }
}

// A Load that meets a newer file fails but leaves the records of the last good load in memory.
TEST_F(LibraryFileTests, VersionErrorAtLoadKeepsTheRecordsInMemory) {
  WriteLibrary({Song("a.mp3", 0x20000), Song("b.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.Open(), kDbOk);
  PlaylistHeader newer = Header(0);
  newer.formatVersion = kFormatVersion + 1;
  WriteBytes(LibraryFile(), FileBytes(newer, {}));  // written meanwhile by a newer program
  EXPECT_EQ(db.Load(), kDbErrNewerFile);
  EXPECT_EQ(Titles(db), (std::vector<std::string>{"a.mp3", "b.mp3"}));
}

// After a failed Load, edits such as RemoveCard still succeed in memory, but Save refuses with
// kDbErrNotLoaded, so the newer file is not overwritten. A later successful load allows saving
// again. The record is put on card C1 so that RemoveCard has something to remove.
TEST_F(LibraryFileTests, NoSaveAfterAFailedLoadWhateverChangedInMemory) {
  SongRecord onCard = Song("a.mp3", 0x20000);
  SetLocation(onCard, "C1", "Red");
  WriteLibrary({onCard});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.Open(), kDbOk);
  PlaylistHeader newer = Header(0);
  newer.formatVersion = kFormatVersion + 1;
  const std::vector<std::byte> newerFile = FileBytes(newer, {});
  WriteBytes(LibraryFile(), newerFile);  // written meanwhile by a newer program
  EXPECT_EQ(db.Load(), kDbErrNewerFile);
  ASSERT_EQ(db.RemoveCard("C1"), kDbOk);  // a writer that checked only that the store exists
  EXPECT_EQ(db.Save(), kDbErrNotLoaded);
  db.Close();
  EXPECT_EQ(ReadBytes(LibraryFile()), newerFile);

  WriteLibrary({Song("b.mp3", 0x20000)});  // a good load lets saves through again
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.Open(), kDbOk);
  ASSERT_EQ(db.DeleteRecord(0), kDbOk);
  EXPECT_EQ(db.Save(), kDbOk);
  db.Close();
}

// The header claims 0xFFFFFFFF records, but only two are present, the second cut 600 bytes before
// its end. Loading keeps both and zero-fills the cut part, so sourcePath reads empty while
// deviceFileName survives, and the store is not marked dirty.
TEST_F(LibraryFileTests, CountBeyondTheFileReadsOnlyTheRecordsThere) {
  MakeFolder();
  std::vector<std::byte> bytes =
      FileBytes(Header(0xFFFFFFFF), {Song("a.mp3", 0x20000), Song("b.mp3", 0x10000)});
  bytes.resize(bytes.size() - 600);  // the second record is cut inside its title
  WriteBytes(LibraryFile(), bytes);
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.Records().size(), 2u);  // the partial one is zero-filled past the cut
  EXPECT_EQ(text::AreaText(db.Records()[1].deviceFileName), "b.mp3");
  EXPECT_EQ(db.Records()[1].sourcePath[0], '\0');
  EXPECT_FALSE(db.IsDirty());
}

// Deleting the last of three records and saving writes the new count at byte 4 and the two kept
// records in place. The file is not truncated, so the third record's old bytes and the extra 0x77
// byte remain and the size is unchanged.
TEST_F(LibraryFileTests, SaveWritesHeaderAndRecordsAndNeverShortensTheFile) {
  WriteLibrary({Song("a.mp3", 0x30000), Song("b.mp3", 0x20000), Song("c.mp3", 0x10000)});
  std::vector<std::byte> original = ReadBytes(LibraryFile());
  original.push_back(std::byte{0x77});  // a byte after the last record
  WriteBytes(LibraryFile(), original);

  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.DeleteRecord(2), kDbOk);
  ASSERT_EQ(OpenSave(db), kDbOk);
  EXPECT_FALSE(db.IsDirty());

  const std::vector<std::byte> saved = ReadBytes(LibraryFile());
  ASSERT_EQ(saved.size(), original.size());
  EXPECT_EQ(saved[4], std::byte{2});  // recordCount
  // Header and the two records kept are unchanged; the rest keeps the old bytes.
  EXPECT_TRUE(std::equal(saved.begin() + 8, saved.end(), original.begin() + 8));
}

// A store that changed nothing since its load writes nothing on Save, so a file replaced meanwhile
// by another writer stays as that writer left it.
TEST_F(LibraryFileTests, CleanStoreWritesNothing) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  WriteLibrary({Song("changed meanwhile.mp3", 0x10000)});
  const std::vector<std::byte> meanwhile = ReadBytes(LibraryFile());
  ASSERT_EQ(OpenSave(db), kDbOk);
  EXPECT_EQ(ReadBytes(LibraryFile()), meanwhile);
}

// MoveRecord(0, 0) leaves the store clean. The save after the insert writes the store's records
// but keeps the card slots of the header now on disk, so the SYNCED id written meanwhile survives.
TEST_F(LibraryFileTests, SaveKeepsCardSlotsWrittenMeanwhileBySync) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.MoveRecord(0, 0), kDbOk);
  EXPECT_FALSE(db.IsDirty());
  ASSERT_EQ(db.InsertRecord(Song("new.mp3", 0)), kDbOk);

  PlaylistHeader synced = Header(1);
  std::strcpy(synced.cardSlots[1].cardId, "SYNCED");
  WriteBytes(LibraryFile(), FileBytes(synced, {Song("a.mp3", 0x10000)}));
  ASSERT_EQ(OpenSave(db), kDbOk);

  CPlaylistDB again("Tester");
  ASSERT_EQ(OpenLoad(again), kDbOk);
  EXPECT_EQ(Titles(again), (std::vector<std::string>{"new.mp3", "a.mp3"}));
  LibraryInfo info;
  ASSERT_EQ(again.GetLibraryInfo(&info), kDbOk);
  EXPECT_EQ(text::AreaText(info.cardSlots[1].cardId), "SYNCED");
}

// The first store keeps the lock across its Save, so a second store is refused both before and
// after. A refused Open does not even clear the read-only mode it finds, and readers see a
// complete file of one header and one record. Close returns 1, after which the second store opens.
TEST_F(LibraryFileTests, SecondWriterIsRefusedWhileTheFileIsOpenAlsoAcrossASave) {
  CPlaylistDB first("Tester");
  ASSERT_EQ(first.Open(), kDbOk);
  ASSERT_EQ(first.Load(), kDbOk);
  CPlaylistDB second("Tester");
  EXPECT_EQ(second.Open(), win::kErrorSharingViolation);

  ASSERT_EQ(first.InsertRecord(Song("a.mp3", 0)), kDbOk);
  ASSERT_EQ(first.Save(), kDbOk);
  EXPECT_EQ(second.Open(), win::kErrorSharingViolation);
  // A refused writer changes nothing, not even the read-only attribute.
  ::chmod(LibraryFile().c_str(), 0444);
  EXPECT_EQ(second.Open(), win::kErrorSharingViolation);
  struct stat info {};
  ::stat(LibraryFile().c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  // Readers still see a whole file meanwhile.
  EXPECT_EQ(std::filesystem::file_size(LibraryFile()), kHeaderSize + kRecordSize);
  EXPECT_EQ(first.Close(), 1);
  EXPECT_EQ(second.Open(), kDbOk);
}

// With the folder renamed away no temporary file can be made, so Save fails with kDbErrWrite and
// the store stays dirty with both records. The old file is untouched, and once the folder is back
// the next Save writes b.mp3 and a.mp3.
TEST_F(LibraryFileTests, FailedSaveKeepsEverythingAndTheNextSaveRetries) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  CPlaylistDB db("Tester");
  ASSERT_EQ(db.Open(), kDbOk);
  ASSERT_EQ(db.Load(), kDbOk);
  ASSERT_EQ(db.InsertRecord(Song("b.mp3", 0)), kDbOk);
  // Without its folder no temporary file can be made.
  std::filesystem::rename(Folder(), m_home.Path() + "/aside");
  EXPECT_EQ(db.Save(), kDbErrWrite);
  EXPECT_TRUE(db.IsDirty());
  EXPECT_EQ(db.GetCount(), 2);

  std::filesystem::rename(m_home.Path() + "/aside", Folder());
  EXPECT_EQ(ReadBytes(LibraryFile()).size(), kHeaderSize + kRecordSize);  // the old file, whole
  ASSERT_EQ(db.Save(), kDbOk);
  db.Close();
  CPlaylistDB again("Tester");
  ASSERT_EQ(OpenLoad(again), kDbOk);
  EXPECT_EQ(Titles(again), (std::vector<std::string>{"b.mp3", "a.mp3"}));
}

// A library with mode 0444 is opened, and after the save its owner can write to it.
TEST_F(LibraryFileTests, ReadOnlyLibraryIsMadeWritable) {
  WriteLibrary({Song("a.mp3", 0x10000)});
  ::chmod(LibraryFile().c_str(), 0444);
  CPlaylistDB db("Tester");
  ASSERT_EQ(OpenLoad(db), kDbOk);
  ASSERT_EQ(db.InsertRecord(Song("b.mp3", 0)), kDbOk);
  ASSERT_EQ(OpenSave(db), kDbOk);
  struct stat info {};
  ASSERT_EQ(::stat(LibraryFile().c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);
}

// Load, Save and InsertRecord need an open file and give kDbErrNotOpen; the record and card
// operations need a load and give kDbErrNotLoaded. GetLibraryInfo without a header still fills
// libraryFolder and rejects a null pointer with kDbErrBadArg, and Close on a store never opened
// returns 1.
TEST_F(LibraryFileTests, OperationsBeforeLoadAndOnAClosedFile) {
  CPlaylistDB db("Tester");
  SongRecord record{};
  EXPECT_EQ(db.GetCount(), -1);
  EXPECT_EQ(db.Load(), kDbErrNotOpen);
  EXPECT_EQ(db.Save(), kDbErrNotOpen);
  EXPECT_EQ(db.InsertRecord(Song("a.mp3", 0)), kDbErrNotOpen);
  EXPECT_EQ(db.GetRecord(0, &record), kDbErrNotLoaded);
  EXPECT_EQ(db.PutRecord(0, record), kDbErrNotLoaded);
  EXPECT_EQ(db.DeleteRecord(0), kDbErrNotLoaded);
  EXPECT_EQ(db.MoveRecord(0, 1), kDbErrNotLoaded);
  EXPECT_EQ(db.RemoveCard("C1"), kDbErrNotLoaded);
  LibraryInfo info;
  EXPECT_EQ(db.GetLibraryInfo(&info), kDbErrNoHeader);
  EXPECT_EQ(info.libraryFolder, Folder());  // the folder is known before any header
  EXPECT_EQ(db.GetLibraryInfo(nullptr), kDbErrBadArg);
  EXPECT_EQ(db.Close(), 1);
}

}  // namespace
