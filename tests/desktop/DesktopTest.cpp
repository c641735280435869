// The desktop program, started as a person would start it.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "tests/view/ViewTestSupport.h"

namespace {

struct Run {
  int exitCode = -1;
  QString err;
};

// Runs ziduz-desktop in the hermetic home with `arguments`; `display` false takes away every way
// to a display.
Run RunDesktop(const QStringList& arguments, bool display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
  // A home with nothing in it: the embedded default user's empty library, and the extension's
  // page put in place.
  void ScreenshotOfAFreshHome() {
    TestHome home;
    const QString png = QString::fromStdString(home.Path() + "/shot.png");
    const Run run = RunDesktop({"--screenshot", png}, true);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 640 && image.width() <= 4000);
    QVERIFY(image.height() >= 400 && image.height() <= 4000);
    QVERIFY(QFile::exists(QString::fromStdString(home.Path() + "/install/Ziduz.html")));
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
    TestHome home;
    const Run run = RunDesktop({}, false);
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("no display"), qPrintable(run.err));
  }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
