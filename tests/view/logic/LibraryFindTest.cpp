#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "store/LibraryInfo.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/view/logic/SongBuilder.h"
#include "view/logic/LibraryFind.h"

namespace {

// A live song: it has a handheld file name.
SongBuilder Song(std::string_view device = "MP3-x.mp3") {
  return SongBuilder().Device(device);
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The card list of a library whose last sync reported two cards, one of them without a label.
class LibraryFindTest : public ::testing::Test {
 protected:
  LibraryFindTest() {
    LibraryInfo info;
    info.libraryFolder = m_home.Path() + "/";
    std::strcpy(info.cardSlots[0].label, "Red Card");
    std::strcpy(info.cardSlots[0].cardId, "RED-1");
    std::strcpy(info.cardSlots[1].cardId, "NOLABEL-2");
    m_labels.LoadAndMerge(info);
  }

  // The positions of every match, in the order Find next answers them, up to the first "nothing".
  std::vector<int> Walk(const std::vector<SongRecord>& records) {
    std::vector<int> found;
    while (const auto answer = m_find.Next(records, m_labels)) {
      found.push_back(answer->position);
      if (found.size() > records.size()) break;  // a cursor that never ends
    }
    return found;
  }

  // The position of the next match, or -1 for "nothing".
  int NextPosition(const std::vector<SongRecord>& records) {
    const auto answer = m_find.Next(records, m_labels);
    return answer ? answer->position : -1;
  }

  TempDesktopHome m_home;
  CCardLabels m_labels;
  LibraryFind m_find;
};

TEST_F(LibraryFindTest, FindNextAnswersNothingAfterTheLastRecordAndStartsOver) {
  const std::vector<SongRecord> records{Song().Title("Blue Moon"), Song().Title("Red Sky"),
                                        Song().Title("Blue Train")};
  m_find.Begin("blue", false);
  EXPECT_EQ(Walk(records), (std::vector<int>{0, 2}));
  EXPECT_EQ(m_find.Position(), -1);
  // The next call starts at the first record again.
  EXPECT_EQ(Walk(records), (std::vector<int>{0, 2}));

  // A match on the last record: the call after it answers nothing, the one after that the first.
  m_find.Begin("train", false);
  EXPECT_EQ(NextPosition(records), 2);
  EXPECT_EQ(m_find.Position(), 2);
  EXPECT_EQ(NextPosition(records), -1);
  EXPECT_EQ(m_find.Position(), -1);
  EXPECT_EQ(NextPosition(records), 2);

  // Begin forgets the last match.
  m_find.Begin("blue", false);
  EXPECT_EQ(NextPosition(records), 0);
  m_find.Begin("blue", false);
  EXPECT_EQ(NextPosition(records), 0);
}

TEST_F(LibraryFindTest, NothingToFind) {
  m_find.Begin("x", false);
  EXPECT_FALSE(m_find.Next({}, m_labels));
  const std::vector<SongRecord> records{Song("a.mp3").Title("Song")};
  m_find.Begin("zzz", true);
  EXPECT_FALSE(m_find.Next(records, m_labels));
  EXPECT_EQ(m_find.Position(), -1);
}

TEST_F(LibraryFindTest, HiddenRecordsAreNeitherFoundNorCounted) {
  const std::vector<SongRecord> records{
      SongBuilder().Title("Hit (no handheld name)"),
      Song().Title("Hit (deleted)").Flags(kSongDeleted),
      Song().Title("Miss"),
      Song().Title("Hit"),
  };
  m_find.Begin("hit", false);
  // The found song is the second live one: its position is what the view selects.
  EXPECT_EQ(Walk(records), (std::vector<int>{1}));
}

// A song whose copy in the library folder is at `path`.
SongRecord WithLibraryCopy(const SongRecord& song, const char* path) {
  SongRecord out = song;
  std::strcpy(out.libraryPath, path);
  return out;
}

struct MatchCase {
  const char* what;
  const char* search;
  bool matchCase;
  SongRecord song;
  bool found;
};

TEST_F(LibraryFindTest, MatchRules) {
  const MatchCase cases[] = {
      // Case.
      {"upper-case search, lower-case title", "LOVE", false, Song().Title("my love song"), true},
      {"the same with match case", "LOVE", true, Song().Title("my love song"), false},
      {"lower-case search, upper-case title", "love", false, Song().Title("MY LOVE"), true},
      {"match case, same case", "Love", true, Song().Title("My Love"), true},
      // Bytes of UTF-8 sequences are compared as they are: only ASCII letters are folded.
      {"E acute (C3 89) does not find e acute (C3 A9)", "\xC3\x89t\xC3\xA9", false,
       Song().Title("\xC3\xA9t\xC3\xA9"), false},
      {"the same bytes find each other", "\xC3\x89T\xC3\xA9", false,
       Song().Title("\xC3\x89t\xC3\xA9"), true},
      {"ASCII folded around UTF-8", "CAF\xC3\xA9", false, Song().Title("Caf\xC3\xA9 Noir"), true},
      // Every searched text.
      {"artist", "beat", false, Song().Artist("The Beatles"), true},
      {"album", "abbey", false, Song().Album("Abbey Road"), true},
      {"title", "yesterday", false, Song().Title("Yesterday"), true},
      {"file name of the source path", "tune", false, Song().Source("/home/u/Music/Tune.mp3"),
       true},
      {"file name of the handheld name without a source path", "tune", false,
       Song("Music/MP3-Tune.mp3"), true},
      {"the handheld name is not searched beside a source path", "other", false,
       Song("MP3-Other.mp3").Source("/m/Tune.mp3"), false},
      {"the last 4 characters of the file name are not searched", "mp3", false,
       Song("MP3.mp3").Source("/m/Tune.mp3"), false},
      {"nor the folders of the source path", "music", false, Song().Source("/Music/Tune.mp3"),
       false},
      {"nor the library copy", "copy", false,
       WithLibraryCopy(Song().Source("/m/a.mp3"), "/lib/copy.mp3"), false},
      {"nor the location", "red", false, Song().At("RED-1", "Red Card"), false},
      // A file name shorter than its cut gives an empty name, not bytes before it.
      {"a 3-byte file name", "ab", false, Song().Source("/m/abc"), false},
      {"a 4-byte file name", "a", false, Song().Source("/m/abcd"), false},
      {"a 5-byte file name keeps its first byte", "a", false, Song().Source("/m/abcde"), true},
      {"an empty search finds any song", "", false, Song(), true},
  };
  for (const MatchCase& c : cases) {
    m_find.Begin(c.search, c.matchCase);
    EXPECT_EQ(m_find.Next(std::vector<SongRecord>{c.song}, m_labels).has_value(), c.found)
        << c.what;
  }
}

TEST(FindFileNameTest, NamesOfShortAndCutFiles) {
  const std::pair<SongBuilder, const char*> cases[] = {
      {Song().Source("/m/Song.mp3"), "Song"},
      {Song().Source("Song.mp3"), "Song"},
      {Song().Source("/m/abc"), ""},
      {Song().Source("/m/"), ""},
      {Song().Source("/m/abcd"), ""},
      {Song("a/b/MP3-Tune.mp3"), "MP3-Tune"},
      {Song("ab"), ""},
      // "\xC3\xA9" is e acute: cutting 4 bytes off "xe.mp" would end inside it.
      {Song().Source("/m/x\xC3\xA9.mp"), "x"},
  };
  for (const auto& [song, name] : cases) EXPECT_EQ(FindFileName(song), name) << name;
}

struct AnswerCase {
  const char* what;
  SongBuilder song;
  const char* name;
  const char* location;
};

TEST_F(LibraryFindTest, AnswerTexts) {
  const AnswerCase cases[] = {
      {"title", Song().Title("T").Album("B").Artist("A").Source("/m/F.mp3"), "T", "Console"},
      {"album without a title", Song().Album("B").Artist("A").Source("/m/F.mp3"), "B", "Console"},
      {"file name without title and album", Song().Artist("A").Source("/m/F.mp3"), "F", "Console"},
      {"handheld file name without a source path", Song("x/MP3-F.mp3").Artist("A"), "MP3-F",
       "Console"},
      {"a file name too short to cut", Song("ab").Artist("A"), "", "Console"},
      {"console with a label left in the record", Song().Title("T").At("0", "Old"), "T", "Console"},
      {"card of the list", Song().Title("T").At("RED-1", "Stale"), "T", "Red Card"},
      {"card ID in other case", Song().Title("T").At("red-1", ""), "T", "Red Card"},
      {"card whose label is empty", Song().Title("T").At("NOLABEL-2", "Old"), "T", ""},
      {"card the list does not know", Song().Title("T").At("GONE-3", "Gone"), "T", ""},
  };
  for (const AnswerCase& c : cases) {
    m_find.Begin("", false);
    const auto answer = m_find.Next(std::vector<SongRecord>{c.song}, m_labels);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->name, c.name) << c.what;
    EXPECT_EQ(answer->location, c.location) << c.what;
    EXPECT_EQ(answer->position, 0) << c.what;
  }
}

TEST(CutFindAnswerTest, CutsAfterThe99thCharacter) {
  const std::string euro = "\xE2\x82\xAC";  // one character, three bytes
  const std::pair<std::string, std::string> cases[] = {
      {std::string(99, 'a'), std::string(99, 'a')},
      {std::string(100, 'a'), std::string(99, 'a')},
      {std::string(128, 'a'), std::string(99, 'a')},
      {std::string(98, 'a') + euro + "bb", std::string(98, 'a') + euro},
      {std::string(99, 'a') + euro, std::string(99, 'a')},
      {Repeat(euro, 99), Repeat(euro, 99)},
      {Repeat(euro, 100), Repeat(euro, 99)},
      {"", ""},
  };
  for (const auto& [text, cut] : cases) EXPECT_EQ(CutFindAnswer(text), cut) << text.size();
}

TEST_F(LibraryFindTest, LongAnswersAreCutAtAWholeCharacter) {
  // A 128-byte title without a terminator: 97 letters, a euro sign and 28 more letters.
  SongRecord record = Song().Get();
  const std::string title = std::string(97, 't') + "\xE2\x82\xAC" + std::string(28, 'u');
  std::memcpy(record.title, title.data(), sizeof record.title);
  m_find.Begin("uuu", false);
  const auto answer = m_find.Next(std::vector<SongRecord>{record}, m_labels);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->name, std::string(97, 't') + "\xE2\x82\xAC" + "u");
}

}  // namespace
