#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "store/CPlaylistDB.h"
#include "tests/store/LibraryFixture.h"
#include "tests/view/logic/SongBuilder.h"
#include "view/logic/MusicLibrary.h"

// The music view's library without its window: user switches, the busy state, the host's
// brackets and the song commands, on a real library of "Tester".

namespace {

// Records what the library shows and whether it counted as busy while showing it.
class RecordingView : public IMusicLibraryView {
 public:
  explicit RecordingView(const MusicLibrary*& library) : m_library(library) {}
  void ShowMessage(const std::string& text, const std::string& caption) override {
    shown.push_back(caption + ": " + text);
    busyWhileShown.push_back(m_library->IsBusy());
  }
  bool Ask(const std::string& text, const std::string&) override {
    shown.push_back("? " + text);
    busyWhileShown.push_back(m_library->IsBusy());
    return answer;
  }

  std::vector<std::string> shown;
  std::vector<bool> busyWhileShown;
  bool answer = true;

 private:
  const MusicLibrary*& m_library;
};

class MusicLibraryTest : public LibraryTest {
 protected:
  MusicLibraryTest() : m_view(m_self) {
    m_library.SetView(&m_view);
    m_self = &m_library;
  }

  // The library file holds `songs`; the view loads it with Show on "All".
  void Load(const std::vector<SongRecord>& songs) {
    MakeFolder();
    WriteLibrary(songs);
    ASSERT_EQ(m_library.Load(), kDbOk);
    m_library.ReloadCardLabels();
    m_library.SetShowIndex(0);
    m_library.RebuildRows();
  }

  // The titles of the library file's live songs, in store order.
  std::vector<std::string> TitlesOnDisk() {
    CPlaylistDB db("Tester");
    EXPECT_EQ(OpenLoad(db), kDbOk);
    std::vector<std::string> titles;
    for (int position = 0; position < db.GetCount(); ++position) {
      SongRecord record{};
      db.GetRecord(position, &record);
      titles.emplace_back(record.title);
    }
    return titles;
  }

  CCardLabels m_labels;
  MusicLibrary m_library{m_labels, "Tester"};
  const MusicLibrary* m_self = nullptr;
  RecordingView m_view;
};

std::vector<SongRecord> ThreeSongs() {
  return {SongBuilder().Title("One").Device("one.mp3").Source("/m/one.mp3").Key(3 << 16).State(kPendingCopy),
          SongBuilder().Title("Two").Device("two.mp3").Source("/m/two.mp3").Key(2 << 16).State(kOnHandheld),
          SongBuilder().Title("Three").Device("three.mp3").Source("/m/three.mp3").Key(1 << 16).State(kPendingCopy)};
}

TEST_F(MusicLibraryTest, UserSwitchesAreMadeAtOnceOrWhenTheViewIsNextShown) {
  // Each step: a switch to `name` (shown or not, busy or not), or a showing (empty name).
  struct Step {
    const char* name;
    bool viewCurrent;
    bool busy;
    bool opensNow;  // the caller opens the library of the user now current
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* current;
    const char* pending;
  };
  const Case cases[] = {
      {"a switch while shown and free is made at once",
       {{"Bob", true, false, true}},
       "Bob",
       ""},
      {"hidden switches wait, the last one wins, and the showing makes it",
       {{"Bob", false, false, false}, {"Carol", false, false, false}, {"", false, false, true}},
       "Carol",
       ""},
      {"away and back while hidden: the showing opens nothing and leaves nothing pending",
       {{"Bob", false, false, false}, {"Tester", false, false, false}, {"", false, false, false}},
       "Tester",
       ""},
      {"a switch while shown overtakes one that waited",
       {{"Bob", false, false, false}, {"Carol", true, false, true}, {"", false, false, false}},
       "Carol",
       ""},
      {"a busy view keeps its library: the switch waits through a busy showing",
       {{"Bob", true, true, false}, {"", false, true, false}, {"", false, false, true}},
       "Bob",
       ""},
  };
  for (const Case& c : cases) {
    MusicLibrary library(m_labels, "Tester");
    for (const Step& step : c.steps) {
      std::optional<MusicLibrary::BusyScope> busy;
      if (step.busy) busy.emplace(library);
      const bool opened = *step.name != '\0' ? library.SwitchUser(step.name, step.viewCurrent)
                                             : library.TakePendingUser();
      EXPECT_EQ(opened, step.opensNow) << c.what << " at " << step.name;
    }
    EXPECT_EQ(library.UserName(), c.current) << c.what;
    EXPECT_EQ(library.PendingUser(), c.pending) << c.what;
  }
}

TEST_F(MusicLibraryTest, MessagesAndQuestionsAreShownWhileBusyAndBusyScopesNest) {
  EXPECT_FALSE(m_library.IsBusy());
  {
    const MusicLibrary::BusyScope command(m_library);
    {
      const MusicLibrary::BusyScope nested(m_library);
      EXPECT_TRUE(m_library.IsBusy());
    }
    // A box closed inside a command leaves the command's mark.
    m_library.ShowMessage("inside", "Ziduz");
    EXPECT_TRUE(m_library.IsBusy());
  }
  EXPECT_FALSE(m_library.IsBusy());
  m_view.answer = false;
  EXPECT_FALSE(m_library.Ask("Sure?", "Delete"));
  EXPECT_EQ(m_view.busyWhileShown, (std::vector<bool>{true, true}));
  EXPECT_FALSE(m_library.IsBusy());

  // Without a window there is nobody to answer: nothing is confirmed.
  m_library.SetView(nullptr);
  EXPECT_FALSE(m_library.Ask("Sure?", "Delete"));
}

TEST_F(MusicLibraryTest, RemoveRowsGoesBottomUpAndSavesEachRow) {
  Load(ThreeSongs());
  std::vector<int> removedRows;
  const int result = m_library.RemoveRows({3, 1}, [&](int row) { removedRows.push_back(row); });
  EXPECT_EQ(result, kDbOk);
  EXPECT_EQ(removedRows, (std::vector<int>{3, 1}));
  // "One" was never on the handheld: gone. "Two" stays; "Three" went first.
  EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"Two"}));
  EXPECT_EQ(m_library.VisibleCount(), 1);
  EXPECT_TRUE(m_library.HasPendingChanges());
}

