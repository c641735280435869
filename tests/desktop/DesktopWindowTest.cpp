// The desktop's window as a person finds it: its menus reached by their keys, what it remembers
// from one start to the next, its Home page and its status bar; in-process and headless, with
// the built module registered into a temporary host folder.
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "desktop/DesktopSettings.h"
#include "desktop/DesktopWindow.h"
#include "desktop/WelcomePage.h"
#include "platform/com/ClassRegistry.h"
#include "tests/desktop/InstallModules.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using desktoptest::InstallAndRegister;

// Where the desktop sends a file to be opened with its program; nothing is started.
class OpenedFiles : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.append(url); }
};

// The window started the way the desktop program starts it.
void Start(DesktopWindow& window) {
  window.RestoreWindow();
  window.show();
  QCOMPARE(window.StartExtension(), QString());
  window.RestoreLastView();
}

QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    if (!action->isSeparator()) texts.append(action->text());
  return texts;
}

QMenu* MenuOf(DesktopWindow& window, const QString& title) {
  for (QAction* action : window.menuBar()->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

void Activate(DesktopWindow& window) {
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

QString HomeFolder(const TempDesktopHome& home) {
  return QString::fromStdString(home.Path());
}

}  // namespace

class DesktopWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "Open"); }
  void cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_opened.urls.clear();
    com::CoFreeUnusedLibraries();
  }

  // The host's menus stay as they were, between a File and a Help menu.
  void MenusOfTheDesktop() {
    TempDesktopHome home;
    DesktopWindow window;
    QCOMPARE(Texts(window.menuBar()->actions()),
             (QStringList{"&File", "&Edit", "&View", "&Users", "&Tools", "&Help"}));
    QCOMPARE(Texts(MenuOf(window, "&File")->actions()), QStringList{"&Quit"});
    QCOMPARE(Texts(MenuOf(window, "&Edit")->actions()),
             (QStringList{"&Delete", "Select &All", "&Find..."}));
    QCOMPARE(Texts(MenuOf(window, "&Tools")->actions()), QStringList{"&Synchronize"});
    QCOMPARE(Texts(MenuOf(window, "&Help")->actions()),
             (QStringList{"Ziduz &Help", "&About Ziduz"}));
    // The help is the view's: without one there is nothing to open.
    QVERIFY(!MenuOf(window, "&Help")->actions().first()->isEnabled());
    QVERIFY(!window.ShowHelp());
  }

  // F1 opens the view's help page from the view and from the Home page alike; Ctrl+Q quits, and
  // the window remembers itself on the way.
  void HelpAndQuitByTheirKeys() {
    TempDesktopHome home;
    QVERIFY(InstallAndRegister(home.Path()));
    DesktopWindow window;
    Start(window);
    Activate(window);
    window.ShowView(1);
    QWidget* inView = window.ExtensionPage()->focusWidget();
    QTest::keyClick(inView != nullptr ? inView : window.ExtensionPage(), Qt::Key_F1);
    QCOMPARE(m_opened.urls.size(), 1);
    QCOMPARE(m_opened.urls[0].fileName(), QStringLiteral("HELPMUSIC.html"));
    QVERIFY(m_opened.urls[0].isLocalFile());

    window.ShowView(0);
    window.Switcher().setFocus();
    QTest::keyClick(&window.Switcher(), Qt::Key_F1);
    QCOMPARE(m_opened.urls.size(), 2);
    QCOMPARE(m_opened.urls[1], m_opened.urls[0]);

    QTest::keyClick(&window.Switcher(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window.isVisible());
    QVERIFY(std::filesystem::exists(home.Path() + "/window.ini"));
  }

  // Alt+H opens the Help menu, A its About item.
  void AboutNamesZiduzAndItsVersion() {
    TempDesktopHome home;
    DesktopWindow window;
    window.show();
    Activate(window);
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    QMenu* help = MenuOf(window, "&Help");
    QVERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_A);
    auto* about = window.findChild<QMessageBox*>();
    QVERIFY(about != nullptr);
    QVERIFY(about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("About Ziduz"));
    QVERIFY2(about->text().startsWith(QStringLiteral("Ziduz " ZIDUZ_VERSION "\n")),
             qPrintable(about->text()));
    about->close();
  }

  void SettingsReadBackAsSaved() {
    TempDesktopHome home;
    const QString folder = HomeFolder(home);
    // Nothing saved yet: the defaults.
    const DesktopSettings none = DesktopSettings::Load(folder);
    QVERIFY(!none.geometry);
    QVERIFY(!none.maximized);
    QCOMPARE(none.scheme, ColorScheme::kDefault);
    QCOMPARE(none.lastView, QString());

    const DesktopSettings cases[] = {
        {QRect(-40, 1200, 900, 700), true, ColorScheme::kHighContrast, QStringLiteral("Ziduz")},
        {QRect(0, 0, 1, 1), false, ColorScheme::kDefault, QStringLiteral("Home")},
        {std::nullopt, false, ColorScheme::kHighContrast, QStringLiteral("Caf\u00e9 = [x]; y")},
    };
    for (const DesktopSettings& saved : cases) {
      std::filesystem::remove(home.Path() + "/window.ini");
      QVERIFY(saved.Save(folder));
      const DesktopSettings loaded = DesktopSettings::Load(folder);
      QCOMPARE(loaded.geometry, saved.geometry);
      QCOMPARE(loaded.maximized, saved.maximized);
      QCOMPARE(loaded.scheme, saved.scheme);
      QCOMPARE(loaded.lastView, saved.lastView);
    }
    // What is not ours, or not a size, leaves the defaults.
    ViewHome::Write(home.Path() + "/window.ini",
                    "[window]\nx=left\ny=0\nwidth=800\nheight=600\ncolors=purple\n");
    const DesktopSettings odd = DesktopSettings::Load(folder);
    QVERIFY(!odd.geometry);
    QCOMPARE(odd.scheme, ColorScheme::kDefault);
    ViewHome::Write(home.Path() + "/window.ini", "[window]\nx=0\ny=0\nwidth=0\nheight=600\n");
    QVERIFY(!DesktopSettings::Load(folder).geometry);
    QVERIFY(!DesktopSettings().Save(QString()));
  }

  // Size, place, colours and the last view come back at the next start.
  void TheWindowComesBackAsItWasLeft() {
    ViewHome home;
    home.WriteLibrary({Song(10, "Ann", "Morning Light")});
    QVERIFY(InstallAndRegister(home.Home().Path()));
    {
      DesktopWindow window;
      Start(window);
      QCOMPARE(window.Switcher().currentRow(), 1);
      window.resize(window.minimumWidth() + 30, window.minimumHeight() + 20);
      window.move(12, 16);
      window.SetColorScheme(DesktopWindow::ColorScheme::kHighContrast);
      window.ShowView(0);
      window.close();
    }
    QSize size;
    {
      DesktopWindow window;
      Start(window);
      size = QSize(window.minimumWidth() + 30, window.minimumHeight() + 20);
      QCOMPARE(window.size(), size);
      QCOMPARE(window.pos(), QPoint(12, 16));
      QCOMPARE(window.Host().Color(10), 0x0000FFFFu);
      QCOMPARE(window.Switcher().currentRow(), 0);
      window.SetColorScheme(DesktopWindow::ColorScheme::kDefault);
      window.ShowView(1);
      window.close();
    }
    DesktopWindow window;
    Start(window);
    QCOMPARE(window.Switcher().currentRow(), 1);
    QCOMPARE(window.Host().Color(10), 0x00F2D4BCu);
  }

  // A window left on a screen that is gone comes back on the screen there is.
  void AWindowOffEveryScreenComesBackOnScreen() {
    TempDesktopHome home;
    DesktopSettings left;
    left.geometry = QRect(5000, -3000, 600, 400);
    QVERIFY(left.Save(HomeFolder(home)));
    DesktopWindow window;
    window.RestoreWindow();
    window.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(QRect(window.pos(), window.size())));
  }

  // At the first start an empty library shows the Home page, whose button leads to the view; a
  // library with songs shows its view.
  void TheFirstStartShowsHowToBegin() {
    for (const bool songs : {false, true}) {
      ViewHome home;
      if (songs) home.WriteLibrary({Song(10, "Ann", "Morning Light")});
      QVERIFY(InstallAndRegister(home.Home().Path()));
      DesktopWindow window;
      Start(window);
      QCOMPARE(window.Switcher().currentRow(), songs ? 1 : 0);
      if (songs) continue;
      QCOMPARE(window.Home().Title()->text(), QStringLiteral("Welcome to Ziduz"));
      QVERIFY(window.Home().Text().contains(QStringLiteral("Add Song")));
      QPushButton* open = window.Home().OpenViewButton();
      QVERIFY(open->isVisible());
      QCOMPARE(open->text(), QStringLiteral("Open Ziduz"));
      QTest::mouseClick(open, Qt::LeftButton);
      QCOMPARE(window.Switcher().currentRow(), 1);
    }
  }

  // Without the module the Home page still says what the program is, and why there is no view.
  void WithoutTheModuleTheHomePageSaysWhy() {
    TempDesktopHome home;
    DesktopWindow window;
    window.RestoreWindow();
    window.show();
    QVERIFY(!window.StartExtension().isEmpty());
    window.RestoreLastView();
    QCOMPARE(window.Switcher().currentRow(), 0);
    QVERIFY(window.Home().Text().contains(QStringLiteral("MP3 songs")));
    QVERIFY(window.Home().Text().contains(QStringLiteral("The Ziduz view is not available: ")));
    QVERIFY(window.Home().OpenViewButton()->isHidden());
  }

  // The user stays named; a sync's note stays until the library changes, and goes with a switch
  // to another user's library.
  void TheStatusBarNamesTheUserAndKeepsTheSyncNoteUntilAChange() {
    ViewHome home;
    ViewHome::Write(home.Home().Path() + "/users.ini",
                    "[user]\nid = 7\nname = Tester\ndirectory = tester\n"
                    "[user]\nid = 8\nname = Second\ndirectory = second\n");
    home.WriteLibrary({Song(20, "Ann", "Morning Light", "0", "", kOnHandheld, 245),
                       Song(10, "Bo", "Two Rivers", "0", "", kOnHandheld, 187)});
    std::filesystem::create_directories(home.Home().Path() + "/device/console");
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    Start(window);
    QCOMPARE(window.User()->text(), QStringLiteral("User: Tester"));

    MenuOf(window, "&Tools")->actions().first()->trigger();
    const QString synced = window.Note()->text();
    QVERIFY2(synced.startsWith(QStringLiteral("Synchronized: ")), qPrintable(synced));
    QCOMPARE(window.Pane(0)->text(), QStringLiteral(" "));
    // The view writes its panes again when shown: nothing changed, the note stays.
    window.ShowView(0);
    window.ShowView(1);
    QCOMPARE(window.Note()->text(), synced);
    QCOMPARE(window.User()->text(), QStringLiteral("User: Tester"));
    // A removal waits for the next sync: the reminder comes, the note goes.
    QVERIFY(!window.RunEditCommand(19025));
    QCOMPARE(window.Pane(0)->text(), QStringLiteral("HotSync to Update"));
    QCOMPARE(window.Note()->text(), QString());

    MenuOf(window, "&Tools")->actions().first()->trigger();
    QVERIFY(!window.Note()->text().isEmpty());
    window.SwitchUser(QStringLiteral("Second"));
    QCOMPARE(window.User()->text(), QStringLiteral("User: Second"));
    QCOMPARE(window.Note()->text(), QString());
  }

  // The window goes no smaller than the view needs: its selectors keep their text.
  void TheMinimumKeepsTheViewUsable() {
    ViewHome home;
    home.WriteLabels({{"Blue card", "C2"}});
    home.WriteLibrary({Song(10, "Ann", "Morning Light")}, {}, Slot("Blue card", "C2"));
    QVERIFY(InstallAndRegister(home.Home().Path()));
    DesktopWindow window;
    Start(window);
    window.resize(100, 100);
    QApplication::processEvents();
    QCOMPARE(window.size(), window.minimumSize());
    const QList<QComboBox*> selectors = window.ExtensionPage()->findChildren<QComboBox*>();
    QVERIFY(!selectors.isEmpty());
    for (QComboBox* selector : selectors) {
      if (!selector->isVisible()) continue;
      const int text = selector->fontMetrics().horizontalAdvance(selector->currentText());
      QVERIFY2(selector->width() > text + selector->height(), qPrintable(selector->currentText()));
      QVERIFY(window.ExtensionPage()->rect().contains(selector->geometry()));
    }
  }

 private:
  OpenedFiles m_opened;
};

QTEST_MAIN(DesktopWindowTest)
#include "DesktopWindowTest.moc"
