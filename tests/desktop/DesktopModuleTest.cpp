// The desktop's main window loading the built module the way the desktop program does: the
// module and the host's module installed and registered into a temporary host folder, the
// control created by ProgID, its view inside the window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "desktop/DesktopWindow.h"
#include "desktop/host/DesktopMenu.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/MenuHandles.h"
#include "store/CPlaylistDB.h"
#include "tests/desktop/InstallModules.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using desktoptest::InstallAndRegister;

QWidget* FindByClass(QWidget* parent, const char* className) {
  for (QWidget* child : parent->findChildren<QWidget*>())
    if (qstrcmp(child->metaObject()->className(), className) == 0) return child;
  return nullptr;
}

// The host's UI object, reached the way the module reaches it.
com::ComPtr<host::IHostUi> HostUi(desktophost::DesktopHost& host) {
  com::ComPtr<host::IHostService> service;
  com::ComPtr<com::IUnknown> application;
  com::ComPtr<host::IHostApplication> app;
  com::ComPtr<com::IUnknown> ui;
  com::ComPtr<host::IHostUi> out;
  if (com::Succeeded(
          host.ClientSite()->QueryInterface(host::IID_IHostService, service.PutVoid())) &&
      com::Succeeded(service->GetApplication(application.Put())) &&
      com::Succeeded(application.As(host::IID_IHostApplication, app)) &&
      com::Succeeded(app->GetUi(ui.Put())))
    ui.As(host::IID_IHostUi, out);
  return out;
}

// Service slot 17 as the module reads it.
std::int32_t IsCurrent(desktophost::DesktopHost& host) {
  com::ComPtr<host::IHostService> service;
  if (com::Failed(host.ClientSite()->QueryInterface(host::IID_IHostService, service.PutVoid())))
    return -1;
  std::int32_t current = -1;
  service->IsCurrent(&current);
  return current;
}

