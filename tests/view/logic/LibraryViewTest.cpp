/*
 * Tests the row map, which turns the view's visible rows into store positions for each show
 * selection, and the pending-changes check, against a library file that the fixture writes to
 * disk. Load writes the records, opens them as the store of "Tester" and merges a label list of
 * two cards. Rows builds a fresh map for one selection and reads back the position of every
 * visible row. The expectations show the selection numbering: 0 is every song, 1 the console, 2
 * and up the cards in label-list order, and anything else gives no rows.
 */
#include <gtest/gtest.h>

#include "cards/CCardLabels.h"
#include "tests/store/LibraryFixture.h"
#include "tests/view/logic/SongBuilder.h"
#include "view/logic/PendingChanges.h"
#include "view/logic/RowMap.h"

namespace {

// The row map and the pending-changes test over a real library of "Tester".
class LibraryViewTest : public LibraryTest {
 protected:
  // Loads `songs` (store order follows the keys given) and a label list of two cards.
  void Load(const std::vector<SongRecord>& songs) {
    WriteLibrary(songs);
    m_db = std::make_unique<CPlaylistDB>("Tester");
    ASSERT_EQ(OpenLoad(*m_db), 0);
    LibraryInfo info;  // no folder: the list is made of the two header cards alone
    // Both slots get a card ID and a label, so both become labels; the assert below relies on
    // this, and it is what makes selection 3 the last card and selection 4 a card that does not
    // exist.
    text::CopyToArea(info.cardSlots[0].cardId, "RED1");
    text::CopyToArea(info.cardSlots[0].label, "Red");
    text::CopyToArea(info.cardSlots[1].cardId, "BLUE2");
    text::CopyToArea(info.cardSlots[1].label, "Blue");
    m_labels.LoadAndMerge(info);
    ASSERT_EQ(m_labels.GetLabelCount(), 2);
  }

  // A new map is built on every call, so nothing carries over from one selection to the next; the
  // vector holds the store position of rows 0 to GetVisibleCount() - 1.
  std::vector<int> Rows(int showSelection) {
    RowMap map;
    map.Rebuild(*m_db, showSelection, m_labels);
    EXPECT_TRUE(map.Exists());
    std::vector<int> rows;
    for (int i = 0; i < map.GetVisibleCount(); ++i) rows.push_back(map.RowToPosition(i));
    return rows;
  }

  // Held by pointer so that each Load replaces the store; the pending-changes test calls Load once
  // per case.
  std::unique_ptr<CPlaylistDB> m_db;
  CCardLabels m_labels;
};

TEST_F(LibraryViewTest, RowMapsForEveryShowSelection) {
  // Store order is by key, highest first; the hidden song takes no position.
  SongRecord hidden =
      SongBuilder().Device("gone.mp3").At("RED1", "Red").Key(450).Flags(kSongDeleted);
  // With the hidden song dropped, the keys 500, 400, 300 and 200 give a = 0, b = 1, c = 2, d = 3.
  // The console rows are a and c (card ID "0", whatever the label), and the Red rows are b and d.
  Load({SongBuilder().Device("a.mp3").At("0", "").Key(500), hidden,
        SongBuilder().Device("b.mp3").At("red1", "Red").Key(400),  // IDs match in any case
        SongBuilder().Device("c.mp3").At("0", "x").Key(300),
        SongBuilder().Device("d.mp3").At("RED1", "Red").Key(200)});
  // Five records were written, but the deleted one takes no position, so the count is 4.
  ASSERT_EQ(m_db->GetCount(), 4);
  EXPECT_EQ(Rows(0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Rows(1), (std::vector<int>{0, 2}));
  EXPECT_EQ(Rows(2), (std::vector<int>{1, 3}));
  EXPECT_EQ(Rows(3), (std::vector<int>{}));   // a card without songs
  EXPECT_EQ(Rows(4), (std::vector<int>{}));   // no such card
  EXPECT_EQ(Rows(-1), (std::vector<int>{}));  // nothing selected
}

TEST_F(LibraryViewTest, ThreeSongsMapRowsOneToThreeOnPositionsZeroToTwo) {
  Load({SongBuilder().Device("a.mp3").Key(30), SongBuilder().Device("b.mp3").Key(20),
        SongBuilder().Device("c.mp3").Key(10)});
  RowMap map;
  EXPECT_FALSE(map.Exists());
  EXPECT_EQ(map.RowToPosition(0), -1);
  map.Rebuild(*m_db, 0, m_labels);
  EXPECT_EQ(map.GetVisibleCount(), 3);
  const std::pair<int, int> cases[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 2}, {3, -1}, {1000, -1}};
  for (const auto& [index, position] : cases)
    EXPECT_EQ(map.RowToPosition(index), position) << index;
  map.Free();
  EXPECT_FALSE(map.Exists());
  EXPECT_EQ(map.GetVisibleCount(), 0);
  EXPECT_EQ(map.RowToPosition(0), -1);
}

TEST_F(LibraryViewTest, ConsoleWithoutConsoleSongsHasNoRows) {
  Load({SongBuilder().Device("a.mp3").At("BLUE2", "Blue").Key(30)});
  EXPECT_EQ(Rows(1), (std::vector<int>{}));
  EXPECT_EQ(Rows(3), (std::vector<int>{0}));
}

// Reset(n) maps each row i to position i; a negative count still leaves a map in place, just with
// zero rows.
TEST_F(LibraryViewTest, ResetCoversACountAndNothingBelowZero) {
  RowMap map;
  map.Reset(2);
  EXPECT_EQ(map.GetVisibleCount(), 2);
  EXPECT_EQ(map.RowToPosition(1), 1);
  map.Reset(-1);  // a store that is not loaded counts -1
  EXPECT_TRUE(map.Exists());
  EXPECT_EQ(map.GetVisibleCount(), 0);
}

// The second argument says the view has removed songs, which counts as pending even when the
// library is empty. Any live song whose sync state is not kOnHandheld is pending, and so is a song
// flagged only as moved. A moved song that is also new is not pending, and a deleted song is
// ignored.
TEST_F(LibraryViewTest, PendingChanges) {
  struct Case {
    const char* what;
    std::vector<SongRecord> songs;
    bool changed;
    bool pending;
  };
  const SongRecord onHandheld = SongBuilder().Device("a.mp3").State(kOnHandheld).Key(10);
  const Case cases[] = {
      {"empty library", {}, false, false},
      {"empty library after the view removed songs", {}, true, true},
      {"all on the handheld", {onHandheld}, false, false},
      {"all on the handheld, songs removed", {onHandheld}, true, true},
      {"a song waiting to be copied",
       {onHandheld, SongBuilder().Device("b.mp3").State(kPendingCopy).Key(5)},
       false,
       true},
      {"a state the sync component set",
       {onHandheld, SongBuilder().Device("b.mp3").State(4).Key(5)},
       false,
       true},
      {"a song only moved",
       {onHandheld, SongBuilder().Device("b.mp3").State(kOnHandheld).Flags(kSongMoved).Key(5)},
       false,
       true},
      {"moved and new is not 'only moved'",
       {onHandheld,
        SongBuilder().Device("b.mp3").State(kOnHandheld).Flags(kSongMoved | kSongNew).Key(5)},
       false,
       false},
      {"a hidden song does not count",
       {onHandheld, SongBuilder().Device("b.mp3").State(kPendingCopy).Flags(kSongDeleted).Key(5)},
       false,
       false},
  };
  for (const Case& c : cases) {
    Load(c.songs);
    EXPECT_EQ(HasPendingChanges(*m_db, c.changed), c.pending) << c.what;
  }
}

}  // namespace
