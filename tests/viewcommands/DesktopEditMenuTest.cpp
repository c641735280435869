// The stand-in host's Edit menu: Delete and Select All run the view's commands and follow it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "desktop/DesktopWindow.h"
#include "tests/viewcommands/CommandsTestSupport.h"

class DesktopEditMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  void DeleteAndSelectAllRunTheViewsCommands() {
    ViewHome home;
    home.WriteLibrary({SourcedSong(30, "One", "/m/1.mp3"), SourcedSong(20, "Two", "/m/2.mp3"),
                       SourcedSong(10, "Three", "/m/3.mp3")});
    DesktopWindow window(false);  // message boxes answer OK without a person
    QVERIFY(window.StartView());
    window.resize(900, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QList<QAction*> edit = window.menuBar()->actions().at(0)->menu()->actions();
    QAction* deleteItem = edit.at(0);
    QAction* selectAll = edit.at(1);
    QCOMPARE(deleteItem->shortcut(), QKeySequence(QKeySequence::Delete));
    QVERIFY(deleteItem->isEnabled());
    QVERIFY(selectAll->isEnabled());

    CMusicDlg& view = *window.View();
    view.Grid().setFocus();
    selectAll->trigger();
    QCOMPARE(view.SelectedRowCount(), 3);

    // The Delete key reaches the menu's item, which removes what is selected.
    QTest::keyClick(&view.Grid(), Qt::Key_Delete);
    QCOMPARE(view.Grid().GetRowCount(), 1);
    QVERIFY(LibraryOnDisk().empty());
    QVERIFY(!deleteItem->isEnabled());
    QVERIFY(!selectAll->isEnabled());

    // Without a selected row, Delete asks nothing and changes nothing.
    deleteItem->setEnabled(true);
    deleteItem->trigger();
    QCOMPARE(view.Grid().GetRowCount(), 1);
  }
};

QTEST_MAIN(DesktopEditMenuTest)
#include "DesktopEditMenuTest.moc"