void ClickRow(QListWidget& list, int row) {
  const QRect rect = list.visualItemRect(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

QMenu* MenuOf(DesktopWindow& window, const QString& title) {
  for (QAction* action : window.menuBar()->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

// Opens a menu the way the menu bar does, so that it asks the view first, and closes it again.
void PopUp(QMenu& menu) {
  menu.popup(QPoint(0, 0));
  menu.hide();
}

// The library of a user as the file holds it.
std::vector<SongRecord> LibraryOf(const std::string& user) {
  CPlaylistDB db(user);
  if (db.Open() != 0) return {};
  const int loaded = db.Load();
  db.Close();
  if (loaded != 0) return {};
  return {db.Records().begin(), db.Records().end()};
}

}  // namespace

class DesktopModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    // Nothing of the module is alive between tests: it goes, and the next home loads its own.
    com::CoFreeUnusedLibraries();
  }

  // What "Open With" gives the desktop reaches the view as a drop from the file manager on its
  // list: the song is added to the library shown.
  void FilesGivenToTheDesktopArriveAsADrop() {
    TempDesktopHome home;
    QVERIFY(InstallAndRegister(home.Path()));
    const std::string song = home.Path() + "/light.mp3";
    mp3bytes::WriteFile(
        song, mp3bytes::Id3v2(3, 0, mp3bytes::Frame3("TIT2", std::string("\0Morning Light", 14))) +
                  mp3bytes::Frames({}, 40));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    // Without the view there is nobody to take them.
    QVERIFY(!window.DropFiles({QString::fromStdString(song)}));
    QCOMPARE(window.StartExtension(), QString());
    window.ShowView(0);

    QVERIFY(window.DropFiles({QString::fromStdString(song)}));
    QCOMPARE(window.Switcher().currentRow(), 1);
    QTRY_COMPARE(window.Find(QStringLiteral("Morning Light"), true).size(), std::size_t{1});
  }

  void ShowsTheViewOfTheDefaultUser() {
    TempDesktopHome home;
    QVERIFY(InstallAndRegister(home.Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());

    // The host's Home page and the add-on with its menu text and small bitmap.
    QListWidget& switcher = window.Switcher();
    QCOMPARE(switcher.count(), 2);
    QCOMPARE(switcher.item(0)->text(), QStringLiteral("Home"));
    QCOMPARE(switcher.item(1)->text(), QStringLiteral("Ziduz"));
    QVERIFY(!switcher.item(1)->icon().isNull());
    QCOMPARE(switcher.currentRow(), 1);

    QWidget* view = FindByClass(window.ExtensionPage(), "CMusicDlg");
    QVERIFY(view != nullptr);
    QVERIFY(view->isVisible());
    // The login name's library, made on first use.
    const std::string user = window.Host().CurrentUser();
    QVERIFY(!user.empty());
    QVERIFY(std::filesystem::exists(home.Core() + "/" + user + "/Halvane Ziduz/playlist.dat"));
    // The view moves to the bounds the host draws it in.
    window.resize(1100, 700);
    QApplication::processEvents();
    QCOMPARE(view->geometry(), window.ExtensionPage()->rect());

    if (const QString keep = qEnvironmentVariable("ZIDUZ_KEEP_SCREENSHOT"); !keep.isEmpty())
      window.grab().save(keep, "PNG");
  }

  void SwitcherMakesTheViewNotCurrentAndBack() {
    ViewHome home;
    home.WriteLibrary({Song(20, "Ann", "Morning Light", "0", "", kPendingCopy, 245),
                       Song(10, "Bo", "Two Rivers", "0", "", kOnHandheld, 187)});
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    // The view wrote both panes through the host's status bar.
    QCOMPARE(window.Host().PaneText(0), std::string("HotSync to Update"));
    QCOMPARE(window.Pane(0)->text(), QStringLiteral("HotSync to Update"));
    QCOMPARE(window.Pane(1)->text(), QString::fromStdString(window.Host().PaneText(1)));
    QCOMPARE(IsCurrent(window.Host()), 1);

    ClickRow(window.Switcher(), 0);
    QCOMPARE(IsCurrent(window.Host()), 0);
    QCOMPARE(window.Pane(0)->text(), QStringLiteral(" "));
    // While another view is current, what reaches the host's status bar stays out of the panes.
    com::ComPtr<host::IHostStatusBar> statusBar;
    QVERIFY(com::Succeeded(HostUi(window.Host())->GetStatusBar(statusBar.Put())));
    QVERIFY(com::Succeeded(statusBar->SetPaneText(1, com::AnsiToBstr("7 of 9"))));
    QCOMPARE(window.Pane(1)->text(), QStringLiteral(" "));
    // Shown again, the view writes its own panes over what arrived meanwhile.
    ClickRow(window.Switcher(), 1);
    QCOMPARE(IsCurrent(window.Host()), 1);
    QCOMPARE(window.Pane(0)->text(), QStringLiteral("HotSync to Update"));
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 2"));
  }

  void EditItemsFollowTheMenuHandle() {
    TempDesktopHome home;
    QVERIFY(InstallAndRegister(home.Path()));
    DesktopWindow window;
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    QAction* deleteItem = window.EditItem(19025);
    QAction* selectAll = window.EditItem(19027);
    QVERIFY(deleteItem != nullptr && selectAll != nullptr);
    // An empty library: the view greys both.
    QVERIFY(!deleteItem->isEnabled());
    QVERIFY(!selectAll->isEnabled());

    const com::ComPtr<host::IHostUi> ui = HostUi(window.Host());
    QVERIFY(ui);
    std::uint32_t menu = 0;
    QVERIFY(com::Succeeded(ui->GetMenuHandle(&menu)));
    std::int32_t command = 0;
    QVERIFY(com::Succeeded(ui->TranslateCommandKey(19025, &command)));

    com::EnableMenuItem(menu, static_cast<std::uint32_t>(command), com::MF_ENABLED);
    QVERIFY(deleteItem->isEnabled());
    QVERIFY(!selectAll->isEnabled());
    com::EnableMenuItem(menu, static_cast<std::uint32_t>(command), com::MF_GRAYED);
    QVERIFY(!deleteItem->isEnabled());
  }

  // Find lists the view's answers; going to one selects the song, which Delete then removes
  // through the view (offscreen its confirmation answers OK by itself).
  void FindGoToAndDeleteRunThroughTheView() {
    ViewHome home;
    home.WriteLibrary({Song(30, "Ann", "Morning Light", "0", "", kOnHandheld, 245),
                       Song(20, "Bo", "Two Rivers", "2A", "", kOnHandheld, 187),
                       Song(10, "Cy", "Rivers Wide", "0", "", kOnHandheld, 200)});
    home.WriteLabels({{"", "2A"}});
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());

    // The view does not answer for Delete and Select All: they keep the state it gave them.
    QMenu* edit = MenuOf(window, QStringLiteral("&Edit"));
    QVERIFY(edit != nullptr);
    const com::ComPtr<host::IHostUi> ui = HostUi(window.Host());
    std::uint32_t menu = 0;
    QVERIFY(com::Succeeded(ui->GetMenuHandle(&menu)));
    com::EnableMenuItem(menu, static_cast<std::uint32_t>(desktophost::CommandIdForKey(19025)),
                        com::MF_GRAYED);
    PopUp(*edit);
    QVERIFY(!window.EditItem(19025)->isEnabled());
    QVERIFY(window.EditItem(19027)->isEnabled());

    FindDialog* find = window.OpenFind();
    find->Text().setText(QStringLiteral("RIVERS"));
    QTest::mouseClick(&find->FindButton(), Qt::LeftButton);
    // Without match case both match, in library order; a card with an empty label has no text.
    QCOMPARE(find->Answers().count(), 2);
    QCOMPARE(find->Answers().item(0)->text(), QStringLiteral("Two Rivers"));
    QCOMPARE(find->Answers().item(1)->text(), QStringLiteral("Rivers Wide \u2014 Console"));
    find->MatchCase().setChecked(true);
    QTest::mouseClick(&find->FindButton(), Qt::LeftButton);
    QCOMPARE(find->Answers().item(0)->text(), QStringLiteral("No songs found."));
    const std::vector<FoundSong> cased = window.Find(QStringLiteral("Rivers"), true);
    QCOMPARE(cased.size(), std::size_t{2});
    QCOMPARE(cased[1].position, 2);
    QCOMPARE(window.Find(QStringLiteral("Wide"), true).size(), std::size_t{1});

    find->MatchCase().setChecked(false);
    find->Text().setText(QStringLiteral("light"));
    QTest::mouseClick(&find->FindButton(), Qt::LeftButton);
    QCOMPARE(find->Answers().count(), 1);
    // From the Home page, going to the answer shows the view with the song selected.
    ClickRow(window.Switcher(), 0);
    find->Answers().setCurrentRow(0);
    QTest::keyClick(&find->Answers(), Qt::Key_Return);
    QCOMPARE(window.Switcher().currentRow(), 1);
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 3"));
    PopUp(*edit);
    QVERIFY(window.EditItem(19025)->isEnabled());

    // The view does the removal; the host has nothing of its own to do.
    QVERIFY(!window.RunEditCommand(19025));
    // A song on the console stays in the file, marked for removal at the next sync, and hidden.
    const std::vector<SongRecord> left = LibraryOf("Tester");
    QCOMPARE(left.size(), std::size_t{3});
    QCOMPARE(QString::fromLatin1(left[0].title), QStringLiteral("Morning Light"));
    QCOMPARE(left[0].changeFlags & kSongDeleted, kSongDeleted);
    QCOMPARE(left[1].changeFlags & kSongDeleted, 0);
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 2"));
  }

  // Keys in the view reach it through the host first: releasing R removes the selected song.
  void KeysInTheViewGoThroughTheHost() {
    ViewHome home;
    home.WriteLibrary({Song(20, "Ann", "Morning Light"), Song(10, "Bo", "Two Rivers")});
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* grid = FindByClass(window.ExtensionPage(), "CGridCtrl");
    QVERIFY(grid != nullptr);
    grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), grid);

    QTest::keyPress(grid, Qt::Key_R);
    QCOMPARE(LibraryOf("Tester")[0].changeFlags & kSongDeleted, 0);
    QTest::keyRelease(grid, Qt::Key_R);
    const std::vector<SongRecord> left = LibraryOf("Tester");
    QCOMPARE(left[0].changeFlags & kSongDeleted, kSongDeleted);
    QCOMPARE(left[1].changeFlags & kSongDeleted, 0);
  }

  // A switch while another view is current waits for the view to be shown; the last one wins.
  void UsersMenuSwitchesTheViewsLibrary() {
    ViewHome home;
    home.WriteLibrary({Song(10, "Ann", "Second's Song", "0"), Song(20, "Bo", "Second's Other"),
                       Song(30, "Cy", "Second's Third")});
    const std::string second = home.Home().Core() + "/second/Halvane Ziduz/";
    std::filesystem::create_directories(second);
    std::filesystem::copy_file(home.LibraryFile(), second + "playlist.dat");
    home.WriteLibrary({Song(10, "Ann", "Morning Light"), Song(20, "Bo", "Two Rivers")});
    ViewHome::Write(home.Home().Path() + "/users.ini",
                    "[user]\nid = 7\nname = Tester\ndirectory = tester\n"
                    "[user]\nid = 8\nname = Second\ndirectory = second\n");
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 2"));

    PopUp(window.UsersMenu());
    const QList<QAction*> users = window.UsersMenu().actions();
    QCOMPARE(users.size(), 2);
    QCOMPARE(users[0]->text(), QStringLiteral("Tester"));
    QVERIFY(users[0]->isChecked());
    users[1]->trigger();
    QCOMPARE(window.Host().CurrentUser(), std::string("Second"));
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 3"));

    ClickRow(window.Switcher(), 0);
    window.SwitchUser(QStringLiteral("Tester"));
    window.SwitchUser(QStringLiteral("Second"));
    window.SwitchUser(QStringLiteral("Tester"));
    ClickRow(window.Switcher(), 1);
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 2"));
  }

  // The view lets go of its library for the sync and reloads it after: the pending song is on
  // the console now, and nothing waits for the next sync.
  void SynchronizeCopiesAPendingSong() {
    ViewHome home;
    const std::string music = home.Home().Path() + "/music/";
    std::filesystem::create_directories(music);
    // Not an MP3 at all: the sync copies bytes, it does not read them.
    ViewHome::Write(music + "light.mp3", "ID3 bytes of a song");
    SongRecord pending = Song(20, "Ann", "Morning Light", "0", "", kPendingCopy, 245);
    std::strncpy(pending.sourcePath, (music + "light.mp3").c_str(), sizeof pending.sourcePath - 1);
    std::memset(pending.deviceFileName, 0, sizeof pending.deviceFileName);
    std::strncpy(pending.deviceFileName, "Morning Light.mp3", sizeof pending.deviceFileName - 1);
    home.WriteLibrary({pending, Song(10, "Bo", "Two Rivers", "0", "", kOnHandheld, 187)});
    std::filesystem::create_directories(home.Home().Path() + "/device/console");
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    QCOMPARE(window.Pane(0)->text(), QStringLiteral("HotSync to Update"));

    QMenu* tools = MenuOf(window, QStringLiteral("&Tools"));
    QVERIFY(tools != nullptr);
    tools->actions().first()->trigger();
    QCOMPARE(window.Note()->text(),
             QStringLiteral("Synchronized: 1 copied, 0 removed, 0 waiting for a card."));
    QCOMPARE(window.Pane(0)->text(), QStringLiteral(" "));
    QCOMPARE(window.Pane(1)->text(), QStringLiteral("1 of 2"));
    const std::vector<SongRecord> synced = LibraryOf("Tester");
    QCOMPARE(synced.size(), std::size_t{2});
    QCOMPARE(synced[0].syncState, kOnHandheld);
    QVERIFY(std::filesystem::exists(home.Home().Path() + "/device/console/Morning Light.mp3"));

    if (const QString keep = qEnvironmentVariable("ZIDUZ_KEEP_SYNC_SCREENSHOT"); !keep.isEmpty())
      window.grab().save(keep, "PNG");
  }

  void ColorSchemeReachesTheView() {
    ViewHome home;
    home.WriteLibrary({Song(10, "Ann", "Morning Light")});
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    window.resize(1000, 640);
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    QWidget* grid = FindByClass(window.ExtensionPage(), "CGridCtrl");
    QVERIFY(grid != nullptr);
    // Inside the selected first row, right of its text.
    const QPoint empty(grid->width() * 2 / 3, 26);
    const QColor before = grid->grab().toImage().pixelColor(empty);

    QMenu* view = MenuOf(window, QStringLiteral("&View"));
    QVERIFY(view != nullptr);
    view->actions().first()->menu()->actions()[1]->trigger();
    QCOMPARE(window.Host().Color(10), 0x0000FFFFu);
    QCOMPARE(window.Host().Color(3), 0x00000000u);
    // The view read the table again and drew with it.
    const QColor after = grid->grab().toImage().pixelColor(empty);
    QVERIFY2(after != before, qPrintable(after.name()));

    window.SetColorScheme(DesktopWindow::ColorScheme::kDefault);
    QCOMPARE(window.Host().Color(10), 0x00F2D4BCu);
    QCOMPARE(grid->grab().toImage().pixelColor(empty), before);
  }

  // A name the view could only hold cut opens no library: the view says why.
  void TooLongUserNameIsRefusedInTheView() {
    TempDesktopHome home;
    const std::string name(120, 'n');
    std::filesystem::create_directories(home.Path());
    {
      std::FILE* users = std::fopen((home.Path() + "/users.ini").c_str(), "w");
      QVERIFY(users != nullptr);
      std::fprintf(users, "[user]\nid = 3\nname = %s\ndirectory = long\n", name.c_str());
      std::fclose(users);
    }
    QVERIFY(InstallAndRegister(home.Path()));
    DesktopWindow window;
    window.show();
    QCOMPARE(window.StartExtension(), QString());
    QVERIFY(FindByClass(window.ExtensionPage(), "CMusicDlg") == nullptr);
    auto* label = window.ExtensionPage()->findChild<QLabel*>();
    QVERIFY(label != nullptr);
    QVERIFY(label->text().contains(QStringLiteral("no music library is opened")));
    QVERIFY(label->text().contains(QString::fromStdString(name)));
    QVERIFY(!std::filesystem::exists(home.Core() + "/long/Halvane Ziduz/playlist.dat"));
  }

  void WithoutRegistrationTheHomePageSaysWhy() {
    TempDesktopHome home;
    DesktopWindow window;
    window.show();
    const QString problem = window.StartExtension();
    QVERIFY(!problem.isEmpty());
    QCOMPARE(window.Switcher().count(), 1);
    QCOMPARE(window.ExtensionPage(), nullptr);
  }
};

QTEST_MAIN(DesktopModuleTest)
#include "DesktopModuleTest.moc"
