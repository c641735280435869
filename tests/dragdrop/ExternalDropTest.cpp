// Files dragged from another program onto the song list, through a real X server: the drag
// source is a program of its own, the pointer is moved by xdotool, and the window system carries
// the drop. Run by run-under-xvfb.sh, which starts the server and a window manager.
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "tests/view/ViewAddSupport.h"

namespace {

// The pointer as a person moves it: press on the source, a few steps, release over the target.
// Places are given in each window's own coordinates: the window manager's frames move windows
// after they are shown, which a program learns only later.
QStringList DragMoves(const QString& sourceTitle, WId target, QPoint to) {
  const QString window = QString::number(target);
  QStringList args{"search", "--sync", "--name", sourceTitle, "mousemove", "--window", "%1", "110",
                   "45", "mousedown", "1"};
  const auto moveTo = [&](const QString& in, QPoint point) {
    args << "sleep" << "0.3" << "mousemove" << "--window" << in << QString::number(point.x())
         << QString::number(point.y());
  };
  moveTo("%1", {130, 50});
  moveTo(window, to - QPoint(6, 0));
  moveTo(window, to);
  args << "sleep" << "0.4" << "mouseup" << "1";
  return args;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " | ") + text;
  return joined;
}

}  // namespace

class ExternalDropTest : public QObject {
  Q_OBJECT

 private slots:
  // Under Show "Red" the dropped files go to the card Red, whatever the Default Location says,
  // and their rows join the list.
  void filesFromAnotherProgramAreAddedWithTheShownLocation() {
    ViewHome home;
    MusicFolder music(home);
    SongRecord old = Song(0x10000, "Old Artist", "Old Song", "AAA", "Red", kOnHandheld, 60);
    text::CopyToArea(old.sourcePath, "/elsewhere/old.mp3");
    home.WriteLibrary({old}, Slot("Red", "AAA"), Slot("Blue", "BBB"));
    home.WriteLabels({{"Red", "AAA"}, {"Blue", "BBB"}});
    home.WriteUserInfo(2, 0);  // Show "Red", Default Location "Console"
    const std::string one = music.Song("one.mp3");
    const std::string two = music.Song("two.mp3");

    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->move(300, 120);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QCOMPARE(view->ShowCombo().currentText(), QString("Red"));
    CGridCtrl& grid = view->Grid();
    GridRect row;
    QVERIFY(grid.Geometry().CellRect(1, 1, row));
    const QPoint target = grid.viewport()->mapTo(view.get(), QPoint(row.x + 20, row.y + row.height / 2));

    QProcess source;
    source.start(DRAG_SOURCE, {QString::fromStdString(one), QString::fromStdString(two)});
    QVERIFY2(source.waitForStarted(), "the drag source did not start");
    QByteArray ready;
    while (!ready.contains('\n') && source.waitForReadyRead(10000)) ready += source.readLine();
    QVERIFY2(ready.startsWith("ready"),
             qPrintable("the drag source said: " + QString::fromUtf8(ready)));

    QProcess pointer;
    pointer.start("xdotool", DragMoves("Ziduz test drag source", view->winId(), target));
    QVERIFY2(pointer.waitForStarted(), "xdotool did not start");
    // What the other programs said, for a drop that did not arrive.
    const auto said = [&] {
      return "; the drag source said: " +
             QString::fromUtf8(source.readAllStandardOutput() + source.readAllStandardError()) +
             "; xdotool said: " + QString::fromUtf8(pointer.readAllStandardError()) +
             "; the view said: " + QString::fromStdString(Joined(host.messages)) +
             "; rows: " + QString::number(grid.GetRowCount()) + " stored: " +
             QString::number(StoredSongs().size());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(StoredSongs().size() == 3,
                              qPrintable("the dropped songs were not added" + said()), 20000);
    pointer.waitForFinished(10000);
    source.kill();
    source.waitForFinished(10000);

    const std::vector<StoredSong> songs = StoredSongs();
    // A batch runs in descending order and each song goes to the top: one, two, then the old.
    QCOMPARE(songs[0].source, one);
    QCOMPARE(songs[1].source, two);
    QCOMPARE(songs[0].cardId, std::string("AAA"));
    QCOMPARE(songs[1].cardId, std::string("AAA"));
    QCOMPARE(grid.GetRowCount(), 4);
    for (int r = 1; r <= 2; ++r) QCOMPARE(grid.GetCellText(r, 2), std::string("Red"));
    QVERIFY(host.messages.empty());
  }
};

QTEST_MAIN(ExternalDropTest)
#include "ExternalDropTest.moc"
