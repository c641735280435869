// Playing a song with a double click, and the Manage Cards dialog run from the Show selector.
#include <sys/stat.h>

#include <QDir>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cards/CManageCardsDlg.h"
#include "tests/view/CommandsTestSupport.h"
#include "view/ViewComboBox.h"

namespace {

void DoubleClickRow(CMusicDlg& view, int row) {
  QTest::mouseDClick(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, CellPoint(view, row, 1));
}

}  // namespace

class ViewPlayAndCardsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  // Only a regular file that opens for reading is handed to the desktop; when the desktop has no
  // program for it, the message says so.
  void PlayRefusesWhatIsNoReadableFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString cannotOpen = "Not Found: The original file can not be opened currently.";
    QTest::newRow("missing") << "missing" << cannotOpen;
    QTest::newRow("named pipe") << "pipe" << cannotOpen;
    QTest::newRow("folder") << "folder" << cannotOpen;
    QTest::newRow("no player")
        << "no player"
        << "Ziduz: No program is set to play MP3 files, so the song cannot be played here. "
           "Choose a program for MP3 files in the desktop's settings and try again.";
    QTest::newRow("no source file")
        << "none"
        << "Not Found: The selected file is only available on the console.\nPlease play the "
           "file from the console.";
  }
  void PlayRefusesWhatIsNoReadableFile() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    ViewHome home;
    const std::string path = home.Home().Path() + "/song.mp3";
    if (kind == "pipe") QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    if (kind == "folder") QCOMPARE(::mkdir(path.c_str(), 0700), 0);
    if (kind == "no player") ViewHome::Write(path, "ID3");
    home.WriteLibrary({SourcedSong(10, "One", kind == "none" ? "" : path)});
    FakeHost host;
    host.desktopOpens = false;
    auto view = StartView(host);
    QVERIFY(view);
    DoubleClickRow(*view, 1);
    QCOMPARE(host.messages, (std::vector<std::string>{message.toStdString()}));
    // Only the file that is there is handed to the desktop.
    QCOMPARE(host.opened.size(), std::size_t{kind == "no player" ? 1u : 0u});
    QCOMPARE(view->MessageBoxGuard(), 1);
  }

  // A name that a shell would take apart reaches the desktop whole, and only that file.
  void PlayHandsOverAnAwkwardNameAsItIs() {
    ViewHome home;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(home.Home().Path())));
    const std::string name = "-x my 'song' \"$(rm -rf x)\";&.mp3";
    ViewHome::Write(name, "ID3");
    home.WriteLibrary({SourcedSong(10, "One", name)});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    DoubleClickRow(*view, 1);
    QDir::setCurrent(previous);
    QVERIFY(host.messages.empty());
    QCOMPARE(host.opened, std::vector<std::string>{name});
  }

  // The right-click menu marks where the focused song is among the locations it can move to.
  void ChangeLocationMenuMarksTheSongsLocation() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}, {"Blue card", "C2"}});
    home.WriteLibrary({SourcedSong(20, "One", "/m/1.mp3", "C2", "Blue card", kSongNew),
                       SourcedSong(10, "Two", "/m/2.mp3", "0", "", kSongNew)});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const auto marked = [&view](int row) {
      ClickRow(*view, row);
      QStringList checked;
      QTimer::singleShot(0, [&checked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        const std::function<void(QMenu&)> collect = [&](QMenu& in) {
          for (QAction* action : in.actions()) {
            if (action->menu() != nullptr) collect(*action->menu());
            if (action->isChecked()) checked << action->text().remove('&');
          }
        };
        collect(*menu);
        menu->close();
      });
      const QPoint point = CellPoint(*view, row, 1);
      QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->mapToGlobal(point));
      QApplication::sendEvent(view.get(), &event);
      return checked;
    };
    QCOMPARE(marked(1), QStringList{"Blue card"});
    QCOMPARE(marked(2), QStringList{"Console"});
  }

  // Deleting a card in the dialog: OK writes the lists, the Show list loses the card and goes
  // to "All", the card's songs leave the grid, and the Default Location list, which the last
  // sync's cards fill, no longer offers it either.
  void ManageCardsDeletingACardRefillsWithAll() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}, {"Blue card", "C2"}});
    home.WriteLibrary({SourcedSong(30, "One", "/m/1.mp3"),
                       SourcedSong(20, "Two", "/m/2.mp3", "C1", "Red card"),
                       SourcedSong(10, "Three", "/m/3.mp3", "C2", "Blue card")},
                      Slot("Red card", "C1"), Slot("Blue card", "C2"));
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ViewComboBox& location = view->DefaultLocationCombo();
    QCOMPARE(Items(location), (QStringList{"Console", "Red card", "Blue card"}));
    location.setCurrentIndex(2);
    ViewComboBox& show = view->ShowCombo();
    show.setFocus();
    QTest::keyClick(&show, Qt::Key_Down);  // "Console"
    QCOMPARE(TrackTexts(view->Grid()), QStringList{" One"});

    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
      CManageCardsDlg* dialog = CManageCardsDlg::OpenDialog();
      if (dialog == nullptr) return;
      dialogSeen = true;
      dialog->CardList().setCurrentRow(0);
      QTest::mouseClick(&dialog->DeleteButton(), Qt::LeftButton);
      QTest::mouseClick(&dialog->OkButton(), Qt::LeftButton);
    });
    QTest::keyClick(&show, Qt::Key_End);  // "Manage Cards..."
    QVERIFY(dialogSeen);
    QVERIFY(CManageCardsDlg::OpenDialog() == nullptr);
    QCOMPARE(Items(show), (QStringList{"All", "Console", "Blue card", "Manage Cards..."}));
    QCOMPARE(show.currentIndex(), 0);
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" One", " Three"}));
    QCOMPARE(Items(location), (QStringList{"Console", "Blue card"}));
    QCOMPARE(location.currentText(), QString("Blue card"));
    QCOMPARE(view->MessageBoxGuard(), 1);
  }
};

QTEST_MAIN(ViewPlayAndCardsTest)
#include "ViewPlayAndCardsTest.moc"
