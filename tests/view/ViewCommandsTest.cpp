// Removing, moving and reordering songs from the music view, with clicks, menus and drops.
#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "tests/view/CommandsTestSupport.h"
#include "view/ViewComboBox.h"

namespace {

// Five songs waiting for the next sync, on the console; each with its own source file.
std::vector<SongRecord> FivePending() {
  // The grid lists these songs in the order given, One in row 1 down to Five in row 5. Tests below
  // refer to songs by those row numbers, so changing this order changes every expected list.
  return {SourcedSong(50, "One", "/music/one.mp3"), SourcedSong(40, "Two", "/music/two.mp3"),
          SourcedSong(30, "Three", "/music/three.mp3"), SourcedSong(20, "Four", "/music/four.mp3"),
          SourcedSong(10, "Five", "/music/five.mp3")};
}

// Expected when the view's save is refused because another CPlaylistDB holds the library. The
// change is still kept in memory.
constexpr char kSaveFailed[] =
    "Ziduz: Your change could not be saved yet, because the library is in use by another "
    "program.\n\nIt is kept, and saved with your next change.";

}  // namespace

// Each test builds its own ViewHome, library and FakeHost, so tests share only the host colour
// table, which init resets.
class ViewCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function, so a colour table set by one test cannot leak into the next.
  void init() { ResetHostColors(); }

  void RemovingTheLastVisibleSongEmptiesTheView() {
    ViewHome home;
    home.WriteLibrary({Song(10, "Ann", "One")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 1);
    QTest::mouseClick(&view->RemoveButton(), Qt::LeftButton);
    QCOMPARE(host.messages, (std::vector<std::string>{"Delete: Remove the 1 selected files?"}));
    // A row count of 1 means only the header row is left.
    QCOMPARE(view->Grid().GetRowCount(), 1);
    QCOMPARE(view->SongNameLabel().text(), QString());
    QVERIFY(view->DetailsText().empty());
    QVERIFY(!view->RemoveButton().isEnabled());
    // Zero means the host's Delete and Select All commands are off once there is nothing left to
    // select.
    QCOMPARE(host.deleteEnabled, 0);
    QCOMPARE(host.selectAllEnabled, 0);
    // A song on the handheld stays in the file, marked to be deleted there at the next sync.
    QVERIFY(LibraryOnDisk().empty());
    QCOMPARE(host.panes[0], std::string("HotSync to Update"));
  }

  // Ctrl+click adds row 3 to row 2 without dropping it. After the removal, row 2 holds Four, the
  // song that followed the removed block.
  void RemovingRowsTwoAndThreeSelectsTheFormerRowFour() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 2);
    ClickRow(*view, 3, Qt::ControlModifier);
    QCOMPARE(SelectedRows(view->Grid()), (QList<int>{2, 3}));
    QTest::mouseClick(&view->RemoveButton(), Qt::LeftButton);
    QCOMPARE(host.messages, (std::vector<std::string>{"Delete: Remove the 2 selected files?"}));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" One", " Four", " Five"}));
    QCOMPARE(view->Grid().GetFocusCell().row, 2);
    QCOMPARE(SelectedRows(view->Grid()), QList<int>{2});
    QCOMPARE(view->SongNameLabel().text(), QString("Four"));
    QVERIFY(view->RemoveButton().isEnabled());
    QCOMPARE(Titles(LibraryOnDisk()), (QStringList{"One", "Four", "Five"}));
    // The second pane reads focused row "of" song count: focus on row 2 of the 3 songs left.
    QCOMPARE(host.panes[1], std::string("2 of 3"));
  }

  // A selection that takes in the header row counts one row too many: removing stops at row 1
  // and the header stays.
  void RemovingNeverReachesTheHeaderRow() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // The range covers the header row 0 and rows 1 and 2, so the count is 3. Only rows 1 and 2 are
    // songs, so One and Two go and Three becomes row 1.
    view->Grid().SelectRange(0, 0, 2, 2, false);
    QCOMPARE(view->SelectedRowCount(), 3);
    QTest::mouseClick(&view->RemoveButton(), Qt::LeftButton);
    QCOMPARE(view->Grid().GetCellText(0, 1), std::string("Track"));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Three", " Four", " Five"}));
    QCOMPARE(Titles(LibraryOnDisk()), (QStringList{"Three", "Four", "Five"}));
    QCOMPARE(view->Grid().GetFocusCell().row, 1);
  }

  // With kCancel as the host's answer, the confirmation returns Cancel. The Delete chosen from the
  // menu then leaves the rows, the focus and the file's bytes as they were.
  void CancelInTheConfirmationChangesNothing() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    const auto before = ViewHome::ReadBytes(home.LibraryFile());
    FakeHost host;
    host.answer = MessageAnswer::kCancel;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 2);
    // The path names the menu item to pick, here Delete at the top level.
    const MenuSeen menu = RightClick(*view, CellPoint(*view, 2, 1), {"Delete"});
    QVERIFY(menu.shown);
    QCOMPARE(host.messages, (std::vector<std::string>{"Delete: Remove the 1 selected files?"}));
    QCOMPARE(TrackTexts(view->Grid()).size(), 5);
    QCOMPARE(view->Grid().GetFocusCell().row, 2);
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
    // The guard is back to 1 once the confirmation box has closed.
    QCOMPARE(view->MessageBoxGuard(), 1);
  }

  // The menu offered for a selection: what may move gets the card list, what is on the handheld
  // only "Delete".
  void ContextMenuFollowsTheSelection_data() {
    // The first column is the sync state given to both songs; the second is the menu text the test
    // expects for it.
    QTest::addColumn<std::uint32_t>("state");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("waiting for the sync")
        << std::uint32_t{kPendingCopy}
        << QStringList{"Delete", "-", "Change Location: Console|Red card|R&B card"};
    QTest::newRow("on the handheld")
        << std::uint32_t{kOnHandheld} << QStringList{"Delete", "-", "Change Location (grey)"};
  }
  void ContextMenuFollowsTheSelection() {
    QFETCH(std::uint32_t, state);
    QFETCH(QStringList, items);
    ViewHome home;
    // Two labels give the Location submenu two cards after Console: Red card for C1 and R&B card
    // for C2.
    home.WriteLabels({{"Red card", "C1"}, {"R&B card", "C2"}});
    home.WriteLibrary(
        {Song(20, "Ann", "One", "0", "", state), Song(10, "Bo", "Two", "0", "", state)});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 1);
    // Shift+click extends the selection from row 1 to row 2, so the menu is built for both songs.
    ClickRow(*view, 2, Qt::ShiftModifier);
    const MenuSeen menu = RightClick(*view, CellPoint(*view, 2, 1));
    QVERIFY(menu.shown);
    // A card label's "&" is shown as it is: Qt writes it doubled.
    items.replaceInStrings("R&B", "R&&B");
    QCOMPARE(menu.items, items);
  }

  void RightClickOnTheHeaderShowsNoMenu() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // Row 0 is the header. The right-click on row 1 shows that a menu can appear, so the missing
    // header menu is not just a failed click.
    QVERIFY(!RightClick(*view, CellPoint(*view, 0, 1)).shown);
    QVERIFY(RightClick(*view, CellPoint(*view, 1, 1)).shown);
  }

  void MovingASongToItsOwnLocationChangesNothing() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary(FivePending());
    const auto before = ViewHome::ReadBytes(home.LibraryFile());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // Song One is already on the console. The file's bytes match the snapshot, so nothing was
    // written and no message was shown.
    QVERIFY(RightClick(*view, CellPoint(*view, 1, 1), {"Change Location", "Console"}).shown);
    QVERIFY(host.messages.empty());
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
    QCOMPARE(view->Grid().GetCellText(1, 2), std::string("Console"));
  }

  // Source paths are paths: one that differs only in case is another file and moves; the same
  // file on the same card (its ID in another case) is a duplicate, named in the message.
  void MovingComparesSourcePathsExactlyAndCardIdsWithoutCase() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    // One (console) and Two (card C1) have paths that differ only in case, so moving One to C1 is
    // allowed. Both Threes share one path, one on the console and one on "c1"; moving the console
    // copy to C1 is a duplicate because card IDs match without case.
    home.WriteLibrary({SourcedSong(40, "One", "/music/My Song.mp3"),
                       SourcedSong(30, "Two", "/MUSIC/my song.mp3", "C1", "Red card"),
                       SourcedSong(20, "Three", "/music/three.mp3"),
                       SourcedSong(10, "Three", "/music/three.mp3", "c1", "Red card")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    RightClick(*view, CellPoint(*view, 1, 1), {"Change Location", "Red card"});
    QVERIFY(host.messages.empty());
    QCOMPARE(view->Grid().GetCellText(1, 2), std::string("Red card"));

    // Taken after the first move has been saved; the refused move must not change these bytes.
    const auto before = ViewHome::ReadBytes(home.LibraryFile());
    ClickRow(*view, 3);
    RightClick(*view, CellPoint(*view, 3, 1), {"Change Location", "Red card"});
    QCOMPARE(
        host.messages,
        (std::vector<std::string>{"Add: /music/three.mp3 already exists in this location."}));
    QCOMPARE(view->Grid().GetCellText(3, 2), std::string("Console"));
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
  }

  // The Location cell's list: a choice that is refused leaves the cell naming where the song is.
  void ListChoiceRefusedAsDuplicateKeepsTheCell() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary({SourcedSong(20, "One", "/music/one.mp3"),
                       SourcedSong(10, "One", "/music/one.mp3", "C1", "Red card")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 1);
    // A click on column 2 of the selected row opens an in-place list. Item 0 is Console, item 1 is
    // Red card.
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, CellPoint(*view, 1, 2));
    auto* list = qobject_cast<QListWidget*>(view->Grid().InPlaceEditor());
    QVERIFY(list != nullptr);
    QCOMPARE(list->item(1)->text(), QString("Red card"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(host.messages,
             (std::vector<std::string>{"Add: /music/one.mp3 already exists in this location."}));
    QCOMPARE(view->Grid().GetCellText(1, 2), std::string("Console"));
    // The first song in the file still has card ID "0", the console's.
    QCOMPARE(LocationCardId(LibraryOnDisk()[0]), std::string_view("0"));
  }

  // With Show on a card, a song moved to the console leaves the list; the file says where it went.
  void SongMovedToTheConsoleLeavesTheCardsView() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary({SourcedSong(20, "One", "/music/one.mp3", "C1", "Red card"),
                       SourcedSong(10, "Two", "/music/two.mp3", "C1", "Red card")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ViewComboBox& show = view->ShowCombo();
    show.setFocus();
    // From All, the first Down reaches Console and the second reaches Red card, the only card
    // label.
    QTest::keyClick(&show, Qt::Key_Down);
    QTest::keyClick(&show, Qt::Key_Down);
    QCOMPARE(show.currentText(), QString("Red card"));
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);

    RightClick(*view, CellPoint(*view, 1, 1), {"Change Location", "Console"});
    // Under a card's Show item, only that card's songs are rows, so the moved song drops out of
    // the grid.
    QCOMPARE(TrackTexts(view->Grid()), QStringList{" Two"});
    QVERIFY(host.messages.empty());
    const std::vector<SongRecord> disk = LibraryOnDisk();
    QCOMPARE(disk.size(), std::size_t{2});
    // The moved song keeps its place in the file. It is now on the console and waiting to be
    // copied again, with a device file name of One.mp3.
    QCOMPARE(LocationCardId(disk[0]), std::string_view("0"));
    QCOMPARE(disk[0].syncState, std::uint32_t{kPendingCopy});
    QCOMPARE(text::AreaText(disk[0].deviceFileName), std::string_view("One.mp3"));
    QCOMPARE(LocationCardId(disk[1]), std::string_view("C1"));
  }

  void RowsFourAndFiveDroppedOnTheUpperHalfOfRowTwo() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 4);
    ClickRow(*view, 5, Qt::ShiftModifier);
    // False picks the upper half of row 2, so Four and Five go in before Two, keeping their order.
    // The focus and selection land on the first moved row.
    DropSelectedRowsOn(*view, 2, false);
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" One", " Four", " Five", " Two", " Three"}));
    QCOMPARE(view->Grid().GetFocusCell().row, 2);
    QCOMPARE(SelectedRows(view->Grid()), QList<int>{2});
    QCOMPARE(view->SongNameLabel().text(), QString("Four"));
    QCOMPARE(Titles(LibraryOnDisk()), (QStringList{"One", "Four", "Five", "Two", "Three"}));
    QVERIFY(host.messages.empty());
  }

  void RowsDroppedOnTheLowerHalfOfTheLastRowGoLast() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ClickRow(*view, 1);
    ClickRow(*view, 3, Qt::ControlModifier);
    // True picks the lower half of row 5, so One and Three go after Five, keeping their order.
    // Focus is on row 4, where One now sits.
    DropSelectedRowsOn(*view, 5, true);
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Two", " Four", " Five", " One", " Three"}));
    QCOMPARE(view->Grid().GetFocusCell().row, 4);
    QCOMPARE(Titles(LibraryOnDisk()), (QStringList{"Two", "Four", "Five", "One", "Three"}));
  }

  void EnterAndCloseRequestsLeaveTheViewOpen() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // Return and Enter are both sent, to check that neither key closes the view.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Enter);
    // close() returns false because the view refuses the close event; it stays visible with all
    // five rows.
    QVERIFY(!view->close());
    QVERIFY(view->isVisible());
    QCOMPARE(TrackTexts(view->Grid()).size(), 5);
  }

  void SelectAllSelectsEveryRowAndEnablesDelete() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->SelectAllRows();
    QCOMPARE(view->SelectedRowCount(), 5);
    // With every row selected, the host's Delete and Select All commands are both on (1).
    QCOMPARE(host.deleteEnabled, 1);
    QCOMPARE(host.selectAllEnabled, 1);
  }

  // A second writer holds the library: the change stays on screen and in memory, one message
  // says why, and the next command writes both changes.
  void ASaveThatFailsIsReportedOnceAndRetried() {
    ViewHome home;
    home.WriteLibrary(FivePending());
    const auto before = ViewHome::ReadBytes(home.LibraryFile());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // A second CPlaylistDB open under the same user holds the library, so the view's next save is
    // refused. Open must succeed, or nothing blocks the save.
    CPlaylistDB other("Tester");
    QCOMPARE(other.Open(), kDbOk);

    ClickRow(*view, 1);
    ClickRow(*view, 2, Qt::ControlModifier);
    QTest::mouseClick(&view->RemoveButton(), Qt::LeftButton);
    // The failed save adds exactly one message, after the confirmation.
    QCOMPARE(host.messages,
             (std::vector<std::string>{"Delete: Remove the 2 selected files?", kSaveFailed}));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Three", " Four", " Five"}));
    // The store stays dirty: the removal exists in memory and on screen, while the file still has
    // the snapshot's bytes.
    QVERIFY(view->Store()->IsDirty());
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
    // Closing the other handle lets the view's next save through.
    other.Close();

    host.messages.clear();
    ClickRow(*view, 3);
    // Row 3 is Five, dropped on the upper half of row 1: memory goes from Three, Four, Five to
    // Five, Three, Four. That save writes the earlier removal and this move together and clears
    // the dirty flag.
    DropSelectedRowsOn(*view, 1, false);
    QVERIFY(host.messages.empty());
    QVERIFY(!view->Store()->IsDirty());
    QCOMPARE(Titles(LibraryOnDisk()), (QStringList{"Five", "Three", "Four"}));
  }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(ViewCommandsTest)
#include "ViewCommandsTest.moc"