TEST_F(MusicLibraryTest, ChangeLocationTellsEachRowWhatHappened) {
  Load({SongBuilder().Title("A").Device("a.mp3").Source("/m/a.mp3").Key(3 << 16).State(kPendingCopy),
        SongBuilder().Title("B").Device("b.mp3").Source("/m/b.mp3").Key(2 << 16).State(kOnHandheld),
        SongBuilder().Title("C").Device("c.mp3").Source("/m/a.mp3").Key(1 << 16).State(kPendingCopy).At("C1",
                                                                                       "Red")});
  std::string cardId;
  std::string label;
  std::string cellText;
  ASSERT_TRUE(m_library.LocationTarget(1, cardId, label, cellText));
  EXPECT_EQ(cardId, "0");
  EXPECT_EQ(cellText, "Console");
  // A location code past the label list names no card.
  EXPECT_FALSE(m_library.LocationTarget(2 + m_labels.GetLabelCount(), cardId, label, cellText));

  LocationChange change(m_library.Songs(), "0", "");
  struct Row {
    int row;
    MoveStatus status;
  };
  // Row 3's source is already on the console as row 1: said once, and skipped.
  const Row rows[] = {{3, MoveStatus::kDuplicate},
                      {2, MoveStatus::kOnHandheld},
                      {1, MoveStatus::kAlreadyThere},
                      {9, MoveStatus::kNoSuchSong}};
  for (const Row& r : rows)
    EXPECT_EQ(m_library.ChangeLocationOfRow(change, r.row), r.status) << r.row;
  ASSERT_EQ(m_view.shown.size(), 1u);
  EXPECT_NE(m_view.shown[0].find("/m/a.mp3"), std::string::npos);
}

TEST_F(MusicLibraryTest, MoveSongReordersAndSaves) {
  Load(ThreeSongs());
  EXPECT_EQ(m_library.MoveSong(2, 0), kDbOk);
  EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"Three", "One", "Two"}));
}

TEST_F(MusicLibraryTest, TheHostsBracketsKeepTheFocusedSongWhenItIsStillThere) {
  struct Case {
    const char* what;
    std::vector<SongRecord> afterHost;  // what the host's work left in the file
    int expectedRow;
  };
  const std::vector<SongRecord> same = ThreeSongs();
  std::vector<SongRecord> renamed = ThreeSongs();
  text::CopyToArea(renamed[1].title, "Another");
  const Case cases[] = {{"the same song on the same row", same, 2},
                        {"another song on that row", renamed, 1},
                        {"fewer rows than the remembered one", {same[0]}, 1}};
  for (const Case& c : cases) {
    Load(ThreeSongs());
    m_library.Release(2);
    EXPECT_FALSE(m_library.HasStore()) << c.what;
    EXPECT_FALSE(m_library.HoldsMark()) << c.what;
    EXPECT_EQ(m_library.Releases() > 0, true);
    WriteLibrary(c.afterHost);
    m_library.Load();
    m_library.ReloadCardLabels();
    m_library.RebuildRows();
    EXPECT_EQ(m_library.RowToReselect(), c.expectedRow) << c.what;
  }
}

TEST_F(MusicLibraryTest, ALibraryThatDidNotLoadIsNeverWritten) {
  MakeFolder();
  // A file a newer program wrote: refused on load, and left as it is.
  PlaylistHeader header = Header(0);
  header.formatVersion = kFormatVersion + 1;
  WriteBytes(LibraryFile(), FileBytes(header, {}));
  const std::vector<std::byte> before = ReadBytes(LibraryFile());
  EXPECT_EQ(m_library.Load(), kDbErrNewerFile);
  EXPECT_FALSE(m_library.IsLoaded());
  EXPECT_FALSE(m_library.MayWrite());
  EXPECT_EQ(m_library.Save(), kDbErrNotLoaded);
  m_library.Drop(true);
  EXPECT_EQ(ReadBytes(LibraryFile()), before);
  EXPECT_NE(m_library.LoadFailureText(kDbErrNewerFile).find("Tester"), std::string::npos);
}

}  // namespace
