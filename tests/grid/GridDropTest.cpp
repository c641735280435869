// Rows dragged inside the grid and files dropped from the file manager.
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "tests/grid/GridTestSupport.h"
#include "tests/support/TempDesktopHome.h"

namespace {

// Sends a drag enter, move or drop at a point, as the window system does during a drag.
Qt::DropAction SendDrag(CGridCtrl& grid, QEvent::Type type, QPoint point, const QMimeData* data,
                        bool* accepted = nullptr) {
  // Drag events go to the viewport, where the window system delivers them.
  QWidget* viewport = grid.viewport();
  // Both copy and move are offered, so the action the grid picks tells what it made of the data:
  // copy for files, move for its own rows.
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  // A drop needs a QDropEvent; an enter or a move is a QDragMoveEvent built with the asked type.
  if (type == QEvent::Drop) {
    QDropEvent event(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
    if (accepted) *accepted = event.isAccepted();
    // A drop's action is returned whether it was accepted or not; callers that must see a refusal
    // pass `accepted`.
    return event.dropAction();
  }
  QDragMoveEvent event(point, actions, data, Qt::LeftButton, Qt::NoModifier, type);
  QApplication::sendEvent(viewport, &event);
  if (accepted) *accepted = event.isAccepted();
  // An enter or move the grid refused reads as IgnoreAction, so callers can compare the action
  // alone.
  return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
}

// Returns a new QMimeData the caller owns; the tests hold it in a unique_ptr. An empty list stands
// for a drag that offers no files.
QMimeData* UriList(const QByteArray& list) {
  auto* data = new QMimeData;
  data->setData("text/uri-list", list);
  return data;
}

}  // namespace

// Drives a grid of 30 songs with synthetic drag events and checks what it tells its owner, read
// back through the fixture's Owner().
class GridDropTest : public QObject {
  Q_OBJECT

 private:
  GridFixture m_fixture;
  TestGrid& grid() { return m_fixture.Grid(); }

 private slots:
  // Each test starts from a fresh fixture with a selection in place, so CreateDragData has rows to
  // carry.
  void init() {
    m_fixture.SetUp(30);
    grid().SelectRange(2, 0, 3, 2, false);
  }
  void cleanup() { m_fixture.TearDown(); }

  // Drags song 3 with the mouse as a user does: a click selects it, then a press on it and six
  // moves start the drag.
  void DragRowThree() {
    grid().setFocus();
    Click(grid(), CellCentre(grid(), 3, 1));
    // Calls from the click are dropped, so the tests see only what the drag caused.
    m_fixture.Owner().calls.clear();
    const QPoint start = CellCentre(grid(), 3, 0);
    Press(grid(), start);
    // A press and six one-pixel moves start exactly one drag. `dropTarget`, set by each test,
    // decides what that drag's target reports back.
    for (int move = 1; move <= 6; ++move) DragMove(grid(), start + QPoint(move, 0));
    QCOMPARE(grid().drags, 1);
  }

  // A move into another program empties row 3's cells only. Its neighbours keep their songs, the
  // clipboard is left as the user had it, and the owner is not called.
  void rowsMovedIntoAnotherProgramLoseOnlyTheirTexts() {
    QApplication::clipboard()->setText("the user's own text");
    grid().dropTarget = [](const QMimeData&) { return Qt::MoveAction; };
    DragRowThree();
    for (int col = 0; col < 3; ++col) QCOMPARE(grid().GetCellText(3, col), std::string());
    QCOMPARE(grid().GetCellText(2, 1), std::string("Song 2"));
    QCOMPARE(grid().GetCellText(4, 1), std::string("Song 4"));
    QCOMPARE(QApplication::clipboard()->text(), QString("the user's own text"));
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
  }

  void rowsCopiedIntoAnotherProgramKeepTheirTexts() {
    grid().dropTarget = [](const QMimeData&) { return Qt::CopyAction; };
    DragRowThree();
    QCOMPARE(grid().GetCellText(3, 1), std::string("Song 3"));
  }

