// The desktop program, started as a person would start it, with the module registered into its
// host folder by the registration program.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "tests/desktop/InstallModules.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using desktoptest::InstallAndRegister;

struct Run {
  int exitCode = -1;
  QString err;
};

// Runs ziduz-desktop in the hermetic home with `arguments`; `display` false takes away every way
// to a display.
Run RunDesktop(const QStringList& arguments, bool display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // What the run shows is checked here; at its exit the whole program may find a Qt allocation
  // still in flight, depending on timing. The view's leaks are the in-process tests' to find.
  const QString asan = env.value("ASAN_OPTIONS");
  env.insert("ASAN_OPTIONS", (asan.isEmpty() ? "" : asan + ":") + "detect_leaks=0");
  if (!display)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(ZIDUZ_DESKTOP, arguments);
  Run run;
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // A home with nothing but the registered module: the embedded default user's empty library.
  void ScreenshotOfAFreshHome() {
    TempDesktopHome home;
    QVERIFY(InstallAndRegister(home.Path()));
    const QString png = QString::fromStdString(home.Path() + "/shot.png");
    const Run run = RunDesktop({"--screenshot", png}, true);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 640 && image.width() <= 4000);
    QVERIFY(image.height() >= 400 && image.height() <= 4000);
  }

  // Without the module the window still draws, and the run says why it shows no view.
  void ScreenshotWithoutTheModule() {
    TempDesktopHome home;
    const QString png = QString::fromStdString(home.Path() + "/shot.png");
    const Run run = RunDesktop({"--screenshot", png}, true);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("the Ziduz view is not available"), qPrintable(run.err));
    QVERIFY(!QImage(png).isNull());
  }

  // A library with songs; ZIDUZ_KEEP_SCREENSHOT names a file to keep the picture in.
  void ScreenshotWithSongs() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}, {"Blue card", "C2"}});
    home.WriteLibrary({Song(50, "Ann Arbor", "Morning Light", "0", "", kOnHandheld, 245),
                       Song(40, "Bo Diddle", "Two Rivers", "C1", "Red card", kPendingCopy, 187),
                       Song(30, "", "Untitled", "C2", "Blue card", 3, 3725),
                       Song(20, "Cy", "Quiet Hours", "0", "", 4, 59),
                       Song(10, "Di", "Locked", "C1", "Red card", 5, 605)},
                      Slot("Red card", "C1"), Slot("Blue card", "C2"));
    QVERIFY(InstallAndRegister(home.Home().Path()));
    const QString png = QString::fromStdString(home.Home().Path() + "/shot.png");
    const Run run = RunDesktop({"--screenshot", png}, true);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!QImage(png).isNull());
    if (const QString keep = qEnvironmentVariable("ZIDUZ_KEEP_SCREENSHOT"); !keep.isEmpty()) {
      QFile::remove(keep);
      QFile::copy(png, keep);
    }
  }

  void WithoutADisplayItSaysSo() {
    TempDesktopHome home;
    const Run run = RunDesktop({}, false);
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("no display"), qPrintable(run.err));
  }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
