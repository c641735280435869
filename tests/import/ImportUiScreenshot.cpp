// Draws the Add File dialog and the copying window into PNGs, to look at.
// Usage: importui_screenshot [folder]; writes add-file.png and copying.png there (default /tmp).
#include <QComboBox>
#include <QTest>

#include "import/CCopyingFileDlg.h"
#include "import/CMyFileDlg.h"
#include "tests/import/ImportUiFixture.h"

int main(int argc, char** argv) {
  ImportUiFixture fixture;
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "/tmp";
  fixture.Song("Nocturne.mp3");
  fixture.Song("The Long Road Home.MP3");

  CMyFileDlg dialog(nullptr);
  dialog.setDirectory(QString::fromStdString(fixture.Music()));
  for (const char* choice : {"Console", "Red card", "Blue card"}) dialog.AddLocation(choice);
  dialog.SetLocationIndex(1);
  dialog.resize(640, 420);
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
  QTest::qWait(300);  // the folder is listed by a thread of the toolkit
  dialog.grab().save(folder + "/add-file.png");

  QWidget view;
  view.resize(640, 420);
  view.show();
  CCopyingFileDlg window(&view);
  window.SetProgress(1, 3, 400'000, 1'000'000);
  window.ShowOverView();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.grab().save(folder + "/copying.png");
  return 0;
}
