// The desktop's main window loading the built module the way the desktop program does: the
// module and the host's module installed and registered into a temporary host folder, the
// control created by ProgID, its view inside the window.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>

#include "desktop/DesktopWindow.h"
#include "desktop/host/DesktopMenu.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/MenuHandles.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// Copies both modules and the add-on's files into the host's installation folder and registers
// the modules there.
bool InstallAndRegister(const std::string& home) {
  const std::filesystem::path install = home + "/install";
  std::filesystem::create_directories(install);
  for (const char* file : {"Ziduz.html", "Music16.bmp", "Music32.bmp"})
    std::filesystem::copy_file(std::filesystem::path(INSTALL_FILES) / file, install / file);
  for (const char* module : {DESKTOP_HOST_MODULE, KAVEL_MODULE}) {
    const std::filesystem::path target = install / std::filesystem::path(module).filename();
    std::filesystem::copy_file(module, target);
    QProcess regsvr;
    regsvr.start(ZIDUZ_REGSVR, {QString::fromStdString(target.string())});
    if (!regsvr.waitForFinished(60000) || regsvr.exitCode() != 0) return false;
  }
  return true;
}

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

}  // namespace

class DesktopModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    // Nothing of the module is alive between tests: it goes, and the next home loads its own.
    com::CoFreeUnusedLibraries();
  }

  void ShowsTheViewOfTheDefaultUser() {
    TestHome home;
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
    TestHome home;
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

  // A name the view could only hold cut opens no library: the view says why.
  void TooLongUserNameIsRefusedInTheView() {
    TestHome home;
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
    TestHome home;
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
