// What the grid shows and how the keyboard and the clipboard move through it.
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "grid/GridImageList.h"
#include "grid/GridPainter.h"
#include "grid/HostColors.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/support/TempDesktopHome.h"

namespace {

// Pixels in a band of rows that are much darker than the background: text.
int DarkPixels(const QImage& image, int top, int bottom) {
  // Counts the pixels with a grey value below 128 in rows top to bottom - 1. The band is clamped
  // to the image, so a band reaching past either edge is cut rather than read out of range.
  int dark = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

// Grabs only the viewport, so pixel coordinates match CellRect and CellCentre, and converts to
// RGB32 so that pixel() gives opaque colours to compare.
QImage Snapshot(CGridCtrl& grid) {
  return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Collects the areas the viewport is asked to repaint.
class PaintRecorder : public QObject {
 public:
  // Installs itself on construction; areas add up until the test resets painted.
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returns false so the widget still gets and handles each paint event.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// Spans the viewport's full width, taking the row's top and height from its Status cell. Gives an
// empty rect when CellRect finds no cell.
QRect RowRect(const CGridCtrl& grid, int row) {
  GridRect rect;
  if (!grid.Geometry().CellRect(row, 0, rect)) return {};
  return QRect(0, rect.y, grid.viewport()->width(), rect.height);
}

}  // namespace

// Each slot runs on a fresh fixture of 40 songs in a 420 x 300 client area, made in init and torn
// down in cleanup.
class GridViewTest : public QObject {
  Q_OBJECT

 private:
  GridFixture m_fixture;
  TestGrid& grid() { return m_fixture.Grid(); }

 private slots:
  void init() {
    // Host colours are reset before and after each test, so colours set by one test do not change
    // another test's pixel checks.
    ResetHostColors();
    m_fixture.SetUp(40);
    grid().setFocus();
  }
  void cleanup() {
    m_fixture.TearDown();
    ResetHostColors();
  }

  void emptyGridSaysSo() {
    // Only the header is left. The band just below it stays blank, and text appears from y 40
    // down. Once a row exists, that text is gone.
    grid().DeleteDataRows();
    const int header = grid().GetFixedRowHeight();
    const QImage empty = Snapshot(grid());
    QCOMPARE(DarkPixels(empty, header + 2, 40), 0);
    QVERIFY(DarkPixels(empty, 40, 40 + grid().fontMetrics().height()) > 20);
    grid().InsertRow(" ");
    QCOMPARE(DarkPixels(Snapshot(grid()), 40, 40 + grid().fontMetrics().height()), 0);
  }

  void rowBackgroundsComeFromTheHostColours() {
    // The checks below find slot 6 behind row 1, slot 5 behind rows 2 and 4, and slot 10 behind
    // the selected row 3.
    SetHostColor(5, MakeColorRef(250, 240, 200));
    SetHostColor(6, MakeColorRef(200, 250, 200));
    SetHostColor(10, MakeColorRef(150, 170, 250));
    grid().SelectRange(3, 0, 3, 2, true);
    const QImage image = Snapshot(grid());
    auto background = [&](int row) {
      GridRect rect;
      // Samples 4 pixels in and 3 down, inside the cell and away from its edges.
      grid().Geometry().CellRect(row, 0, rect);  // the Status cell holds only a blank
      return QColor(image.pixel(rect.x + 4, rect.y + 3));
    };
    QCOMPARE(background(1), QColor(200, 250, 200));
    QCOMPARE(background(2), QColor(250, 240, 200));
    QCOMPARE(background(3), QColor(150, 170, 250));
    QCOMPARE(background(4), QColor(250, 240, 200));
  }

  void cellImagesComeFromTheImageList() {
    GridImageList images(16, 14);
    QPixmap red(16, 14);
    red.fill(QColor(255, 0, 0));
    images.Add(red);
    grid().SetImageList(&images);
    CellItem item;
    item.row = 2;
    item.col = 0;
    item.mask = kCellMaskImage | kCellMaskFormat;
    item.image = 0;
    // The image is centred, so the 16 x 14 red image covers the cell centre sampled below.
    item.format = kDtCenter | kDtVCenter | kDtSingleLine;
    grid().SetCell(item);
    item.row = 3;
    item.image = 5;  // not in the list: nothing is drawn
    grid().SetCell(item);
    const QImage image = Snapshot(grid());
    const QPoint centre2 = CellCentre(grid(), 2, 0);
    const QPoint centre3 = CellCentre(grid(), 3, 0);
    QCOMPARE(QColor(image.pixel(centre2)), QColor(255, 0, 0));
    QCOMPARE(QColor(image.pixel(centre3)), QColor(241, 245, 250));  // the odd rows' colour
    // Detaches the list before images goes out of scope at the end of the test.
    grid().SetImageList(nullptr);
  }

  void imageStripsLoseTheirTransparentColour() {
    // Two 16x14 images side by side: red, then magenta with one blue pixel.
    QImage strip(32, 14, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 16; ++x) strip.setPixel(x, y, qRgb(255, 0, 0));
    strip.setPixel(20, 5, qRgb(0, 0, 255));
    GridImageList images(16, 14);
    // Cuts the 32-pixel strip into two 16-wide images and drops the magenta key colour. The
    // 10-wide strip adds none, so Count is 2.
    images.AddStrip(strip, QColor(255, 0, 255));
    images.AddStrip(QImage(10, 14, QImage::Format_RGB32), Qt::black);  // narrower: nothing
    QCOMPARE(images.Count(), 2);
    QImage canvas(16, 14, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Image 1 is the magenta one. The white canvas still shows at (0, 0), and its blue pixel, at
    // strip x 20, lands at canvas x 4 (20 - 16), y 5.
    images.Draw(painter, 1, 0, 0);
    images.Draw(painter, 7, 0, 0);  // out of range: nothing
    painter.end();
    QCOMPARE(QColor(canvas.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(canvas.pixel(4, 5)), QColor(0, 0, 255));
  }

  void choiceMarkerOnlyWhereTheLocationMayChange() {
    m_fixture.Owner().fixedRows = {2};
    const QImage image = Snapshot(grid());
    auto marker = [&](int row) {
      GridRect rect;
      grid().Geometry().CellRect(row, 2, rect);
      // Looks at the 14 pixel columns at the right edge of the Location cell, leaving out its last
      // pixel row.
      return DarkPixels(image.copy(rect.Right() - 14, rect.y, 14, rect.height - 1), 0, 100);
    };
    QVERIFY(marker(1) > 0);
    QCOMPARE(marker(2), 0);
  }

  void onePaintAsksOnlyAboutTheRowsInView() {
    // With 5040 songs and the view scrolled to row 2500, the count shows that one paint asks the
    // owner only about the visible rows.
    for (int i = 0; i < 5000; ++i) grid().SetRowHeight(grid().InsertRow(" "), 20);
    grid().ScrollRowIntoView(2500);
    m_fixture.Owner().locationQueries = 0;
    (void)Snapshot(grid());
    QCOMPARE(m_fixture.Owner().locationQueries, 14);  // 14 rows of 20 below the header
  }

  void aPartialPaintDrawsWhatAWholePaintDraws() {
    grid().SelectRange(3, 0, 4, 2, false);
    // Selection, focus and an ellipsized title add details whose drawing could differ at the edges
    // of a partial paint.
    grid().SetFocusCell(4, 1);
    grid().SetCellText(5, 1, "A title far too long for its cell, so that it ends in an ellipsis");
    const QSize size = grid().viewport()->size();
    QImage whole(size, QImage::Format_RGB32);
    grid().viewport()->render(&whole);
    // Areas that cut cells, rows and the header in odd places.
    for (const QRect area : {QRect(7, 3, 50, 70), QRect(100, 50, 130, 31), QRect(0, 80, 400, 9),
                             QRect(250, 0, 300, 300)}) {
      QImage part(size, QImage::Format_RGB32);
      // The magenta fill shows any pixel inside the area that the partial render leaves undrawn.
      part.fill(Qt::magenta);
      // The last area reaches past the viewport, so it is clipped to the viewport first.
      const QRect inside = area & QRect(QPoint(), size);
      // Renders only the region, offset to its top-left corner, so its pixels land where the whole
      // render put them.
      grid().viewport()->render(&part, inside.topLeft(), QRegion(inside));
      QCOMPARE(part.copy(inside), whole.copy(inside));
    }
  }

  void changesRepaintOnlyTheCellsTheyTouch() {
    Click(grid(), CellCentre(grid(), 3, 1));
    // Lets the click's repaints finish before the recorder starts, so only later changes are
    // recorded.
    QCoreApplication::processEvents();
    PaintRecorder recorder(grid().viewport());
    m_fixture.Owner().locationQueries = 0;
    grid().SetCellText(7, 1, "New title");
    QCoreApplication::processEvents();
    // Row 7 runs from y 140 to 160 (a 20-pixel header plus 6 rows of 20), and column 1 from x 60
    // to 260. That one cell is all that is repainted.
    QCOMPARE(recorder.painted.boundingRect(), QRect(60, 140, 200, 20));
    QCOMPARE(m_fixture.Owner().locationQueries, 0);  // no Location cell was drawn

    // A click on another row repaints the row that loses the selection and the one that gains
    // it, nothing between them.
    recorder.painted = QRegion();
    Click(grid(), CellCentre(grid(), 8, 1));
    QCoreApplication::processEvents();
    QVERIFY(recorder.painted.contains(RowRect(grid(), 3)));
    QVERIFY(recorder.painted.contains(RowRect(grid(), 8)));
    for (int row = 4; row < 8; ++row) QVERIFY(!recorder.painted.intersects(RowRect(grid(), row)));
    QVERIFY(!recorder.painted.intersects(RowRect(grid(), 0)));
  }

  void pageKeysAtTheEndsKeepTheFocus() {
    Click(grid(), CellCentre(grid(), 3, 1));
    QTest::keyClick(&grid(), Qt::Key_PageUp);  // nothing above to scroll
    QCOMPARE(grid().GetTopRow(), 1);
    QCOMPARE(grid().GetFocusCell().row, 3);
    // End then Up puts the focus on row 39. At the bottom, PageDown leaves it there.
    QTest::keyClick(&grid(), Qt::Key_End);
    QTest::keyClick(&grid(), Qt::Key_Up);
    QTest::keyClick(&grid(), Qt::Key_PageDown);  // nothing below to scroll
    QCOMPARE(grid().GetFocusCell().row, 39);
  }

  void scrollRowIntoView() {
    grid().ScrollRowIntoView(30);
    QVERIFY(grid().Geometry().IsCellFullyVisible(30, 0));
    // The view scrolls only as far as needed, so row 30 becomes the bottom row.
    QVERIFY(!grid().Geometry().IsCellFullyVisible(31, 0));  // just far enough
    // Row 5 lies above the view and becomes the top row.
    grid().ScrollRowIntoView(5);
    QCOMPARE(grid().GetTopRow(), 5);
    // -1 scrolls to the last song, which puts the scroll bar at its maximum.
    grid().ScrollRowIntoView(-1);
    QVERIFY(grid().Geometry().IsCellFullyVisible(40, 0));
    QCOMPARE(grid().verticalScrollBar()->value(), grid().verticalScrollBar()->maximum());
    // Row 0, the header, brings the view back to the first song as its top row.
    grid().ScrollRowIntoView(0);
    QCOMPARE(grid().GetTopRow(), 1);
  }

  void arrowsMoveTheFocusAndSelectRows() {
    Click(grid(), CellCentre(grid(), 2, 1));
    m_fixture.Owner().calls.clear();
    QTest::keyClick(&grid(), Qt::Key_Down);
    QCOMPARE(grid().GetFocusCell(), (CellId{3, 1}));
    QCOMPARE(SelectedRows(grid()), QList<int>{3});
    // Each arrow move hands the selection to the owner once.
    QCOMPARE(m_fixture.Owner().Count("SyncSelection()"), 1);
    QTest::keyClick(&grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(grid()), (QList<int>{3, 4, 5}));
    // Keys without Shift collapse the selection to the focus row, as the last check shows.
    QTest::keyClick(&grid(), Qt::Key_Home);
    QCOMPARE(grid().GetFocusCell().row, 1);
    QTest::keyClick(&grid(), Qt::Key_Up);  // already at the first song
    QCOMPARE(grid().GetFocusCell().row, 1);
    QTest::keyClick(&grid(), Qt::Key_End);
    QCOMPARE(grid().GetFocusCell().row, 40);
    QVERIFY(grid().Geometry().IsCellFullyVisible(40, 1));
    QCOMPARE(SelectedRows(grid()), QList<int>{40});
  }

  void pageDownMovesTheFocusByTheRowsScrolled() {
    Click(grid(), CellCentre(grid(), 2, 1));
    // Fourteen rows of 20 fit below the header. PageDown scrolls the top row from 1 to 15 and
    // moves the focus by the same 14 rows, from 2 to 16.
    QTest::keyClick(&grid(), Qt::Key_PageDown);  // a page of 14 rows
    QCOMPARE(grid().GetTopRow(), 15);
    QCOMPARE(grid().GetFocusCell().row, 16);
  }

  void clipboardCopyCutAndPaste() {
    grid().SelectRange(2, 0, 3, 2, false);
    grid().SetFocusCell(2, 0);
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
    // Rows are copied as lines joined by CRLF and cells joined by tabs. The Status cells hold a
    // single blank.
    QCOMPARE(QApplication::clipboard()->text(),
             QString(" \tSong 2\tConsole\r\n \tSong 3\tConsole"));
    // Of the cut, the test checks only that row 3's Track cell was emptied.
    QTest::keyClick(&grid(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(grid().GetCellText(3, 1), std::string());
    // Paste starts at the focus cell 6,1. Alpha and Beta fill row 6, columns 1 and 2, and Gamma
    // fills row 7, column 1.
    QApplication::clipboard()->setText("Alpha,Beta\r\nGamma");
    grid().SetFocusCell(6, 1);
    QTest::keyClick(&grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid().GetCellText(6, 1), std::string("Alpha"));
    QCOMPARE(grid().GetCellText(6, 2), std::string("Beta"));
    QCOMPARE(grid().GetCellText(7, 1), std::string("Gamma"));
    // The owner records no call during the whole test.
    QVERIFY(m_fixture.Owner().Calls().isEmpty());
  }

  void fitColumnsFollowsTheWidth() {
    grid().resize(700, 300);
    grid().FitColumnsToWidth();
    // Columns 0 and 2 keep 60 and 120. Column 1 takes the rest of the width less one pixel: 699 -
    // 180 = 519.
    const int wide[] = {60, 519, 120};  // 699 pixels
    for (int col = 0; col < 3; ++col) QCOMPARE(grid().GetColumnWidth(col), wide[col]);
    grid().resize(90, 300);
    grid().FitColumnsToWidth();
    // At 90 pixels, columns 1 and 2 both stop at 40, so together the columns run past the width.
    const int narrow[] = {60, 40, 40};  // no column below 40, even past the width
    for (int col = 0; col < 3; ++col) QCOMPARE(grid().GetColumnWidth(col), narrow[col]);
  }

  // The bar shows as soon as the rows overflow and hides when they fit again, without a resize
  // (the scroll area decides on its bars once the events posted by a change are handled).
  void verticalBarFollowsEveryChangeOfTheRows() {
    // A local grid keeps the default frame and scroll bar policy, so its bar can show and hide;
    // the fixture's grid has both bars turned off.
    CGridCtrl grid;
    FillGrid(grid, 3);
    ShowActive(grid);
    const auto barShown = [&grid] {
      QCoreApplication::processEvents();
      return grid.verticalScrollBar()->isVisible();
    };
    QVERIFY(!barShown());
    // Thirty more rows of 20 overflow the 300-pixel height.
    for (int i = 0; i < 30; ++i) grid.SetRowHeight(grid.InsertRow(" "), 20);
    QVERIFY(barShown());
    grid.DeleteDataRows();
    QVERIFY(!barShown());
    // Forty rows without set heights still overflow.
    grid.SetRowCount(40);
    QVERIFY(barShown());
  }

  void insertAndDeleteKeepTheFocusCell() {
    grid().SetFocusCell(10, 1);
    // Inserting at row 1 returns 1 and moves the focus and its content from row 10 to row 11.
    QCOMPARE(grid().InsertRow(" ", 1), 1);
    QCOMPARE(grid().GetFocusCell(), (CellId{11, 1}));
    QCOMPARE(grid().GetCellText(11, 1), std::string("Song 10"));
    // A position equal to the row count is refused with -1.
    QCOMPARE(grid().InsertRow(" ", grid().GetRowCount()), -1);
    // Deleting the focus row returns 1 and resets the focus to an empty CellId.
    QCOMPARE(grid().DeleteRow(11), 1);
    QCOMPARE(grid().GetFocusCell(), CellId{});
    // 40 songs, 14 in view: the last top row is 27, 26 rows below the first.
    QCOMPARE(grid().verticalScrollBar()->maximum(), 26);
  }
};

// QTEST_MAIN runs each private slot in turn, with init before it and cleanup after.
QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"
