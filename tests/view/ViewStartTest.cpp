// The view's start-up: what it lists, shows and tells the host, on good and bad libraries.
#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "grid/GridImageList.h"
#include "platform/Text.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/view/ViewTestSupport.h"
#include "view/ViewComboBox.h"

namespace {

int RowImage(const CGridCtrl& grid, int row) {
  CellItem item;
  item.row = row;
  item.col = 0;
  item.mask = kCellMaskImage;
  grid.GetCell(item);
  return item.image;
}

}  // namespace

class ViewStartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  // Songs in store order with their texts and pictures; the first is selected and detailed.
  void ListsSongsAndDetailsTheFirst() {
    ViewHome home;
    home.WriteLibrary({Song(30, "Ann", "One", "0", "", kOnHandheld, 59),
                       Song(20, "", "Two", "C1", "Red card", kPendingCopy, 546),
                       Song(10, "Bob", "", "0", "", 3, 0)});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    CGridCtrl& grid = view->Grid();
    QCOMPARE(TrackTexts(grid), (QStringList{" Ann - One", " Two", " Bob"}));
    QCOMPARE(grid.GetCellText(2, 2), std::string("Red card"));
    QCOMPARE(grid.GetCellText(1, 2), std::string("Console"));
    QCOMPARE(grid.GetCellText(0, 0), std::string("Status"));
    for (int index = 0; index < 3; ++index) QCOMPARE(view->RowToPosition(index), index);
    QCOMPARE(view->RowToPosition(3), -1);
    QCOMPARE(view->RowToPosition(-1), -1);
    // check mark, circular arrow, cross
    QCOMPARE(RowImage(grid, 1), 1);
    QCOMPARE(RowImage(grid, 2), 0);
    QCOMPARE(RowImage(grid, 3), 2);
    QCOMPARE(grid.GetFocusCell().row, 1);
    QVERIFY(grid.IsCellSelected(1, 1));
    QCOMPARE(view->SongNameLabel().text(), QString("One"));
    QCOMPARE(view->LocationNameLabel().text(), QString("Console"));
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 10:05"));
    QVERIFY(view->RemoveButton().isEnabled());
    QCOMPARE(host.deleteEnabled, 1);
    QCOMPARE(host.selectAllEnabled, 1);
    QVERIFY(host.messages.empty());
  }

  void EmptyLibrary() {
    ViewHome home;
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->Grid().GetRowCount(), 1);
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 0:00"));
    QVERIFY(!view->RemoveButton().isEnabled());
    QCOMPARE(host.selectAllEnabled, 0);
    view->UpdateStatusPanes();
    QCOMPARE(host.panes[0], std::string(" "));
    QCOMPARE(host.panes[1], std::string(" "));
    view->SetChangedFlag(true);
    view->UpdateStatusPanes();
    QCOMPARE(host.panes[0], std::string("HotSync to Update"));
    QVERIFY(host.messages.empty());
  }

  // Pane 0 follows the songs the handheld has not seen yet; pane 1 the focused row.
  void PendingChangesInTheStatusPane_data() {
    QTest::addColumn<std::uint32_t>("syncState");
    QTest::addColumn<int>("changeFlags");
    QTest::addColumn<QString>("pane0");
    QTest::newRow("all on the handheld") << kOnHandheld << 0 << " ";
    QTest::newRow("one waiting to be copied") << kPendingCopy << 0 << "HotSync to Update";
    QTest::newRow("one moved") << kOnHandheld << 1 << "HotSync to Update";
    QTest::newRow("moved and new") << kOnHandheld << 9 << " ";
  }
  void PendingChangesInTheStatusPane() {
    QFETCH(std::uint32_t, syncState);
    QFETCH(int, changeFlags);
    QFETCH(QString, pane0);
    ViewHome home;
    SongRecord changed = Song(10, "Cy", "Three", "0", "", syncState);
    changed.changeFlags = static_cast<std::uint16_t>(changeFlags);
    home.WriteLibrary({Song(30, "Ann", "One"), Song(20, "Bo", "Two"), changed});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->UpdateStatusPanes();
    QCOMPARE(QString::fromStdString(host.panes[0]), pane0);
    QCOMPARE(host.panes[1], std::string("1 of 3"));
  }

  // Once a sync has measured the console, pane 0 weighs the songs waiting for it.
  void PendingSongsThatWillNotFitAreToldBeforeTheSync() {
    ViewHome home;
    const std::string source = home.Folder() + "waiting.mp3";
    std::ofstream(source) << std::string(2 << 20, 's');  // 2 MB
    SongRecord waiting = Song(10, "Cy", "Three", "0", "", kPendingCopy);
    text::CopyToArea(waiting.sourcePath, source);
    home.WriteLibrary({Song(30, "Ann", "One"), waiting});
    std::ofstream(home.Folder() + "DeviceSpace.ini") << "id1 = 0\nlabel1 =\nfree1 = 1048576\n";
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->UpdateStatusPanes();
    QCOMPARE(host.panes[0],
             std::string("HotSync to Update  Will not fit: Console: 2 MB to copy, 1 MB free"));
  }

  // The focus moved by the arrow keys brings the song's details and its place in the list.
  // The song focused at the end comes back at the next start, unless another song took its row.
  void TheFocusedSongComesBackAtTheNextStart() {
    ViewHome home;
    home.WriteLibrary({Song(30, "Ann", "One"), Song(20, "Bo", "Two"), Song(10, "Cy", "Three")});
    FakeHost host;
    {
      auto view = StartView(host);
      QVERIFY(view);
      QTest::keyClick(&view->Grid(), Qt::Key_End);
      QCOMPARE(view->Grid().GetFocusCell().row, 3);
    }
    {
      auto view = StartView(host);
      QVERIFY(view);
      QCOMPARE(view->Grid().GetFocusCell().row, 3);
      QCOMPARE(view->SongNameLabel().text(), QString("Three"));
    }
    home.WriteLibrary({Song(30, "Ann", "One"), Song(20, "Bo", "Two"), Song(10, "Di", "Four")});
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->Grid().GetFocusCell().row, 1);
  }

  void KeysMoveTheDetails() {
    ViewHome home;
    home.WriteLibrary(
        {Song(30, "Ann", "One"), Song(20, "Bo", "Two", "C1", "Red card"), Song(10, "Cy", "Three")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    CGridCtrl& grid = view->Grid();
    QVERIFY(grid.hasFocus());
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.GetFocusCell().row, 2);
    QCOMPARE(view->SongNameLabel().text(), QString("Two"));
    QCOMPARE(view->LocationNameLabel().text(), QString("Red card"));
    QVERIFY(view->DetailsText().starts_with("Title:\nTwo\nArtist:\nBo\n"));
    QCOMPARE(host.panes[1], std::string("2 of 3"));
    QTest::keyClick(&grid, Qt::Key_End);
    QCOMPARE(view->SongNameLabel().text(), QString("Three"));
    QCOMPARE(host.panes[1], std::string("3 of 3"));
  }

  // Damaged records and unusable song files: the view starts, lists every live record and gives
  // the short details, and the library file is left exactly as it was.
  void BadInputLibrary() {
    ViewHome home;
    const std::string pipe = home.Home().Path() + "/pipe.mp3";
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string broken = home.Home().Path() + "/broken.mp3";
    ViewHome::Write(broken, "ID3\x03\x00\x00\x7f\x7f\x7f\x7f not an mp3");

    SongRecord unterminated = Song(60, "", "", "0");
    std::memset(unterminated.artist, 'A', sizeof unterminated.artist);
    std::memset(unterminated.title, 'T', sizeof unterminated.title);
    std::memset(unterminated.album, 'L', sizeof unterminated.album);
    std::memset(unterminated.sourcePath, 'S', sizeof unterminated.sourcePath);
    SongRecord longId = Song(50, "Dee", "Long card");
    // A 31-character card ID and its label fill the location area to its last byte.
    SetLocation(longId, std::string(31, 'K'), std::string(26, 'Q'));
    SongRecord oddState = Song(40, "Eve", "Odd state", "0", "", 9);
    SongRecord missing = Song(30, "Fay", "Missing");
    std::strcpy(missing.sourcePath, "/nowhere/missing.mp3");
    SongRecord broke = Song(20, "Gus", "Broken");
    std::strcpy(broke.sourcePath, broken.c_str());
    SongRecord piped = Song(10, "Hal", "Pipe");
    std::strcpy(piped.sourcePath, pipe.c_str());
    home.WriteLibrary({unterminated, longId, oddState, missing, broke, piped});
    const auto before = ViewHome::ReadBytes(home.LibraryFile());

    FakeHost host;
    {
      auto view = StartView(host);
      QVERIFY(view);
      CGridCtrl& grid = view->Grid();
      QCOMPARE(grid.GetRowCount(), 7);
      QCOMPARE(grid.GetCellText(1, 1), " " + std::string(128, 'A') + " - " + std::string(128, 'T'));
      QCOMPARE(grid.GetCellText(2, 2), std::string(26, 'Q'));
      QCOMPARE(RowImage(grid, 3), 3);  // the question mark for a state the sync never writes
      for (int row = 1; row <= 6; ++row) {
        QTest::keyClick(&grid, row == 1 ? Qt::Key_Home : Qt::Key_Down);
        QCOMPARE(grid.GetFocusCell().row, row);
        QVERIFY2(view->DetailsText().ends_with("Type:\nMP3 Format Sound"),
                 view->DetailsText().c_str());
        QVERIFY(view->DetailsText().find("Bit Rate") == std::string::npos);
      }
      QVERIFY(host.messages.empty());
    }
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
  }

  // A library the view cannot read: one message naming the cause and the file, an empty and
  // usable view, and the file as it was, also after the view is gone.
  void UnreadableLibraryIsReportedOnceAndKept() {
    ViewHome home;
    home.WriteLibrary({Song(10, "Ann", "One")}, {}, {}, kFormatVersion + 1);
    const auto before = ViewHome::ReadBytes(home.LibraryFile());
    FakeHost host;
    {
      auto view = StartView(host);
      QVERIFY(view);
      QCOMPARE(host.messages.size(), std::size_t{1});
      QVERIFY2(host.messages[0].find("newer version") != std::string::npos,
               host.messages[0].c_str());
      QVERIFY(host.messages[0].find(home.LibraryFile()) != std::string::npos);
      QCOMPARE(view->MessageBoxGuard(), 1);
      QCOMPARE(view->Grid().GetRowCount(), 1);
      QCOMPARE(Items(view->ShowCombo()), (QStringList{"All", "Console"}));
      QTest::keyClick(&view->ShowCombo(), Qt::Key_Down);
      QCOMPARE(view->Grid().GetRowCount(), 1);
    }
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
  }

  // A mark that cannot be taken (a card folder of the mark's name made it a folder): the view
  // says so once, shows the songs, and writes nothing, neither a change nor a song added.
  void LibraryWithoutItsMarkIsShownButNeverWritten() {
    ViewHome home;
    home.WriteLibrary({Song(20, "Ann", "One", "0", "", kPendingCopy),
                       Song(10, "Bob", "Two", "0", "", kPendingCopy)});
    QVERIFY(QDir().mkpath(QString::fromStdString(home.LibraryFile() + ".view")));
    const auto before = ViewHome::ReadBytes(home.LibraryFile());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(host.messages.size(), std::size_t{1});
    QVERIFY2(host.messages[0].find("cannot be marked as open") != std::string::npos,
             host.messages[0].c_str());
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);

    host.messages.clear();
    QTest::mouseClick(&view->RemoveButton(), Qt::LeftButton);
    QCOMPARE(host.messages.size(), std::size_t{2});  // the question, then why it is not saved
    QVERIFY2(host.messages[1].find("cannot mark the library") != std::string::npos,
             host.messages[1].c_str());
    view->AddDroppedFiles({home.Folder() + "x.mp3"});  // the batch runs once the drop is over
    QTRY_COMPARE(host.messages.size(), std::size_t{3});
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
    view.reset();
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == before);
  }

  // The logo opens the extension's page in the host's installation folder.
  void LogoOpensTheExtensionPage() {
    ViewHome home;
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, view->LogoRect().center());
    QCOMPARE(host.opened.size(), std::size_t{1});
    QCOMPARE(host.opened[0], home.Home().Path() + "/install/Ziduz.html");
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(host.opened.size(), std::size_t{1});
  }

  // The controls stand apart from each other and within the view, at the design size too.
  void ControlsDoNotOverlap() {
    ViewHome home;
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    for (QSize size : {view->DesignSize(), QSize(900, 600)}) {
      view->resize(size);
      QApplication::processEvents();
      const QList<QWidget*> controls = {&view->ShowCombo(),      &view->DefaultLocationCombo(),
                                        &view->Grid(),           &view->Details(),
                                        &view->AddSongButton(),  &view->RemoveButton(),
                                        &view->TotalTimeLabel(), &view->SongNameLabel()};
      QList<QRect> rects;
      for (QWidget* control : controls) rects << control->geometry();
      for (QObject* child : view->children())
        if (auto* label = qobject_cast<QLabel*>(child);
            label && (label->text() == "Show:" || label->text() == "Default Location:")) {
          rects << label->geometry();
          QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        }
      QCOMPARE(rects.size(), 10);
      for (int i = 0; i < rects.size(); ++i) {
        QVERIFY(view->rect().contains(rects[i]));
        for (int j = i + 1; j < rects.size(); ++j)
          QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(QString("%1 and %2").arg(i).arg(j)));
      }
    }
  }

  // Tag texts that are not UTF-8 show in the legacy code page the user picks; the choice is kept
  // in the library folder and read again by the next view.
  void DetailsInTheChosenLegacyEncoding() {
    ViewHome home;
    using namespace mp3bytes;
    // Lyrics and an ID3v1 album in Windows-1251 bytes behind an ID3v2.4 tag.
    const std::string path = home.Home().Path() + "/song.mp3";
    WriteFile(path, Id3v2(4, 0, Frame4("USLT", std::string("\0eng\0\xCF\xF0\xE8", 8))) +
                        Frames(FrameSpec{}, 10));
    SongRecord song = Song(10, "Ann", "One");
    std::strcpy(song.sourcePath, path.c_str());
    home.WriteLibrary({song});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QVERIFY(view->DetailsText().ends_with("Lyrics:\n\xC3\x8F\xC3\xB0\xC3\xA8"));

    std::vector<std::string> asked;
    std::vector<int> guards;            // the message-box guard while the dialog is open
    std::optional<std::string> answer;  // cancelled
    view->SetLegacyEncodingChooser([&](const std::string& current) {
      asked.push_back(current);
      guards.push_back(view->MessageBoxGuard());
      return answer;
    });
    view->ChooseLegacyTagEncoding();
    answer = "CP1251";
    view->ChooseLegacyTagEncoding();
    QCOMPARE(asked, (std::vector<std::string>{"ISO-8859-1", "ISO-8859-1"}));
    QCOMPARE(guards, (std::vector<int>{0, 0}));
    QCOMPARE(view->MessageBoxGuard(), 1);
    QVERIFY(view->DetailsText().ends_with("Lyrics:\n\xD0\x9F\xD1\x80\xD0\xB8"));
    const std::vector<std::byte> saved = ViewHome::ReadBytes(home.Folder() + "usersettings.ini");
    QCOMPARE(std::string(reinterpret_cast<const char*>(saved.data()), saved.size()),
             std::string("LegacyTagEncoding=CP1251\n"));

    view.reset();
    auto next = StartView(host);
    QVERIFY(next);
    QVERIFY(next->DetailsText().ends_with("Lyrics:\n\xD0\x9F\xD1\x80\xD0\xB8"));
    QVERIFY(host.messages.empty());
  }
};

QTEST_MAIN(ViewStartTest)
#include "ViewStartTest.moc"
