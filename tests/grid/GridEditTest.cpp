// The in-place location list and the text editor, and the end that reports to the owner.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "grid/GridChoiceList.h"
#include "grid/GridTextEditor.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/support/TempDesktopHome.h"

namespace {

// The grid as the view holds it: inside a window, between other controls of its focus chain.
struct GridInWindow {
  // Members are built in declaration order, so the window exists before the three widgets that
  // take it as parent; the two buttons give the grid real neighbours in the focus chain, and the
  // grid sits 40 pixels down, under them.
  GridInWindow() : addSong("Add Song", &window), grid(&window), remove("Remove", &window) {
    grid.SetOwner(&owner);
    FillGrid(grid, 12);
    addSong.setGeometry(0, 0, 100, 30);
    grid.setGeometry(0, 40, 420, 300);
    remove.setGeometry(110, 0, 100, 30);
    window.resize(420, 350);
    window.show();
    // Focus and focus-out events reach widgets only in the active window, and the list and editor
    // tests depend on them; the wait's result is discarded, so a window that never activates shows
    // up later as failed focus checks.
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    // The grid takes the focus last, after showing, so the first click and key go to it rather
    // than to the first button.
    grid.setFocus();
  }
  // Clicks the centre of column 2, the location column here, and returns the opened editor only if
  // it is a choice list; qobject_cast gives null both for no editor and for a text editor.
  GridChoiceList* OpenList(int row) {
    Click(grid, CellCentre(grid, row, 2));
    return qobject_cast<GridChoiceList*>(grid.InPlaceEditor());
  }
  // Declared first, so it is built before its children and destroyed after them; each child leaves
  // its parent as it is destroyed, so none is deleted twice.
  QWidget window;
  QPushButton addSong;
  TestGrid grid;
  QPushButton remove;
  // Declared after the grid because its initializer takes the grid's address; placed above it, the
  // owner would be handed a grid not yet constructed.
  RecordingOwner owner{&grid};
};

}  // namespace