  // The drop target here is the grid itself, fed the same drag data.
  void rowsDroppedOnTheGridItselfKeepTheirTexts() {
    // The drag ends over row 6 of this grid: the grid moves them through its owner and reports
    // no effect, so the source clears nothing.
    Qt::DropAction reported = Qt::MoveAction;
    grid().dropTarget = [this, &reported](const QMimeData& data) {
      GridRect rect;
      grid().Geometry().CellRect(6, 1, rect);
      // Two pixels below the top of row 6 lies in its upper half, hence MoveSelectedRows(6,0).
      const QPoint upper(rect.x + 10, rect.y + 2);
      SendDrag(grid(), QEvent::DragEnter, upper, &data);
      SendDrag(grid(), QEvent::DragMove, upper, &data);
      reported = SendDrag(grid(), QEvent::Drop, upper, &data);
      return reported;
    };
    DragRowThree();
    // The grid reports IgnoreAction for its own rows, so the drag source clears none of row 3's
    // texts.
    QCOMPARE(reported, Qt::IgnoreAction);
    QCOMPARE(m_fixture.Owner().Calls(), QStringList{"MoveSelectedRows(6,0)"});
    for (int col = 0; col < 3; ++col)
      QCOMPARE(grid().GetCellText(3, col), std::string(col == 0   ? " "
                                                       : col == 1 ? "Song 3"
                                                                  : "Console"));
    // The drag is over, so the grid has left its drag mode.
    QCOMPARE(grid().GetMouseMode(), MouseMode::kNothing);
  }

  // With 0 or 3 songs, the point 20 pixels above the viewport's bottom holds no cell.
  void filesDroppedWhereNoSongIsAreAdded_data() {
    QTest::addColumn<int>("songs");
    QTest::newRow("on an empty grid") << 0;
    QTest::newRow("below the last row") << 3;
  }
  void filesDroppedWhereNoSongIsAreAdded() {
    QFETCH(int, songs);
    // One header row plus the songs.
    grid().SetRowCount(1 + songs);
    const std::unique_ptr<QMimeData> files(UriList("file:///tmp/a.mp3\r\n"));
    const QPoint below(30, grid().viewport()->height() - 20);
    QVERIFY(grid().Geometry().HitTest(below.x(), below.y()) == CellId{});
    // Files are taken as a copy even over no cell, and reach the owner decoded, in a single
    // AddDroppedFiles call.
    QCOMPARE(SendDrag(grid(), QEvent::DragEnter, below, files.get()), Qt::CopyAction);
    QCOMPARE(SendDrag(grid(), QEvent::DragMove, below, files.get()), Qt::CopyAction);
    QCOMPARE(SendDrag(grid(), QEvent::Drop, below, files.get()), Qt::CopyAction);
    QCOMPARE(m_fixture.Owner().Calls(), QStringList{"AddDroppedFiles()"});
    QVERIFY(m_fixture.Owner().droppedPaths == std::vector<std::string>{"/tmp/a.mp3"});
  }

  // A source in another program may give its list only while the drag moves: the files seen on
  // entering are the ones added, and a later drag does not inherit them.
  void filesSeenOnEnteringAreAddedWhenTheDropGivesNone() {
    const std::unique_ptr<QMimeData> files(UriList("file:///tmp/a.mp3\r\n"));
    const std::unique_ptr<QMimeData> emptied(UriList(""));
    const QPoint point = CellCentre(grid(), 3, 1);
    QCOMPARE(SendDrag(grid(), QEvent::DragEnter, point, files.get()), Qt::CopyAction);
    // The list kept from the enter is the one added.
    QCOMPARE(SendDrag(grid(), QEvent::Drop, point, emptied.get()), Qt::CopyAction);
    QVERIFY(m_fixture.Owner().droppedPaths == std::vector<std::string>{"/tmp/a.mp3"});

    bool accepted = true;
    // A later drag offering nothing is refused both on entering and on dropping, so the saved list
    // does not carry over; AddDroppedFiles stays at one call.
    SendDrag(grid(), QEvent::DragEnter, point, emptied.get(), &accepted);
    QVERIFY(!accepted);
    SendDrag(grid(), QEvent::Drop, point, emptied.get(), &accepted);
    QVERIFY(!accepted);
    QCOMPARE(m_fixture.Owner().Calls().count("AddDroppedFiles()"), 1);
  }

