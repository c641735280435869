/*
 * Checks the string and record rules behind adding songs, most of them as tables of inputs with
 * the one result each must give. Failures stream the path, ID or case name so a bad row names
 * itself. The helpers work on plain strings, CardSlot arrays and SongRecord areas, so every case
 * builds its inputs in place. Slot and Info are the only shared builders. The location cases chain
 * OfferedCards into LocationChoices and LocationForIndex.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "import/BatchTexts.h"
#include "import/FileDialogSize.h"
#include "import/ImportLocation.h"
#include "import/ImportPaths.h"
#include "import/SongRecordBuilder.h"
#include "platform/Text.h"
#include "store/Location.h"

namespace {

// SortSelection orders in place, descending by raw byte value with no case folding. It keeps
// duplicates, so both "/m/a.mp3" entries survive side by side.
TEST(Selection, DescendingByteOrderCaseSensitive) {
  std::vector<std::string> paths = {"/m/a.mp3", "/m/b.mp3", "/m/B.mp3", "/m/\xC3\xA9.mp3",
                                    "/m/a.mp3"};
  SortSelection(paths);
  // 0xC3 sorts above every ASCII byte; upper case below lower case.
  EXPECT_EQ(paths, (std::vector<std::string>{"/m/\xC3\xA9.mp3", "/m/b.mp3", "/m/a.mp3", "/m/a.mp3",
                                             "/m/B.mp3"}));
}

// The path must end in a dot followed by mp3 in any case. A trailing space, a missing dot or an
// empty path all fail, while a bare ".mp3" counts.
TEST(Selection, Mp3ExtensionIgnoresCase) {
  struct Case {
    const char* path;
    bool mp3;
  } cases[] = {
      {"/m/song.mp3", true},  {"/m/song.MP3", true},   {"/m/song.Mp3", true}, {".mp3", true},
      {"/m/song.mp4", false}, {"/m/song.mp3 ", false}, {"mp3", false},        {"", false},
      {"/m/songmp3", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasMp3Extension(c.path), c.mp3) << c.path;
}

// FileNameOf keeps what follows the last slash, or the whole string when there is none. BaseNameOf
// drops the extension, so ".mp3" leaves an empty base name.
TEST(Selection, FileAndBaseNames) {
  EXPECT_EQ(FileNameOf("/music/My Song.mp3"), "My Song.mp3");
  EXPECT_EQ(FileNameOf("song.mp3"), "song.mp3");
  EXPECT_EQ(BaseNameOf("My Song.MP3"), "My Song");
  EXPECT_EQ(BaseNameOf(".mp3"), "");
  // The number goes between base name and extension, and the extension is written in lower case:
  // "song.MP3" with 1000 becomes "song1000.mp3".
  EXPECT_EQ(NumberedCopyPath("/lib/0/song.mp3", 1), "/lib/0/song1.mp3");
  EXPECT_EQ(NumberedCopyPath("/lib/0/song.MP3", 1000), "/lib/0/song1000.mp3");
}

// With several files chosen, the path is the folder itself and only its trailing slash goes. For
// one file the folder is what precedes the name, and the root keeps its lone "/".
TEST(Selection, FolderOfTheChosenFilesHasNoTrailingSlash) {
  struct Case {
    const char* pathName;
    bool several;
    const char* folder;
  } cases[] = {
      {"/home/u/Ziduz/song.mp3", false, "/home/u/Ziduz"},
      {"/home/u/Ziduz", true, "/home/u/Ziduz"},
      {"/home/u/Ziduz/", true, "/home/u/Ziduz"},
      {"/song.mp3", false, "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectionFolder(c.pathName, c.several), c.folder);
}

// 255 bytes is the longest path the record's path field takes; one byte more is refused.
TEST(Selection, PathFieldHoldsAtMost255Bytes) {
  EXPECT_TRUE(FitsPathField(std::string(255, 'a')));
  EXPECT_FALSE(FitsPathField(std::string(256, 'a')));
}

// Card IDs become folder names through percent escapes. "/", NUL and the all-dot names "." and
// ".." are escaped, and "%" itself is escaped too, so an escaped name never equals another raw ID.
// The library's own file names, with the suffixes shown, get only their first byte escaped.
// "playlist" and the upper-case "PLAYLIST.DAT" stay as they are, and an empty ID gives an empty
// name.
TEST(CardFolder, UnsafeBytesDotNamesAndTheLibrarysOwnNamesAreEscaped) {
  struct Case {
    std::string cardId;
    const char* folder;
  } cases[] = {
      {"0", "0"},
      {"SD-1234", "SD-1234"},
      {"Caf\xC3\xA9 card", "Caf\xC3\xA9 card"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"...", "..."},
      {"a/b", "a%2Fb"},
      {"50%", "50%25"},
      {"%2F", "%252F"},  // never the same folder as "/"
      {"/", "%2F"},
      {std::string("a\0b", 3), "a%00b"},
      {"", ""},
      // The names of the library's own files, and of their locks, marks and temporary files.
      {"playlist.dat.view", "%70laylist.dat.view"},
      {"playlist.dat", "%70laylist.dat"},
      {"playlist.dat.lock", "%70laylist.dat.lock"},
      {"playlist.dat.tmp-Ab12Cd", "%70laylist.dat.tmp-Ab12Cd"},
      {"Labels.lst", "%4Cabels.lst"},
      {"userinfo.dat", "%75serinfo.dat"},
      {"usersettings.ini", "%75sersettings.ini"},
      {"DeviceSpace.ini", "%44eviceSpace.ini"},
      {"%70laylist.dat", "%2570laylist.dat"},  // never the escaped name of another
      {"playlist", "playlist"},
      {"PLAYLIST.DAT", "PLAYLIST.DAT"},  // another name on this file system
  };
  for (const Case& c : cases) EXPECT_EQ(CardFolderName(c.cardId), c.folder) << c.cardId;
}

// Leaving notSelectable at 0 offers the slot. Label and cardId are copied with strcpy, so they
// must fit the slot's arrays.
CardSlot Slot(const char* label, const char* cardId, std::uint8_t notSelectable = 0) {
  CardSlot slot{};
  std::strcpy(slot.label, label);
  std::strcpy(slot.cardId, cardId);
  slot.notSelectable = notSelectable;
  return slot;
}

// Index 0 is the console: ID "0" with no label. Indices from 1 count only slots that are
// selectable and labelled, so hiding or blanking slot 1 makes index 1 the second card. An index
// past the choices, or -1, falls back to the console.
TEST(Location, IndexToCard) {
  struct Case {
    const char* name;
    CardSlot slots[2];
    int index;
    ImportLocation location;
  } cases[] = {
      {"console", {Slot("Red", "R1"), Slot("Blue", "B2")}, 0, {"0", ""}},
      {"first card", {Slot("Red", "R1"), Slot("Blue", "B2")}, 1, {"R1", "Red"}},
      {"second card", {Slot("Red", "R1"), Slot("Blue", "B2")}, 2, {"B2", "Blue"}},
      {"slot 1 notSelectable", {Slot("Red", "R1", 1), Slot("Blue", "B2")}, 1, {"B2", "Blue"}},
      {"slot 1 without label", {Slot("", "R1"), Slot("Blue", "B2")}, 1, {"B2", "Blue"}},
      {"slot 2 notSelectable", {Slot("Red", "R1"), Slot("Blue", "B2", 1)}, 1, {"R1", "Red"}},
      {"past the choices", {Slot("Red", "R1"), Slot("Blue", "B2")}, 3, {"0", ""}},
      {"none chosen", {Slot("Red", "R1"), Slot("Blue", "B2")}, -1, {"0", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocationForIndex(c.slots, c.index), c.location) << c.name;
  }
}

// The choice texts follow the same counting, so a position in this list is the index
// LocationForIndex takes.
TEST(Location, ChoicesListSelectableSlotsAfterTheConsole) {
  const CardSlot both[2] = {Slot("Red", "R1"), Slot("Blue", "B2")};
  EXPECT_EQ(LocationChoices(both), (std::vector<std::string>{"Console", "Red", "Blue"}));
  const CardSlot firstHidden[2] = {Slot("Red", "R1", 1), Slot("Blue", "B2")};
  EXPECT_EQ(LocationChoices(firstHidden), (std::vector<std::string>{"Console", "Blue"}));
  // A slot without a label is left out even when it has an ID.
  const CardSlot none[2] = {Slot("", "R1"), Slot("", "")};
  EXPECT_EQ(LocationChoices(none), (std::vector<std::string>{"Console"}));
}

// A card deleted from the label list leaves every list of locations, and the index of a choice
// follows: index 1 is then the other card.
TEST(Location, DeletedCardsAreNotOffered) {
  LibraryInfo info;
  info.cardSlots[0] = Slot("Red", "R1");
  info.cardSlots[1] = Slot("Blue", "B2");
  CCardLabels labels;
  EXPECT_EQ(LocationChoices(OfferedCards(info, labels).cardSlots),
            (std::vector<std::string>{"Console", "Red", "Blue"}))
      << "no list loaded: nothing is left out";
  // Merging the library's slots into the loaded list still offers both cards.
  labels.LoadAndMerge(info);
  EXPECT_EQ(LocationChoices(OfferedCards(info, labels).cardSlots),
            (std::vector<std::string>{"Console", "Red", "Blue"}));
  // DeleteLabel returns 1 here for the one label it removed; from then on OfferedCards hides
  // "Red".
  ASSERT_EQ(labels.DeleteLabel("Red"), 1);
  const LibraryInfo offered = OfferedCards(info, labels);
  EXPECT_EQ(LocationChoices(offered.cardSlots), (std::vector<std::string>{"Console", "Blue"}));
  EXPECT_EQ(LocationForIndex(offered.cardSlots, 1), (ImportLocation{"B2", "Blue"}));
}

// The field holds the card ID, a NUL, then the label and its NUL. "R1\0Red\0" is 7 bytes, and
// LocationCardId reads up to the first NUL.
TEST(Location, FieldIsIdNulLabel) {
  SongRecord record{};
  ImportLocation{"R1", "Red"}.WriteField(record);
  EXPECT_EQ(std::string(record.location, 7), std::string("R1\0Red\0", 7));
  EXPECT_EQ(LocationCardId(record), "R1");
}

// Texts of an Mp3Info pointing at literals: the builders only read them.
Mp3Info Info(const char* title, const char* artist, const char* album, std::uint32_t seconds) {
  Mp3Info info;
  info.title = const_cast<char*>(title);
  info.artist = const_cast<char*>(artist);
  info.album = const_cast<char*>(album);
  info.durationSeconds = seconds;
  return info;
}

// A fresh record gets order key 0, the kSongNew flag and sync state 0. A null album reads back as
// empty text, libraryPath stays empty, and only the source path is filled.
TEST(SongRecordBuilder, FillsTheNewSongsFields) {
  const SongRecord record = BuildSongRecord(Info("Title", "Artist", nullptr, 215), {"R1", "Red"},
                                            "/music/My Song.mp3", "My Song.mp3");
  EXPECT_EQ(record.orderKey, 0u);
  EXPECT_EQ(record.changeFlags, kSongNew);
  EXPECT_EQ(record.syncState, 0u);
  EXPECT_EQ(record.durationSeconds, 215u);
  EXPECT_EQ(LocationCardId(record), "R1");
  EXPECT_EQ(LocationLabel(record), "Red");
  EXPECT_EQ(text::AreaText(record.deviceFileName), "My Song.mp3");
  EXPECT_EQ(text::AreaText(record.title), "Title");
  EXPECT_EQ(text::AreaText(record.artist), "Artist");
  EXPECT_EQ(text::AreaText(record.album), "");
  EXPECT_EQ(text::AreaText(record.libraryPath), "");
  EXPECT_EQ(text::AreaText(record.sourcePath), "/music/My Song.mp3");
}

// Only the low 16 bits of the duration are kept. 65536 s wraps to 0, and 72,000 s is 6,464 over
// 65,536, so 6464 is stored.
TEST(SongRecordBuilder, PlayTimeKeepsItsLow16Bits) {
  struct Case {
    std::uint32_t seconds;
    std::uint32_t stored;
  } cases[] = {{0, 0}, {65535, 65535}, {65536, 0}, {72000, 6464}};  // 72,000 s: 20 hours
  for (const Case& c : cases)
    EXPECT_EQ(BuildSongRecord(Info(nullptr, nullptr, nullptr, c.seconds), {}, "/a.mp3", "a.mp3")
                  .durationSeconds,
              c.stored);
}

// A 130-byte title is cut to the 128-byte area with no NUL at its end, so readers must bound it by
// kTagTextSize.
TEST(SongRecordBuilder, LongTagTextFillsItsAreaWithoutTerminator) {
  const std::string title(130, 't');
  const SongRecord record =
      BuildSongRecord(Info(title.c_str(), nullptr, nullptr, 0), {}, "/a.mp3", "a.mp3");
  EXPECT_EQ(std::string(record.title, kTagTextSize), std::string(128, 't'));
  EXPECT_EQ(record.libraryPath[0], '\0');  // the next field is untouched
}

// The text starts with a space and joins artist and title with " - ". An empty or null artist
// gives the title alone, and a null title with an artist gives the artist alone. An empty title,
// or no texts at all, gives the bare base name without the space.
TEST(SongRecordBuilder, TrackTextOfTheNewRow) {
  struct Case {
    const char* name;
    const char* title;
    const char* artist;
    const char* text;
  } cases[] = {
      {"artist and title", "Title", "Artist", " Artist - Title"},
      {"title only", "Title", nullptr, " Title"},
      {"empty artist", "Title", "", " Title"},
      {"artist only", nullptr, "Artist", " Artist"},
      {"title of spaces, trimmed, with an artist", "", "Artist", "base"},
      {"no texts", nullptr, nullptr, "base"},
      {"empty artist, no title", nullptr, "", "base"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NewRowTrackText(Info(c.title, c.artist, nullptr, 0), "base"), c.text) << c.name;
}

}  // namespace

// CancelledBatchText says "file was" only when the total is 1, even with 0 added. DuplicatesText
// gives nothing for no paths and one sentence for a single path. For more, it lists at most the
// given limit of paths and then counts the rest.
TEST(BatchTexts, EndOfABatch) {
  EXPECT_EQ(CancelledBatchText(0, 1), "Adding songs was cancelled: 0 of 1 file was added.");
  EXPECT_EQ(CancelledBatchText(37, 400), "Adding songs was cancelled: 37 of 400 files were added.");
  EXPECT_EQ(DuplicatesText({}, 2), "");
  EXPECT_EQ(DuplicatesText({"/m/a.mp3"}, 2), "/m/a.mp3 already exists in this location.");
  EXPECT_EQ(DuplicatesText({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}, 2),
            "These files already exist in this location and were not added again:\n/m/a.mp3\n"
            "/m/b.mp3\n... and 1 more.");
}

// The wanted size is 110 columns by 28 lines of 7 by 16 pixels, which is 770 by 448. The toolkit's
// size grows to that, but not past 9/10 of a known screen: 800 by 480 gives 720 by 432. It never
// shrinks below the toolkit's own size: on a 640 by 400 screen the cap of 576 by 360 loses to 760
// by 440. A 0 by 0 screen sets no cap.
TEST(AddFileDialogSize, RoomForTheColumnsWithinTheScreen) {
  struct Case {
    const char* what;
    DialogSize natural;
    DialogSize screen;
    DialogSize want;
  };
  // 7 x 16 pixel characters: 770 x 448 for the columns and lines.
  const Case cases[] = {
      {"the toolkit's small size grows", {520, 300}, {1920, 1080}, {770, 448}},
      {"a larger toolkit size stays", {900, 500}, {1920, 1080}, {900, 500}},
      {"a small screen caps it at 9/10", {520, 300}, {800, 480}, {720, 432}},
      {"never below the toolkit's size", {760, 440}, {640, 400}, {760, 440}},
      {"no screen known", {520, 300}, {0, 0}, {770, 448}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AddFileDialogSize(c.natural, 7, 16, c.screen), c.want) << c.what;
}
