// Mouse behaviour of the grid in list mode, driven with mouse events on a shown widget.
#include <QContextMenuEvent>
#include <QTest>
#include <QWindow>

#include "platform/Registry.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/support/TempDesktopHome.h"

class GridMouseTest : public QObject {
  Q_OBJECT

 private:
  GridFixture m_fixture;

  TestGrid& grid() { return m_fixture.Grid(); }
  // Selects a row with a click and lets the grid keep the focus, as after any earlier click.
  void SelectRowByClick(int row) {
    Click(grid(), CellCentre(grid(), row, 1));
    m_fixture.Owner().calls.clear();
  }

 private slots:
  void init() {
    m_fixture.SetUp(20);
    grid().SetControlId(227);
    grid().setFocus();
  }
  void cleanup() { m_fixture.TearDown(); }

  void dragStartsOnlyOnTheSixthMove() {
    SelectRowByClick(3);
    const QPoint start = CellCentre(grid(), 3, 0);
    Press(grid(), start);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kPrepareDrag);
    for (int move = 1; move <= 5; ++move) {
      DragMove(grid(), start + QPoint(move, move));
      QCOMPARE(grid().drags, 0);
    }
    DragMove(grid(), start + QPoint(6, 6));
    QCOMPARE(grid().drags, 1);
    // The rows travel as their cell texts.
    QCOMPARE(grid().dragText, QString(" \tSong 3\tConsole"));
  }

  void pressAndReleaseOnSelectedRowLeavesOnlyThatRow() {
    SelectRowByClick(2);
    Click(grid(), CellCentre(grid(), 5, 1), Qt::ShiftModifier);
    QCOMPARE(SelectedRows(grid()), (QList<int>{2, 3, 4, 5}));
    Click(grid(), CellCentre(grid(), 4, 0));
    QCOMPARE(SelectedRows(grid()), QList<int>{4});
    QCOMPARE(grid().GetSelectedCount(), 3);
    QCOMPARE(grid().GetFocusCell(), (CellId{4, 0}));
  }

  void ctrlClickTogglesARow() {
    SelectRowByClick(2);
    Click(grid(), CellCentre(grid(), 6, 1), Qt::ControlModifier);
    QCOMPARE(SelectedRows(grid()), (QList<int>{2, 6}));
    Click(grid(), CellCentre(grid(), 2, 1), Qt::ControlModifier);
    QCOMPARE(SelectedRows(grid()), QList<int>{6});
    for (int col = 0; col < 3; ++col) QVERIFY(!(grid().GetCellState(2, col) & kCellSelected));
  }

  void clickOnLocationOpensTheListOnlyWhenTheSongMayMove() {
    m_fixture.Owner().fixedRows = {4};
    Click(grid(), CellCentre(grid(), 4, 2));
    QVERIFY(grid().InPlaceEditor() == nullptr);
    QCOMPARE(m_fixture.Owner().Count("FillChoiceList(4,0)"), 0);
    Click(grid(), CellCentre(grid(), 5, 2));
    QVERIFY(grid().InPlaceEditor() != nullptr);
    QCOMPARE(m_fixture.Owner().Count("FillChoiceList(5,0)"), 1);
  }

  void rightClickNeverOpensTheList() {
    SelectRowByClick(5);
    const QPoint location = CellCentre(grid(), 5, 2);
    Click(grid(), location, Qt::NoModifier, Qt::RightButton);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    Click(grid(), CellCentre(grid(), 7, 2), Qt::NoModifier, Qt::RightButton);
    QVERIFY(grid().InPlaceEditor() == nullptr);
    // It still moves the focus and the selection like a left press.
    QCOMPARE(grid().GetFocusCell().row, 7);
    QCOMPARE(SelectedRows(grid()), QList<int>{7});
    QVERIFY(m_fixture.Owner().calls.contains("SyncSelection()"));
  }

  void headerClickOnlyTakesTheFocus() {
    SelectRowByClick(3);
    grid().clearFocus();
    QVERIFY(!grid().hasFocus());
    const QList<int> before = SelectedRows(grid());
    Click(grid(), CellCentre(grid(), 0, 1));
    QVERIFY(grid().hasFocus());
    QCOMPARE(SelectedRows(grid()), before);
    QCOMPARE(grid().GetFocusCell(), (CellId{3, 1}));
    QVERIFY(grid().InPlaceEditor() == nullptr);
  }

  void shiftClickAfterAHeaderClickSelectsOnlySongs() {
    SelectRowByClick(3);
    Click(grid(), CellCentre(grid(), 0, 1));
    Click(grid(), CellCentre(grid(), 5, 1), Qt::ShiftModifier);
    QCOMPARE(SelectedRows(grid()), (QList<int>{3, 4, 5}));
  }

  void columnDividerDraggedTooFarLeftGivesForty_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("last");  // the last column takes up the rest of the 420 pixels, less 1
    QTest::newRow("past the left edge") << -15 << 40 << 319;
    QTest::newRow("10 pixels") << 10 << 40 << 319;
    QTest::newRow("40 pixels") << 40 << 40 << 319;
    QTest::newRow("41 pixels") << 41 << 41 << 318;
    QTest::newRow("90 pixels") << 90 << 90 << 269;
  }
  void columnDividerDraggedTooFarLeftGivesForty() {
    QFETCH(int, distance);
    QFETCH(int, width);
    QFETCH(int, last);
    grid().FitColumnsToWidth();
    QCOMPARE(grid().GetColumnWidth(1), 239);  // 60 + 239 + 120 = 419
    const QPoint divider(298, 5);             // the right edge of column 1, from 60 to 299
    Hover(grid(), divider);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kOverColumnDivider);
    Press(grid(), divider);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kSizingColumn);
    const QPoint end(60 + distance, 5);
    DragMove(grid(), end);
    Release(grid(), end);
    QCOMPARE(grid().GetColumnWidth(0), 60);
    QCOMPARE(grid().GetColumnWidth(1), width);
    QCOMPARE(grid().GetColumnWidth(2), last);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kNothing);
  }

  void columnDividerDraggedPastTheRightEdgeStopsThere() {
    // Columns 60, 200 and 120 wide in 420 pixels; the divider after column 1 is dragged far out
    // of the grid.
    const int client = 420;
    const QPoint divider(259, 5);
    Hover(grid(), divider);
    Press(grid(), divider);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kSizingColumn);
    DragMove(grid(), QPoint(client + 150, 5));
    DragMove(grid(), QPoint(client + 300, 40));
    Release(grid(), QPoint(client + 300, 40));
    // As far as a cursor kept in the client area reaches: its last pixel column, 419.
    QCOMPARE(grid().GetColumnWidth(1), 359);
    QCOMPARE(grid().GetColumnWidth(2), 40);
  }

  void rowDividerDraggedPastTheBottomEdgeStopsThere() {
    // Rows size from a fixed column; row 2 lies from 40 to 60 in a client area 300 high.
    grid().SetFixedColumnCount(1);
    const QPoint divider(30, 59);
    Hover(grid(), divider);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kOverRowDivider);
    Press(grid(), divider);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kSizingRow);
    DragMove(grid(), QPoint(30, 700));
    Release(grid(), QPoint(30, 700));
    QCOMPARE(grid().GetRowHeight(2), 259);  // down to the last pixel row, 299
  }

  void pressJustRightOfALeftEdgeSizesTheColumnBefore() {
    grid().FitColumnsToWidth();  // 60, 239, 120: column 2 starts at 299
    const QPoint divider(300, 5);
    Hover(grid(), divider);
    Press(grid(), divider);
    DragMove(grid(), QPoint(329, 5));
    Release(grid(), QPoint(329, 5));
    QCOMPARE(grid().GetColumnWidth(1), 269);
    QCOMPARE(grid().GetColumnWidth(2), 90);
  }

  void sizingAColumnKeepsTheFocusRow() {
    SelectRowByClick(6);
    grid().FitColumnsToWidth();
    const QPoint divider(grid().Geometry().ColumnLeft(1) + grid().GetColumnWidth(1) - 1, 5);
    Hover(grid(), divider);
    Press(grid(), divider);
    Release(grid(), divider + QPoint(-20, 0));
    QCOMPARE(grid().GetFocusCell().row, 6);
  }

  void doubleClickPlaysOnTrackAndOpensListOnLocation() {
    SelectRowByClick(4);
    DoubleClick(grid(), CellCentre(grid(), 4, 1));
    QCOMPARE(m_fixture.Owner().Count("PlaySong(4)"), 1);
    QCOMPARE(SelectedRows(grid()), QList<int>{4});
    grid().EndInPlaceEdit();
    m_fixture.Owner().calls.clear();
    DoubleClick(grid(), CellCentre(grid(), 8, 2));
    QCOMPARE(m_fixture.Owner().Count("PlaySong(8)"), 0);
    QVERIFY(grid().InPlaceEditor() != nullptr);
  }

  void doubleClickOnHeaderDoesNothing() {
    SelectRowByClick(4);
    DoubleClick(grid(), CellCentre(grid(), 0, 1));
    QCOMPARE(m_fixture.Owner().Count("PlaySong(4)"), 0);
    DoubleClick(grid(), QPoint(grid().Geometry().ColumnLeft(2) - 1, 5));
    QCOMPARE(m_fixture.Owner().Count("PlaySong(4)"), 0);
  }

  void doubleClickOnAColumnDividerPlaysTheFocusSong() {
    // Through the window, as a user does it: the pointer rests on the divider, the first click
    // begins and ends a sizing that moves nothing, the second plays.
    SelectRowByClick(4);
    grid().FitColumnsToWidth();
    const int widths[] = {grid().GetColumnWidth(0), grid().GetColumnWidth(1),
                          grid().GetColumnWidth(2)};
    const QPoint divider(grid().Geometry().ColumnLeft(2) - 1, 5);
    const QPoint point = grid().viewport()->mapTo(&grid(), divider);
    QWindow* window = grid().windowHandle();
    QVERIFY(window != nullptr);
    QTest::mouseMove(window, point);
    QCOMPARE(grid().GetMouseMode(), MouseMode::kOverColumnDivider);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(m_fixture.Owner().Count("PlaySong(4)"), 1);
    QCOMPARE(SelectedRows(grid()), QList<int>{4});
    for (int col = 0; col < 3; ++col) QCOMPARE(grid().GetColumnWidth(col), widths[col]);

    // Without a song in focus there is nothing to play.
    grid().SetFocusCell(-1, -1);
    m_fixture.Owner().calls.clear();
    QTest::mouseMove(window, point + QPoint(0, 1));
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point + QPoint(0, 1));
    QVERIFY(m_fixture.Owner().Calls().filter("PlaySong").isEmpty());
  }

  void noDragWhileDragAndDropIsOff() {
    grid().EnableDragAndDrop(false);
    SelectRowByClick(3);
    const QPoint start = CellCentre(grid(), 3, 0);
    Press(grid(), start);
    for (int move = 1; move <= 8; ++move) DragMove(grid(), start + QPoint(move, move));
    QCOMPARE(grid().drags, 0);
    Release(grid(), start + QPoint(8, 8));
    QCOMPARE(SelectedRows(grid()), QList<int>{3});
    QCOMPARE(grid().GetMouseMode(), MouseMode::kNothing);
  }

  void releaseOnACellNotifiesTheOwner() {
    Click(grid(), CellCentre(grid(), 3, 1));
    QCOMPARE(m_fixture.Owner().Count("GridCommand(227,0)"), 0);  // posted, not sent
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture.Owner().Count("GridCommand(227,0)"), 1);
    // Below the last row there is no cell: no notification.
    grid().SetRowCount(3);
    Click(grid(), QPoint(30, grid().viewport()->height() - 5));
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture.Owner().Count("GridCommand(227,0)"), 1);
  }

  void aGridWithoutOwnerStillSelects() {
    grid().SetOwner(nullptr);
    Click(grid(), CellCentre(grid(), 2, 2));
    DoubleClick(grid(), CellCentre(grid(), 2, 1));
    QCoreApplication::processEvents();
    QCOMPARE(SelectedRows(grid()), QList<int>{2});
    QVERIFY(grid().InPlaceEditor() == nullptr);
  }

  void wheelScrollsTheLinesTheRegistryGives() {
    platform::RegistryKey key;
    QCOMPARE(platform::RegistryCreateKey(platform::RegistryRoot::kCurrentUser,
                                         "Control Panel\\Desktop", key),
             0);
    QCOMPARE(platform::RegistrySetString(key, "WheelScrollLines", "5"), 0);
    TestGrid wheelGrid;
    FillGrid(wheelGrid, 100);
    ShowActive(wheelGrid);
    QCOMPARE(wheelGrid.WheelLines(), 5);
    const int top = wheelGrid.GetTopRow();
    Wheel(wheelGrid, -120);
    QCOMPARE(wheelGrid.GetTopRow(), top + 5);
    Wheel(wheelGrid, 60);  // half a notch: 2.5 lines, the half kept for the next turn
    QCOMPARE(wheelGrid.GetTopRow(), top + 3);
    Wheel(wheelGrid, 60);
    QCOMPARE(wheelGrid.GetTopRow(), top);
    Wheel(wheelGrid, 120 * 1000);  // stops at the top
    QCOMPARE(wheelGrid.GetTopRow(), 1);
    QCOMPARE(grid().WheelLines(), 3);  // created before the value was set
  }

  void smallWheelStepsAddUp() {
    // A touchpad's fine steps: 40 of -15 make five notches down, 15 lines at 3 a notch.
    TestGrid wheelGrid;
    FillGrid(wheelGrid, 100);
    ShowActive(wheelGrid);
    QCOMPARE(wheelGrid.GetTopRow(), 1);
    for (int i = 0; i < 40; ++i) Wheel(wheelGrid, -15);
    QCOMPARE(wheelGrid.GetTopRow(), 16);
    for (int i = 0; i < 7; ++i) Wheel(wheelGrid, 20);  // 140: one notch up and a rest
    QCOMPARE(wheelGrid.GetTopRow(), 13);
  }

  void rightButtonThroughTheWindow() {
    // Qt raises a context menu on the press itself; the view's menu comes once, on the release,
    // after the selection was handed to the owner.
    class MenuParent : public QWidget {
     public:
      QStringList* log = nullptr;
      QPoint at;

     protected:
      void contextMenuEvent(QContextMenuEvent* event) override {
        *log << "menu";
        at = event->pos();
      }
    } parent;
    RecordingOwner owner;
    parent.log = &owner.calls;
    parent.resize(500, 400);
    TestGrid child(&parent);
    child.SetOwner(&owner);
    FillGrid(child, 5);
    child.setGeometry(10, 20, 420, 300);
    ShowActive(parent);
    child.setFocus();
    QWindow* window = parent.windowHandle();
    QVERIFY(window != nullptr);
    const QPoint cell = CellCentre(child, 3, 2);
    const QPoint point = child.viewport()->mapTo(&parent, cell);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, point);
    QVERIFY(!owner.calls.contains("menu"));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, point);
    QCOMPARE(owner.calls.count("menu"), 1);
    QCOMPARE(owner.calls.last(), QString("menu"));
    QCOMPARE(owner.calls.at(owner.calls.size() - 2), QString("SyncSelection()"));
    QCOMPARE(parent.at, point);
    QCOMPARE(SelectedRows(child), QList<int>{3});
    QVERIFY(child.InPlaceEditor() == nullptr);  // never opens the location list
  }
};

QTEST_MAIN(GridMouseTest)
#include "GridMouseTest.moc"
