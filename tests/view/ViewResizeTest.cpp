// The bar's drag and the saved layout, with real mouse events on a shown view.
#include <QMouseEvent>
#include <QTest>

#include "cards/CCardLabels.h"
#include "cards/LayoutFile.h"
#include "tests/view/ViewTestSupport.h"
#include "view/HeaderStatic.h"
#include "view/SplitterBar.h"

namespace {

SplitterBar& Bar(CMusicDlg& view) {
  return *view.findChild<SplitterBar*>();
}

// Drags the bar by `dx` with the left button; `end` finishes the drag.
template <typename End>
void Drag(SplitterBar& bar, int dx, End end) {
  const QPoint middle = bar.rect().center();
  QTest::mousePress(&bar, Qt::LeftButton, {}, middle);
  QTest::mouseMove(&bar, middle + QPoint(dx, 0));
  end(middle + QPoint(dx, 0));
}

std::vector<int> Columns(const CGridCtrl& grid) {
  return {grid.GetColumnWidth(0), grid.GetColumnWidth(1), grid.GetColumnWidth(2)};
}

}  // namespace

class ViewResizeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  // The location header frames only its text, centred; a long label fills the box.
  void LocationHeaderHugsItsText() {
    ViewHome home;
    home.WriteLibrary({Song(2, "Ann", "One"), Song(1, "Bob", "Two", "C1", std::string(60, 'W'))});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    auto& location = dynamic_cast<HeaderStatic&>(view->LocationNameLabel());
    QCOMPARE(location.text(), QString("Console"));
    const QRect console = location.TextBox();
    QCOMPARE(console.width(), location.fontMetrics().horizontalAdvance("Console") + 8);
    QCOMPARE(console.left(), (location.width() - console.width()) / 2);
    view->ShowDetails(2);
    QCOMPARE(location.TextBox(), location.rect());
    view->ShowDetails(CMusicDlg::kNoRow);
    QVERIFY(!location.TextBox().isValid());
  }

  void BarDraggedFarLeftLeavesTheMinimum() {
    ViewHome home;
    home.WriteLibrary({Song(1, "Ann", "One")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    SplitterBar& bar = Bar(*view);
    // 13/20 of 700.
    QCOMPARE(bar.x(), 455);
    Drag(bar, -1000, [&](QPoint at) { QTest::mouseRelease(&bar, Qt::LeftButton, {}, at); });
    const QRect grid = view->Grid().geometry();
    QCOMPARE(grid.x(), 18);
    QCOMPARE(bar.x(), 218);
    QCOMPARE(grid.x() + grid.width(), 217);
    QCOMPARE(view->SongNameLabel().x(), 223);
  }

  // Escape and the right button end the drag where the bar was last shown.
  void EscapeAndRightButtonKeepTheLastPlace() {
    ViewHome home;
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    SplitterBar& bar = Bar(*view);
    Drag(bar, -50, [&](QPoint) { QTest::keyClick(&bar, Qt::Key_Escape); });
    QCOMPARE(bar.x(), 405);
    QVERIFY(!bar.IsDragging());
    // Moving on after the drag ended moves nothing.
    QTest::mouseMove(&bar, bar.rect().center() + QPoint(-30, 0));
    QCOMPARE(bar.x(), 405);

    Drag(bar, 20, [&](QPoint at) { QTest::mousePress(&bar, Qt::RightButton, {}, at); });
    QCOMPARE(bar.x(), 425);
    QVERIFY(!bar.IsDragging());
  }

  // A refill of the list at the same size keeps the columns where they were: the layout's fit
  // with or without a scroll bar, and widths the user set by dragging a header border.
  void ColumnsHoldStillAcrossARefill() {
    for (int songs : {2, 60}) {
      ViewHome home;
      std::vector<SongRecord> library;
      for (int id = 1; id <= songs; ++id) library.push_back(Song(id, "Ann", "Song"));
      home.WriteLibrary(library);
      FakeHost host;
      auto view = StartView(host);
      QVERIFY(view);
      CGridCtrl& grid = view->Grid();
      const std::vector<int> fitted = Columns(grid);
      view->ReloadForShownUser(host.userName);
      QCOMPARE(Columns(grid), fitted);

      // The border between Track and Location, in the header row, dragged 30 pixels left.
      const QPoint border(grid.GetColumnWidth(0) + grid.GetColumnWidth(1) - 1,
                          grid.GetRowHeight(0) / 2);
      const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                            Qt::MouseButtons held) {
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), button, held, {});
        QApplication::sendEvent(grid.viewport(), &event);
      };
      send(QEvent::MouseMove, border, Qt::NoButton, Qt::NoButton);
      send(QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
      send(QEvent::MouseMove, border - QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
      send(QEvent::MouseButtonRelease, border - QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
      const std::vector<int> dragged = Columns(grid);
      QVERIFY(dragged != fitted);
      view->ReloadForShownUser(host.userName);
      QCOMPARE(Columns(grid), dragged);
    }
  }

  // The view is never narrower than its minimum, and there the Track column keeps room for a
  // title: Status gives up its spare room first.
  void AtItsNarrowestTheTrackColumnStaysReadable() {
    ViewHome home;
    home.WriteLibrary({Song(1, "Ann", "One"), Song(2, "Bob", "Two")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QVERIFY(view->minimumWidth() >= view->DesignSize().width());
    view->resize(view->DesignSize());
    QApplication::processEvents();
    QCOMPARE(view->width(), view->minimumWidth());
    CGridCtrl& grid = view->Grid();
    QVERIFY2(grid.GetColumnWidth(1) >= 20 * grid.fontMetrics().averageCharWidth(),
             qPrintable(QString::number(grid.GetColumnWidth(1))));
    const int statusHeader = grid.fontMetrics().horizontalAdvance("Status");
    QVERIFY(grid.GetColumnWidth(0) >= statusHeader);
    // The total of a large library shows whole beside the buttons.
    QLabel& total = view->TotalTimeLabel();
    total.setText("Total Time : 6652:20:00");
    QVERIFY(total.width() >= total.fontMetrics().horizontalAdvance(total.text()));
    QVERIFY(total.x() > view->RemoveButton().geometry().right());
  }

  void ReopeningRestoresAtTheSameSizeOnly() {
    ViewHome home;
    home.WriteLibrary({Song(1, "Ann", "One")});
    // The host's installation folder, where "Ziduz.dsk" lives.
    std::filesystem::create_directories(home.Home().Path() + "/install");
    FakeHost host;
    std::vector<int> columns;
    {
      auto view = StartView(host);
      QVERIFY(view);
      SplitterBar& bar = Bar(*view);
      Drag(bar, -100, [&](QPoint at) { QTest::mouseRelease(&bar, Qt::LeftButton, {}, at); });
      QCOMPARE(bar.x(), 355);
      view->Grid().SetColumnWidth(2, 120);
      columns = Columns(view->Grid());
    }
    ViewLayout saved;
    QCOMPARE(ReadLayoutFile(LayoutFilePath(), saved), 0);
    QCOMPARE(saved.splitterLeft, 355);
    QCOMPARE(saved.columnWidths[2], 120);
    QCOMPARE(saved.viewWidth, 700);
    QCOMPARE(saved.viewHeight, 500);

    auto same = StartView(host);
    QVERIFY(same);
    QCOMPARE(Bar(*same).x(), 355);
    QCOMPARE(Columns(same->Grid()), columns);
    same.reset();

    auto other = std::make_unique<CMusicDlg>(host, host, host, CCardLabels::Instance());
    QVERIFY(other->Initialize());
    other->resize(800, 500);
    other->show();
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    QCOMPARE(Bar(*other).x(), 520);
  }
};

QTEST_MAIN(ViewResizeTest)
#include "ViewResizeTest.moc"