// A Qt Test class: each private slot is a test, a slot ending in _data supplies the rows of the
// test with the same name, and init and cleanup run around every test.
class GridEditTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt by init and torn down by cleanup, so every test starts with its own grid and recording
  // owner.
  GridFixture m_fixture;
  TestGrid& grid() { return m_fixture.Grid(); }

  // The same as GridInWindow::OpenList, but on the fixture's grid.
  GridChoiceList* OpenList(int row) {
    Click(grid(), CellCentre(grid(), row, 2));
    return qobject_cast<GridChoiceList*>(grid().InPlaceEditor());
  }

 private slots:
  // A fresh grid with 12 songs; the focus lets key clicks sent to the grid reach it.
  void init() {
    m_fixture.SetUp(12);
    grid().setFocus();
  }
  // Tears the fixture down after each test, including any list still open.
  void cleanup() { m_fixture.TearDown(); }

  void listOpensOverTheCellWithTheCellsItemSelected() {
    CellItem item;
    item.row = 3;
    item.col = 1;
    item.extra = 77;  // handed to the owner that fills the list
    grid().SetCell(item);
    grid().SetCellText(3, 2, "Red card");
    GridChoiceList* list = OpenList(3);
    QVERIFY(list != nullptr);
    QVERIFY(list->hasFocus());
    // The list is filled once, with the row and the cell's extra value.
    QCOMPARE(m_fixture.Owner().Count("FillChoiceList(3,77)"), 1);
    // "Red card" is item 1, after "Console" at 0, so matching the cell text makes row 1 current.
    QCOMPARE(list->currentRow(), 1);
    // Over the cell (260, 60, 120 x 20), as tall as its three items inside its frame.
    QCOMPARE(list->geometry(), QRect(260, 60, 120, 60 + 2 * list->frameWidth()));
  }

  void listNearTheBottomOpensUpwards() {
    // Row 11 lies from 220 to 240 in a client area 300 pixels high: three cells and a scroll bar
    // below it would pass the bottom. A location not in the list makes four rows with the items.
    grid().SetCellText(11, 2, "Green card");
    GridChoiceList* list = OpenList(11);
    QVERIFY(list != nullptr);
    // It ends at the bottom of the client area, four cells and a scroll bar tall.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For a style whose scroll bar is 16 pixels wide this is 260, 204, 120 x 96: its bottom lies
    // at 300 and its top 16 pixels above the row's top at 220.
    QCOMPARE(list->geometry(), QRect(260, 300 - 80 - scrollBar, 120, 80 + scrollBar));
  }

  void doubleClickOnLocationOnlyOpensTheList() {
    // Through the window, so that the second click reaches the list that the first one opened
    // under the pointer, over its "Console" item.
    grid().SetCellText(4, 2, "Red card");
    // windowHandle is non-null only for a native top-level window, so the grid is its own window
    // and its coordinates are the window's.
    QWindow* window = grid().windowHandle();
    QVERIFY(window != nullptr);
    const QPoint point = grid().viewport()->mapTo(&grid(), CellCentre(grid(), 4, 2));
    GridRect cell;
    QVERIFY(grid().Geometry().CellRect(4, 2, cell));
    // The list opens at the cell's top with items one cell high, so a point less than a cell
    // height below that top falls on its first item.
    QVERIFY(point.y() - grid().viewport()->mapTo(&grid(), QPoint(0, cell.y)).y() <
            cell.height);  // the first item lies under the pointer
    // Cleared so that the counts below cover only the double click.
    m_fixture.Owner().calls.clear();
    QTest::mouseMove(window, point);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    // Delivers any events the double click posted, so a deferred choice or play would show up in
    // the calls.
    QCoreApplication::processEvents();
    auto* list = qobject_cast<GridChoiceList*>(grid().InPlaceEditor());
    QVERIFY(list != nullptr);
    QVERIFY(list->isVisible());
    // The extra value is 0 because this cell's extra was never set.
    QCOMPARE(m_fixture.Owner().Count("FillChoiceList(4,0)"), 1);
    QVERIFY(m_fixture.Owner()
                .Calls()
                .filter(QRegularExpression("ChangeLocation|Refresh|PlaySong"))
                .isEmpty());
    // The second click over "Console" must not have chosen it: the text stays and the grid stays
    // unmodified.
    QCOMPARE(grid().GetCellText(4, 2), std::string("Red card"));
    QVERIFY(!grid().GetModified());
    // A later click in the list still chooses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(2)).center());
    // Item 2 is reported as location 3: the owner gets the item index plus one.
    QCOMPARE(m_fixture.Owner().Count("ChangeLocation(4,3)"), 1);
  }

  void theListOpensInTheColumnTheOwnerNames() {
    // An owner that keeps its list in column 1: a double click there opens it and plays nothing,
    // while one in column 2 is an ordinary cell that plays the song.
    grid().SetColumnEditType(2, 0);
    grid().SetColumnEditType(1, kEditTypeChoice);
    grid().SetColumnRoles({.choice = 1});
    m_fixture.Owner().calls.clear();
    DoubleClick(grid(), CellCentre(grid(), 4, 1));
    auto* list = qobject_cast<GridChoiceList*>(grid().InPlaceEditor());
    QVERIFY(list != nullptr);
    // The list belongs to column 1, the column named in the choice role.
    QCOMPARE(list->Col(), 1);
    QCOMPARE(m_fixture.Owner().Count("FillChoiceList(4,0)"), 1);
    QVERIFY(m_fixture.Owner().Calls().filter("PlaySong").isEmpty());

    // Closed first, so the next double click reaches the grid and not the open list.
    grid().CancelInPlaceEdit();
    DoubleClick(grid(), CellCentre(grid(), 6, 2));
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QCOMPARE(m_fixture.Owner().Count("PlaySong(6)"), 1);
  }

  void choosingAnItemMovesTheSong() {
    GridChoiceList* list = OpenList(4);
    QVERIFY(list != nullptr);
    m_fixture.Owner().calls.clear();
    const QRect item = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    // The change is reported before the refresh, and nothing else is reported.
    QCOMPARE(m_fixture.Owner().Calls(),
             (QStringList{"ChangeLocation(4,3)", "RefreshAfterChange()"}));
    QCOMPARE(grid().GetCellText(4, 2), std::string("Blue card"));
    CellItem cell;
    cell.row = 4;
    cell.col = 2;
    cell.mask = kCellMaskData;
    grid().GetCell(cell);
    // The chosen item sets the cell's data as well as its text.
    QCOMPARE(cell.data, 102u);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QVERIFY(grid().GetModified());
    // InPlaceEditor is cleared at once, but the list widget leaves the viewport only after more
    // event processing, which QTRY_VERIFY spins until its timeout.
    QTRY_VERIFY(grid().viewport()->findChild<GridChoiceList*>() == nullptr);
  }

  void losingTheFocusKeepsTheChoice() {
    GridChoiceList* list = OpenList(5);
    QVERIFY(list != nullptr);
    QCOMPARE(list->currentRow(), 0);  // "Console"
    // Down moves from "Console" to "Red card", item 1.
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(grid().InPlaceEditor() != nullptr);  // plain arrows move inside the list
    m_fixture.Owner().calls.clear();
    grid().setFocus();
    // Taking the focus away ends the list with its current item: item 1, reported as location 2.
    QCOMPARE(m_fixture.Owner().Calls(),
             (QStringList{"ChangeLocation(5,2)", "RefreshAfterChange()"}));
    QCOMPARE(grid().GetCellText(5, 2), std::string("Red card"));
  }

  void aClickInTheListGivesTheFocusBackToTheGrid() {
    // Built in a real active window, since where the focus goes after the list ends depends on the
    // window's focus chain.
    GridInWindow view;
    GridChoiceList* list = view.OpenList(4);
    QVERIFY(list != nullptr);
    QVERIFY(list->hasFocus());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(view.owner.Count("ChangeLocation(4,2)"), 1);
    QVERIFY(view.grid.InPlaceEditor() == nullptr);
    // Once the list ends, the grid has the focus, not the button next to it.
    QCOMPARE(QApplication::focusWidget(), &view.grid);
    // The arrows go on moving through the songs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // From row 4 of column 2, Down moves the focus cell to row 5 in the same column.
    QCOMPARE(view.grid.GetFocusCell(), (CellId{5, 2}));
  }

  void tabAndEnterInTheListGiveTheFocusBackToTheGrid_data() {
    QTest::addColumn<int>("key");
    // Each key is sent to the list below as a separate press and release.
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    QTest::newRow("Enter") << int(Qt::Key_Return);
  }
  void tabAndEnterInTheListGiveTheFocusBackToTheGrid() {
    QFETCH(int, key);
    GridInWindow view;
    GridChoiceList* list = view.OpenList(4);
    QVERIFY(list != nullptr);
    QTest::keyClick(list, Qt::Key_Down);  // "Red card"
    // The press alone neither ends the list nor lets the focus chain move on.
    QTest::keyPress(list, static_cast<Qt::Key>(key));
    QVERIFY(list->hasFocus());
    QVERIFY(view.grid.InPlaceEditor() == list);
    // The release ends the list and hands the focus to the grid rather than to the next or
    // previous button in the chain.
    QTest::keyRelease(list, static_cast<Qt::Key>(key));
    QVERIFY(view.grid.InPlaceEditor() == nullptr);
    QCOMPARE(QApplication::focusWidget(), &view.grid);
    QCOMPARE(view.owner.Count("ChangeLocation(4,2)"), 1);
  }

  void tabEndsTheTextEditorInTheGrid() {
    GridInWindow view;
    // Column 1 becomes a text column, so a click on it opens a text editor.
    view.grid.SetColumnEditType(1, kEditTypeText);
    Click(view.grid, CellCentre(view.grid, 3, 1));
    auto* editor = qobject_cast<GridTextEditor*>(view.grid.InPlaceEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Renamed");
    // Tab ends the edit and keeps the typed text; the focus cell stays where it was.
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(view.grid.InPlaceEditor() == nullptr);
    QCOMPARE(view.grid.GetCellText(3, 1), std::string("Renamed"));
    QCOMPARE(QApplication::focusWidget(), &view.grid);
    QCOMPARE(view.grid.GetFocusCell(), (CellId{3, 1}));
  }

  void aClickOnAnotherControlKeepsItsFocus() {
    // The list ends with its choice, but the control the user clicked keeps the focus.
    GridInWindow view;
    GridChoiceList* list = view.OpenList(4);
    QVERIFY(list != nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    // MouseFocusReason stands for the user clicking the button.
    view.remove.setFocus(Qt::MouseFocusReason);
    QVERIFY(view.grid.InPlaceEditor() == nullptr);
    QCOMPARE(view.owner.Count("ChangeLocation(4,2)"), 1);
    QCOMPARE(QApplication::focusWidget(), &view.remove);
  }

  void aLocationMissingFromTheListStaysVisible() {
    // None of the three items carries this text, so no item is selected and a label shows it.
    grid().SetCellText(4, 2, "Old card");
    GridChoiceList* list = OpenList(4);
    QVERIFY(list != nullptr);
    QVERIFY(list->selectedItems().isEmpty());
    QStringList shown;
    // Labels are counted only when visible, since a location that is in the list leaves them
    // hidden.
    for (const QLabel* label : list->findChildren<QLabel*>())
      if (label->isVisible()) shown << label->text();
    QCOMPARE(shown, QStringList{"Old card"});
    // A click on it chooses nothing and reaches nothing below it.
    QLabel* label = list->findChild<QLabel*>();
    m_fixture.Owner().calls.clear();
    // The click on the label must not choose, must not close the list and must not reach the item
    // behind it.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    QVERIFY(grid().InPlaceEditor() == list);
    QVERIFY(m_fixture.Owner().calls.isEmpty());
    // The choices keep their places.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    // "Red card" is still item 1, so the label adds no row to the item indexes.
    QCOMPARE(m_fixture.Owner().Count("ChangeLocation(4,2)"), 1);
    QCOMPARE(grid().GetCellText(4, 2), std::string("Red card"));
  }

  void aLocationInTheListShowsNoExtraText() {
    grid().SetCellText(4, 2, "Red card");
    GridChoiceList* list = OpenList(4);
    QVERIFY(list != nullptr);
    // The cell text is item 1, so that item is current and no label is needed.
    QCOMPARE(list->currentRow(), 1);
    for (const QLabel* label : list->findChildren<QLabel*>()) QVERIFY(!label->isVisible());
  }

  void ctrlArrowEndsTheList() {
    GridChoiceList* list = OpenList(5);
    QVERIFY(list != nullptr);
    // With Ctrl held, the arrow ends the list with its current item, "Console", reported as
    // location 1; a plain Down only moves inside the list.
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QVERIFY(grid().hasFocus());
    QCOMPARE(m_fixture.Owner().Count("ChangeLocation(5,1)"), 1);
  }

  void escapeLeavesTheSongWhereItIs() {
    GridChoiceList* list = OpenList(6);
    QVERIFY(list != nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    m_fixture.Owner().calls.clear();
    // Escape drops the pending "Red card" and reports nothing.
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
    QCOMPARE(grid().GetCellText(6, 2), std::string("Console"));
  }

  void aChoiceEqualToAnotherRowsTrackIsNotTaken() {
    // The end compares the chosen text with the Track texts of the other rows.
    grid().SetCellText(9, 1, "Blue card");
    GridChoiceList* list = OpenList(4);
    QVERIFY(list != nullptr);
    m_fixture.Owner().calls.clear();
    const QRect item = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    // The choice is refused: no call, no text change and the grid is not modified.
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
    QCOMPARE(grid().GetCellText(4, 2), std::string("Console"));
    QVERIFY(!grid().GetModified());
  }

  void aCharacterOpensTheListOnTheLocationColumn() {
    Click(grid(), CellCentre(grid(), 2, 1));
    // With the fixture's settings, a click on column 1 opens nothing and only moves the focus.
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QTest::keyClick(&grid(), Qt::Key_Right);
    QCOMPARE(grid().GetFocusCell(), (CellId{2, 2}));
    // A printable key on the location column opens the list without a click.
    QTest::keyClick(&grid(), Qt::Key_C);
    QVERIFY(qobject_cast<GridChoiceList*>(grid().InPlaceEditor()) != nullptr);
  }

  void textEditorTypeOne() {
    grid().SetColumnEditType(1, kEditTypeText);
    Click(grid(), CellCentre(grid(), 3, 1));
    auto* editor = qobject_cast<GridTextEditor*>(grid().InPlaceEditor());
    QVERIFY(editor != nullptr);
    // The editor starts with the cell's text.
    QCOMPARE(editor->text(), QString("Song 3"));
    editor->selectAll();
    QTest::keyClicks(editor, "Renamed");
    QTest::keyClick(editor, Qt::Key_Down);  // ends it and moves the focus down
    QCOMPARE(grid().GetCellText(3, 1), std::string("Renamed"));
    QCOMPARE(grid().GetFocusCell().row, 4);
    // A rename goes through the text editor alone, and the owner gets no location change.
    QVERIFY(m_fixture.Owner().Calls().filter("ChangeLocation").isEmpty());

    // A typed character starts the editor with that character; Escape restores the text.
    QTest::keyClick(&grid(), Qt::Key_X);
    editor = qobject_cast<GridTextEditor*>(grid().InPlaceEditor());
    QVERIFY(editor != nullptr);
    // A key click without Shift types lower case, and the typed character replaces the cell's text
    // in the editor.
    QCOMPARE(editor->text(), QString("x"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // Escape keeps row 4's old text.
    QCOMPARE(grid().GetCellText(4, 1), std::string("Song 4"));
  }

  void scrollingEndsTheListWithItsChoice() {
    // Thirty more rows make the content taller than the 300-pixel client area, so the wheel has
    // something to scroll.
    for (int i = 0; i < 30; ++i) grid().InsertRow(" ");
    GridChoiceList* list = OpenList(2);
    QVERIFY(list != nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    m_fixture.Owner().calls.clear();
    // One wheel notch downwards ends the list with its current item 1, reported as location 2.
    Wheel(grid(), -120);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QCOMPARE(m_fixture.Owner().Calls(),
             (QStringList{"ChangeLocation(2,2)", "RefreshAfterChange()"}));
  }

  void deletingRowsClosesTheListWithoutAChoice() {
    QVERIFY(OpenList(5) != nullptr);
    m_fixture.Owner().calls.clear();
    // Removing a row above the open list closes it.
    grid().DeleteRow(1);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    // The list is reopened, now over the song that moved up into row 5.
    QVERIFY(OpenList(5) != nullptr);
    grid().DeleteDataRows();
    QVERIFY(grid().InPlaceEditor() == nullptr);
    // Lets any deferred end of the list run before the calls are checked.
    QCoreApplication::processEvents();
    QVERIFY(m_fixture.Owner().Calls().filter("ChangeLocation").isEmpty());
    QTRY_VERIFY(grid().viewport()->findChild<GridChoiceList*>() == nullptr);
  }

  void rowChangesCloseTheListWithoutAChoice_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("SetRowCount") << 0;
    QTest::newRow("InsertRow above") << 1;
    QTest::newRow("InsertRow appended") << 2;
    QTest::newRow("SetFixedRowCount") << 3;
    QTest::newRow("SetColumnCount") << 4;
  }
  void rowChangesCloseTheListWithoutAChoice() {
    QFETCH(int, change);
    GridChoiceList* list = OpenList(5);
    QVERIFY(list != nullptr);
    QTest::keyClick(list, Qt::Key_Down);  // a choice that must not be taken
    // Lets the key's effects settle before the call log is cleared.
    QCoreApplication::processEvents();
    m_fixture.Owner().calls.clear();
    switch (change) {
      case 0:
        // Four rows leave no row 5.
        QVERIFY(grid().SetRowCount(4));
        break;
      case 1:
        // Inserting at 2 returns that index and pushes the list's song down to row 6.
        QCOMPARE(grid().InsertRow("new", 2), 2);
        break;
      case 2:
        // Appending returns the index of the new row, past the last song.
        QVERIFY(grid().InsertRow("new") > 0);
        break;
      case 3:
        QVERIFY(grid().SetFixedRowCount(2));
        break;
      default:
        // Two columns remove the location column 2.
        QVERIFY(grid().SetColumnCount(2));
        break;
    }
    QVERIFY(grid().InPlaceEditor() == nullptr);
    grid().setFocus();  // the focus the list loses must not end it now
    QCoreApplication::processEvents();
    // None of these changes reports the pending choice, either at once or when the focus is lost.
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
    QTRY_VERIFY(grid().viewport()->findChild<GridChoiceList*>() == nullptr);
  }

  void textEditorEndsOnEveryNavigationKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");  // the focus cell afterwards
    QTest::addColumn<int>("col");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 5 << 1;  // nothing to scroll
    // End goes to the last song at row 12, and Home goes to row 1, the first row below the header.
    QTest::newRow("End") << int(Qt::Key_End) << 12 << 1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 1 << 1;
    // From row 5, column 1, Left and Right move one column and Up and Down move one row.
    QTest::newRow("Left") << int(Qt::Key_Left) << 5 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 4 << 1;
    QTest::newRow("Right") << int(Qt::Key_Right) << 5 << 2;
    QTest::newRow("Down") << int(Qt::Key_Down) << 6 << 1;
  }
  void textEditorEndsOnEveryNavigationKey() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, col);
    grid().SetColumnEditType(1, kEditTypeText);
    // Every key must both commit "Renamed" and move the focus cell as the table says.
    Click(grid(), CellCentre(grid(), 5, 1));
    auto* editor = qobject_cast<GridTextEditor*>(grid().InPlaceEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Renamed");
    QTest::keyClick(editor, static_cast<Qt::Key>(key));
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QCOMPARE(grid().GetCellText(5, 1), std::string("Renamed"));
    QCOMPARE(grid().GetFocusCell(), (CellId{row, col}));
  }

  void destroyingTheGridWithAnOpenList() {
    QVERIFY(OpenList(3) != nullptr);
    // Destroying the grid closes the list without a choice.
    m_fixture.DestroyGrid();
    QVERIFY(m_fixture.Owner().Calls().filter("ChangeLocation").isEmpty());
  }
};

// QTEST_MAIN supplies main together with the application object; the moc include builds the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(GridEditTest)
#include "GridEditTest.moc"