  // A point less than half the row height below the top of row 5 gives half 0, any lower point
  // half 1: with 20 pixels, 0 to 9 and 10 to 19.
  void dropHalfFollowsThePointer_data() {
    QTest::addColumn<int>("offset");  // from the top of row 5
    QTest::addColumn<int>("half");
    // Must equal the row height the test sets on row 5.
    const int height = 20;  // set in the test
    QTest::newRow("top edge") << 0 << 0;
    QTest::newRow("just above the middle") << height / 2 - 1 << 0;
    QTest::newRow("middle") << height / 2 << 1;
    QTest::newRow("bottom edge") << height - 1 << 1;
  }
  void dropHalfFollowsThePointer() {
    QFETCH(int, offset);
    QFETCH(int, half);
    grid().SetRowHeight(5, 20);
    // The drag data carries the rows selected in init.
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    GridRect rect;
    QVERIFY(grid().Geometry().CellRect(5, 1, rect));
    const QPoint point(rect.x + 10, rect.y + offset);
    // Rows are taken as a move, and the cell under the pointer is marked as the drop target.
    QCOMPARE(SendDrag(grid(), QEvent::DragEnter, point, rows.get()), Qt::MoveAction);
    QCOMPARE(SendDrag(grid(), QEvent::DragMove, point, rows.get()), Qt::MoveAction);
    QCOMPARE(grid().GetDropHalf(), half);
    QCOMPARE(grid().GetDropCell(), (CellId{5, 1}));
    QVERIFY(grid().GetCellState(5, 1) & kCellDropTarget);

    // The grid moves the rows itself through its owner and reports IgnoreAction. It then clears
    // the mark and leaves drag mode.
    QCOMPARE(SendDrag(grid(), QEvent::Drop, point, rows.get()), Qt::IgnoreAction);
    QCOMPARE(m_fixture.Owner().Calls(), QStringList{QString("MoveSelectedRows(5,%1)").arg(half)});
    QCOMPARE(grid().GetDropKind(), DropKind::kRows);
    QVERIFY(!(grid().GetCellState(5, 1) & kCellDropTarget));
    QCOMPARE(grid().GetMouseMode(), MouseMode::kNothing);
  }

