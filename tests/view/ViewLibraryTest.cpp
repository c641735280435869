// The library operations around the host's own work on the library files, Find and user changes.
#include <QLabel>
#include <QTest>

#include "store/CPlaylistDB.h"
#include "tests/view/ViewTestSupport.h"
#include "view/ViewComboBox.h"

namespace {

std::vector<SongRecord> FiveSongs() {
  return {Song(50, "Ann", "One"), Song(40, "Bo", "Two", "C1", "Red card"), Song(30, "Cy", "Three"),
          Song(20, "Di", "Four", "C1", "Red card"), Song(10, "Ed", "Five")};
}

}  // namespace

class ViewLibraryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  // The view lets the library go with the focused song remembered, and after the host's work
  // selects it again only when its record is still the same.
  void RestoreViewReselectsTheRememberedSong_data() {
    QTest::addColumn<QString>("newTitle");
    QTest::addColumn<int>("row");
    QTest::newRow("unchanged") << "Three" << 3;
    QTest::newRow("title changed") << "Another" << 1;
  }
  void RestoreViewReselectsTheRememberedSong() {
    QFETCH(QString, newTitle);
    QFETCH(int, row);
    ViewHome home;
    home.WriteLibrary(FiveSongs());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QTest::keyClick(&view->Grid(), Qt::Key_Down);
    QTest::keyClick(&view->Grid(), Qt::Key_Down);
    QCOMPARE(view->Grid().GetFocusCell().row, 3);

    view->ReleaseLibrary();
    QVERIFY(view->Store() == nullptr);
    QCOMPARE(view->RememberedRow(), 3);
    // The host's work on the file: the third song keeps its place, perhaps not its title.
    std::vector<SongRecord> songs = FiveSongs();
    std::strcpy(songs[2].title, newTitle.toUtf8().constData());
    home.WriteLibrary(songs);

    view->ReloadLibrary();
    QCOMPARE(view->Grid().GetRowCount(), 1);
    view->RestoreView();
    QCOMPARE(view->Grid().GetRowCount(), 6);
    QCOMPARE(view->Grid().GetFocusCell().row, row);
    QVERIFY(view->Grid().IsCellSelected(row, 1));
    QCOMPARE(view->SongNameLabel().text(), row == 3 ? newTitle : QString("One"));
    QCOMPARE(host.panes[1], QString("%1 of 5").arg(row).toStdString());
  }

  // A card selected in Show survives the host's work: the view lists that card again.
  void RestoreViewKeepsTheShowSelection() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary(FiveSongs());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->ShowCombo().setFocus();
    QTest::keyClick(&view->ShowCombo(), Qt::Key_Down);
    QTest::keyClick(&view->ShowCombo(), Qt::Key_Down);
    QCOMPARE(view->ShowCombo().currentText(), QString("Red card"));
    view->ReleaseLibrary();
    view->ReloadLibrary();
    view->RestoreView();
    QCOMPARE(view->ShowCombo().currentText(), QString("Red card"));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Bo - Two", " Di - Four"}));
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 0:00"));
  }

  // After a reload, the first fill lists every song and selects the first.
  void ReloadAndInitialFill() {
    ViewHome home;
    home.WriteLibrary(FiveSongs(), Slot("Red card", "C1"));
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->ReleaseLibrary();
    home.WriteLibrary({Song(10, "Zed", "Only")}, Slot("Red card", "C1"));
    view->ReloadLibrary();
    view->InitialFill();
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Zed - Only"}));
    QCOMPARE(view->ShowCombo().currentIndex(), 0);
    QCOMPARE(view->DefaultLocationCombo().currentText(), QString("Red card"));
    QCOMPARE(view->SongNameLabel().text(), QString("Only"));
    QCOMPARE(host.panes[1], std::string("1 of 1"));
  }

  // Find: the view lists every song and selects the one found, whatever Show listed before.
  void ShowFoundSong() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary(FiveSongs());
    home.WriteUserInfo(2, 0);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->ShowCombo().currentText(), QString("Red card"));
    view->ShowFoundSong(3);
    QCOMPARE(view->ShowCombo().currentIndex(), 0);
    QCOMPARE(view->Grid().GetRowCount(), 6);
    QCOMPARE(view->Grid().GetFocusCell().row, 4);
    QCOMPARE(view->SongNameLabel().text(), QString("Four"));
    for (int unknown : {5, -1, 2147483647}) {
      view->ShowFoundSong(unknown);
      QCOMPARE(view->Grid().GetFocusCell().row, 1);
    }
  }

  // Another user: the view opens that user's library, keeping the Show item when it exists.
  void ReopenLibraryForAnotherUser() {
    ViewHome home;
    ViewHome::Write(home.Home().Path() + "/users.ini",
                    "[user]\nid = 7\nname = Tester\ndirectory = tester\n"
                    "[user]\nid = 8\nname = Other\ndirectory = other\n");
    home.WriteLibrary(FiveSongs());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->Grid().GetRowCount(), 6);
    view->ShowCombo().setFocus();
    QTest::keyClick(&view->ShowCombo(), Qt::Key_Down);  // "Console"
    view->SetCurrentUserName("Other");
    view->ReopenLibrary();
    QCOMPARE(view->Grid().GetRowCount(), 1);
    QCOMPARE(view->ShowCombo().currentText(), QString("Console"));
    QCOMPARE(view->SongNameLabel().text(), QString());
    QVERIFY(view->Store() != nullptr);
    QCOMPARE(view->Store()->Path(), home.Home().Core() + "/other/Halvane Ziduz/playlist.dat");
  }
};

QTEST_MAIN(ViewLibraryTest)
#include "ViewLibraryTest.moc"