  // The drop-target mark follows the pointer from (4,0) to (6,2) and is removed when the drag
  // leaves the viewport.
  void highlightMovesWithThePointerAndLeavesWithIt() {
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 4, 0), rows.get());
    SendDrag(grid(), QEvent::DragMove, CellCentre(grid(), 6, 2), rows.get());
    QVERIFY(!(grid().GetCellState(4, 0) & kCellDropTarget));
    QVERIFY(grid().GetCellState(6, 2) & kCellDropTarget);
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid().viewport(), &leave);
    QVERIFY(!(grid().GetCellState(6, 2) & kCellDropTarget));
    // The owner is told to sync its selection exactly once over these events.
    QCOMPARE(m_fixture.Owner().Count("SyncSelection()"), 1);
  }

  // Four rows leave three songs, so the point 30 pixels above the viewport's bottom holds no cell.
  // A move there is refused and clears the drop cell.
  void rowsOverNoCellAreRefused() {
    grid().SetRowCount(4);
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    const QPoint below(20, grid().viewport()->height() - 30);
    bool accepted = true;
    SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 2, 1), rows.get());
    SendDrag(grid(), QEvent::DragMove, below, rows.get(), &accepted);
    QVERIFY(!accepted);
    QCOMPARE(grid().GetDropCell(), CellId{});
  }

  void rowsDroppedWhereNoSongIsMoveNothing_data() {
    QTest::addColumn<bool>("header");
    QTest::newRow("below the last row") << false;
    QTest::newRow("on the header") << true;
  }
  void rowsDroppedWhereNoSongIsMoveNothing() {
    QFETCH(bool, header);
    grid().SetRowCount(4);
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    // Row 0 is the header; the other point lies below the last of three songs.
    const QPoint target =
        header ? CellCentre(grid(), 0, 1) : QPoint(20, grid().viewport()->height() - 30);
    bool accepted = false;
    // Entering over a song is accepted as a move.
    QCOMPARE(SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 2, 1), rows.get(), &accepted),
             Qt::MoveAction);
    QVERIFY(accepted);
    // The drop elsewhere is refused. It calls no owner method and clears the mark left on row 2.
    SendDrag(grid(), QEvent::Drop, target, rows.get(), &accepted);
    QVERIFY(!accepted);
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
    QCOMPARE(grid().GetDropCell(), CellId{});
    QVERIFY(!(grid().GetCellState(2, 1) & kCellDropTarget));
    // Moving over the header refuses there too.
    SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 2, 1), rows.get());
    SendDrag(grid(), QEvent::DragMove, CellCentre(grid(), 0, 1), rows.get(), &accepted);
    QVERIFY(!accepted);
    QVERIFY(!(grid().GetCellState(0, 1) & kCellDropTarget));
  }

  // Entering over the header returns IgnoreAction but is still accepted, so the moves that follow
  // keep arriving.
  void aDragEnteringWhereItCannotLandIsStillFollowed() {
    // Entering over the header: no action there, but the moves that follow still count.
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    bool accepted = false;
    QCOMPARE(SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 0, 1), rows.get(), &accepted),
             Qt::IgnoreAction);
    QVERIFY(accepted);
    QCOMPARE(SendDrag(grid(), QEvent::DragMove, CellCentre(grid(), 5, 1), rows.get()),
             Qt::MoveAction);
    QCOMPARE(grid().GetDropCell(), (CellId{5, 1}));
  }

  // Plain text and another grid's row data are both refused, so only this grid's own drag data can
  // move its songs.
  void textFromElsewhereIsRefused() {
    // Plain text from another program, or rows of another grid, never move songs here.
    QMimeData text;
    text.setText("Song 2\tConsole");
    bool accepted = true;
    SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 5, 1), &text, &accepted);
    QVERIFY(!accepted);
    TestGrid other;
    FillGrid(other, 3);
    other.SelectRange(1, 0, 1, 2, false);
    const std::unique_ptr<QMimeData> foreign = other.CreateDragData();
    SendDrag(grid(), QEvent::Drop, CellCentre(grid(), 5, 1), foreign.get(), &accepted);
    QVERIFY(!accepted);
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
  }

  // With drag and drop off, both row data and file lists are refused at the drop.
  void dropsAreRefusedWhileDragAndDropIsOff() {
    grid().EnableDragAndDrop(false);
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    const std::unique_ptr<QMimeData> files(UriList("file:///tmp/a.mp3\r\n"));
    bool accepted = true;
    SendDrag(grid(), QEvent::Drop, CellCentre(grid(), 5, 1), rows.get(), &accepted);
    QVERIFY(!accepted);
    SendDrag(grid(), QEvent::Drop, CellCentre(grid(), 5, 1), files.get(), &accepted);
    QVERIFY(!accepted);
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
  }

  // Three spellings of the same two paths. Each must reach the owner as raw UTF-8 bytes in one
  // call, with comments and remote URLs left out.
  void droppedFilesArriveAsOneUtf8Buffer_data() {
    QTest::addColumn<QByteArray>("uriList");
    // "/tmp/Müsik/café.mp3" and "/tmp/a b.mp3", written the ways file managers write them.
    QTest::newRow("percent-encoded")
        << QByteArray("file:///tmp/M%C3%BCsik/caf%C3%A9.mp3\r\nfile:///tmp/a%20b.mp3\r\n");
    QTest::newRow("raw UTF-8, localhost, comment") << QByteArray(
        "# dropped\r\nfile://localhost/tmp/M\xC3\xBCsik/caf\xC3\xA9.mp3\r\n"
        "file:///tmp/a%20b.mp3");
    QTest::newRow("with a remote file between") << QByteArray(
        "file:///tmp/M%C3%BCsik/caf%C3%A9.mp3\r\nhttps://example.org/x.mp3\r\n"
        "file:///tmp/a%20b.mp3\r\n");
  }
  void droppedFilesArriveAsOneUtf8Buffer() {
    QFETCH(QByteArray, uriList);
    const std::unique_ptr<QMimeData> files(UriList(uriList));
    // Files are accepted as a copy over a song row.
    QCOMPARE(SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 8, 1), files.get()),
             Qt::CopyAction);
    // Files never mark a drop target: they are added, not placed.
    QVERIFY(!(grid().GetCellState(8, 1) & kCellDropTarget));
    QCOMPARE(SendDrag(grid(), QEvent::Drop, CellCentre(grid(), 8, 1), files.get()), Qt::CopyAction);
    const std::vector<std::string> expected{"/tmp/M\xC3\xBCsik/caf\xC3\xA9.mp3", "/tmp/a b.mp3"};
    QCOMPARE(m_fixture.Owner().Calls(), QStringList{"AddDroppedFiles()"});
    QVERIFY(m_fixture.Owner().droppedPaths == expected);
    // The grid records that its last drop was of files.
    QCOMPARE(grid().GetDropKind(), DropKind::kFiles);
  }

  // A list naming no local file is refused, and no owner method is called.
  void onlyRemoteFilesAreRefused() {
    const std::unique_ptr<QMimeData> files(UriList("https://example.org/x.mp3\r\n"));
    bool accepted = true;
    SendDrag(grid(), QEvent::Drop, CellCentre(grid(), 8, 1), files.get(), &accepted);
    QVERIFY(!accepted);
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
  }

  // One move two pixels above the viewport's bottom scrolls one row down; one at y = 5 scrolls it
  // back.
  void draggingNearTheEdgesScrolls() {
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 4, 1), rows.get());
    const int top = grid().GetTopRow();
    SendDrag(grid(), QEvent::DragMove, QPoint(30, grid().viewport()->height() - 2), rows.get());
    QCOMPARE(grid().GetTopRow(), top + 1);
    SendDrag(grid(), QEvent::DragMove, QPoint(30, 5), rows.get());
    QCOMPARE(grid().GetTopRow(), top);
  }

  // A pointer resting near the bottom keeps scrolling with no further moves, and the drop target
  // follows the rows coming up under it.
  void aDragRestingNearTheBottomKeepsScrolling() {
    const std::unique_ptr<QMimeData> rows = grid().CreateDragData();
    SendDrag(grid(), QEvent::DragEnter, CellCentre(grid(), 4, 1), rows.get());
    QVERIFY(!grid().IsDragScrolling());
    const QPoint resting(30, grid().viewport()->height() - 2);
    SendDrag(grid(), QEvent::DragMove, resting, rows.get());
    QVERIFY(grid().IsDragScrolling());
    const int top = grid().GetTopRow();
    // No more moves: the rows keep coming up under the pointer, and the target follows them.
    QTRY_VERIFY(grid().GetTopRow() >= top + 3);
    // At the last row it stops by itself: rows 17 to 30 in view, the last one under the pointer.
    QTRY_VERIFY(!grid().IsDragScrolling());
    // At the last row, scrolling stops with rows 17 to 30 in view. Row 30 is under the pointer, in
    // column 0 since x = 30.
    QCOMPARE(grid().GetTopRow(), 17);
    QCOMPARE(grid().GetDropCell(), (CellId{30, 0}));
    QVERIFY(grid().GetCellState(30, 0) & kCellDropTarget);

    // Away from the edge, or out of the grid, it stops.
    SendDrag(grid(), QEvent::DragMove, QPoint(30, 5), rows.get());
    // Back at the top edge, scrolling starts again.
    QVERIFY(grid().IsDragScrolling());
    SendDrag(grid(), QEvent::DragMove, CellCentre(grid(), grid().GetTopRow() + 3, 1), rows.get());
    // Moving away from both edges stops it, and so does leaving the viewport.
    QVERIFY(!grid().IsDragScrolling());
    SendDrag(grid(), QEvent::DragMove, QPoint(30, 5), rows.get());
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid().viewport(), &leave);
    QVERIFY(!grid().IsDragScrolling());
  }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(GridDropTest)
#include "GridDropTest.moc"
