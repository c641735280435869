// Songs added to a shown view: files dropped through the grid, the Add Song button with the Add
// File dialog answered by a double, the copying window's Cancel, the messages of a batch, and
// the rows, total and panes afterwards.

// clang-format off
// Before Qt, whose "slots" keyword would take the device's member of that name.
#include "sync/DeviceFolder.h"
#include "sync/SyncRun.h"
// clang-format on
#include <QDir>
#include <QProcess>

#include "store/LibraryViewMark.h"
#include "tests/view/ViewAddSupport.h"

namespace {

constexpr char kNotAddedText[] =
    "These files were not added because their paths are too long for the library:";

// Cards "Red" (AAA) and "Blue" (BBB) in both slots and the label list; one older console song
// of a minute.
void WriteTwoCardLibrary(const ViewHome& home, int show, int location) {
  SongRecord old = Song(0x10000, "Old Artist", "Old Song", "0", "", kOnHandheld, 60);
  text::CopyToArea(old.sourcePath, "/elsewhere/old.mp3");
  home.WriteLibrary({old}, Slot("Red", "AAA"), Slot("Blue", "BBB"));
  home.WriteLabels({{"Red", "AAA"}, {"Blue", "BBB"}});
  home.WriteUserInfo(show, location);
}

QStringList LocationTexts(const CGridCtrl& grid) {
  QStringList texts;
  for (int row = 1; row < grid.GetRowCount(); ++row)
    texts << QString::fromStdString(grid.GetCellText(row, 2));
  return texts;
}

int RowImageOf(const CGridCtrl& grid, int row) {
  CellItem item;
  item.row = row;
  item.col = 0;
  item.mask = kCellMaskImage;
  return grid.GetCell(item) ? item.image : -1;
}

std::vector<std::string> Sources(const std::vector<StoredSong>& songs) {
  std::vector<std::string> sources;
  for (const StoredSong& song : songs) sources.push_back(song.source);
  return sources;
}

struct CommandRun {
  int status = -1;
  QString out;
  QString err;
};

CommandRun ZiduzAdd(const std::string& file) {
  QProcess process;
  process.start(ZIDUZ_PROGRAM, {"add", QString::fromStdString(file)});
  process.waitForFinished(30000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class ViewAddTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_home = std::make_unique<ViewHome>();
    m_music = std::make_unique<MusicFolder>(*m_home);
  }
  void cleanup() {
    m_music.reset();
    m_home.reset();
  }

  // Show is on "Blue" while the Default Location names "Red": the drop goes to Blue's folder.
  void droppedFilesGoToTheShownCard() {
    WriteTwoCardLibrary(*m_home, 3, 1);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->ShowCombo().currentText(), QString("Blue"));
    QCOMPARE(view->DefaultLocationCombo().currentText(), QString("Red"));
    const std::string b = m_music->Song("b.mp3");
    const std::string a = m_music->Song("a.mp3");

    QVERIFY(DropFiles(view->Grid(), {b, a}));
    QTRY_COMPARE(StoredSongs().size(), std::size_t{3});

    const std::vector<StoredSong> songs = StoredSongs();
    QCOMPARE(Sources(songs), (std::vector<std::string>{a, b, "/elsewhere/old.mp3"}));
    QCOMPARE(songs[0].cardId, std::string("BBB"));
    QCOMPARE(songs[1].cardId, std::string("BBB"));
    QCOMPARE(songs[0].copy, m_home->Folder() + "BBB/a.mp3");
    QVERIFY(std::filesystem::is_regular_file(m_home->Folder() + "BBB/a.mp3"));
    QVERIFY(std::filesystem::is_regular_file(m_home->Folder() + "BBB/b.mp3"));

    // Blue lists only its two new songs, a on top, both waiting to be copied.
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{"a", "b"}));
    QCOMPARE(LocationTexts(view->Grid()), (QStringList{"Blue", "Blue"}));
    QCOMPARE(RowImageOf(view->Grid(), 1), 0);
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 0:06"));
    QCOMPARE(host.panes[1], std::string("1 of 2"));
    QCOMPARE(host.panes[0], std::string("HotSync to Update"));
    QCOMPARE(view->MessageBoxGuard(), 1);
    QVERIFY(host.messages.empty());
  }

  // A folder dropped under "All" adds the MP3 files inside it, its sub-folders' too, to the
  // Default Location; other files are passed over without a word.
  void droppedFolderGoesToTheDefaultLocation() {
    WriteTwoCardLibrary(*m_home, 0, 1);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const std::string x = m_music->Song("album/x.mp3");
    const std::string y = m_music->Song("album/sub/y.MP3");
    ViewHome::Write(m_music->Root() + "/album/notes.txt", "notes");

    QVERIFY(DropFiles(view->Grid(), {m_music->Root() + "/album"}));
    QTRY_COMPARE(StoredSongs().size(), std::size_t{3});

    const std::vector<StoredSong> songs = StoredSongs();
    // "sub/…" sorts below "x.mp3", so it is added last and ends on top.
    QCOMPARE(Sources(songs), (std::vector<std::string>{y, x, "/elsewhere/old.mp3"}));
    QCOMPARE(songs[0].cardId, std::string("AAA"));
    QCOMPARE(songs[0].copy, m_home->Folder() + "AAA/y.MP3");
    QCOMPARE(LocationTexts(view->Grid()), (QStringList{"Red", "Red", "Console"}));
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 1:06"));
    QCOMPARE(host.panes[1], std::string("1 of 3"));
    QVERIFY(host.messages.empty());
  }

  // A duplicate and a broken MP3 in one drop: each gets its message, and the rest of the drop is
  // still added.
  void dropGoesOnPastADuplicateAndABrokenMp3() {
    const std::string dup = m_music->Song("dup.mp3");
    SongRecord old = Song(0x10000, "", "dup", "0", "", kOnHandheld, 3);
    text::CopyToArea(old.sourcePath, dup);
    m_home->WriteLibrary({old});
    m_home->WriteUserInfo(1, 0);  // Show "Console"
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const std::string bad = m_music->Broken("bad.mp3");
    const std::string good = m_music->Song("good.mp3");

    QVERIFY(DropFiles(view->Grid(), {bad, dup, good}));
    QTRY_COMPARE(StoredSongs().size(), std::size_t{2});

    QCOMPARE(Sources(StoredSongs()), (std::vector<std::string>{good, dup}));
    // good.mp3 sorts first, then dup.mp3, then bad.mp3; files already there are told at the end.
    QCOMPARE(host.messages, (std::vector<std::string>{
                                "MP3 Format: The format of MP3 is invalid.\n\n" + bad +
                                    " was not added: no usable MPEG Layer III stream was found "
                                    "in it.",
                                "Add: " + dup + " already exists in this location.",
                            }));
    QVERIFY(!std::filesystem::exists(m_home->Folder() + "0/bad.mp3"));
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);
    QCOMPARE(view->MessageBoxGuard(), 1);
  }

  // The Add Song button: the dialog gets the Locations and the Default Location's index; while
  // it is open the view is busy and Remove is off; the two files go to the card chosen.
  void addSongButtonAddsTheChosenFiles() {
    WriteTwoCardLibrary(*m_home, 0, 0);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QVERIFY(view->RemoveButton().isEnabled());
    const std::string b = m_music->Song("b.mp3");
    const std::string a = m_music->Song("a.mp3");
    ScriptedChooser chooser;
    chooser.answer = AddFileChoice{{b, a}, m_music->Root(), 2, "Blue"};
    int guardInDialog = -1;
    bool removeInDialog = true;
    chooser.onChoose = [&] {
      guardInDialog = view->MessageBoxGuard();
      removeInDialog = view->RemoveButton().isEnabled();
    };
    view->SetAddFileChooser(&chooser);

    QTest::mouseClick(&view->AddSongButton(), Qt::LeftButton);

    QCOMPARE(chooser.askedLocations, (std::vector<std::string>{"Console", "Red", "Blue"}));
    QCOMPARE(chooser.askedPreset, 0);
    QCOMPARE(guardInDialog, 0);
    QVERIFY(!removeInDialog);
    const std::vector<StoredSong> songs = StoredSongs();
    QCOMPARE(Sources(songs), (std::vector<std::string>{a, b, "/elsewhere/old.mp3"}));
    QCOMPARE(songs[0].cardId, std::string("BBB"));
    QCOMPARE(songs[0].seconds, 3u);
    QCOMPARE(LocationTexts(view->Grid()), (QStringList{"Blue", "Blue", "Console"}));
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 1:06"));
    QCOMPARE(host.panes[1], std::string("1 of 3"));
    QVERIFY(view->RemoveButton().isEnabled());
    QVERIFY(view->AddSongButton().isDefault());
    QCOMPARE(view->MessageBoxGuard(), 1);
    QVERIFY(host.messages.empty());

    if (const char* folder = std::getenv("ZIDUZ_SCREENSHOT_DIR"))
      view->grab().save(QDir(folder).filePath("view-after-add.png"));
  }

  // Songs added to a card the Show selection does not list get no rows: "Red" stays empty while
  // Blue gets the song.
  void songsOfAnotherLocationAreNotListed() {
    WriteTwoCardLibrary(*m_home, 2, 0);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(TrackTexts(view->Grid()).size(), 0);
    const std::string a = m_music->Song("a.mp3");
    ScriptedChooser chooser;
    chooser.answer = AddFileChoice{{a}, a, 2, "Blue"};
    view->SetAddFileChooser(&chooser);

    QTest::mouseClick(&view->AddSongButton(), Qt::LeftButton);

    QCOMPARE(StoredSongs().front().cardId, std::string("BBB"));
    QCOMPARE(TrackTexts(view->Grid()).size(), 0);
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 0:00"));
    QCOMPARE(host.panes[1], std::string(" "));
    QVERIFY(!view->RemoveButton().isEnabled());
  }

  // Cancel in the copying window stops the batch after the file being copied; what was added
  // stays, and one message says how many of how many were added.
  void cancelKeepsTheSongsAlreadyAdded() {
    WriteTwoCardLibrary(*m_home, 0, 0);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const std::string c = m_music->Song("c.mp3");
    const std::string b = m_music->Song("b.mp3");
    const std::string a = m_music->Song("a.mp3");
    ScriptedChooser chooser;
    chooser.answer = AddFileChoice{{a, b, c}, m_music->Root(), 0, "Console"};
    view->SetAddFileChooser(&chooser);
    CancelOnFirstProgress cancel;

    QTest::mouseClick(&view->AddSongButton(), Qt::LeftButton);

    QVERIFY(cancel.pressed);
    QCOMPARE(Sources(StoredSongs()), (std::vector<std::string>{c, "/elsewhere/old.mp3"}));
    QVERIFY(!std::filesystem::exists(m_home->Folder() + "0/b.mp3"));
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);
    QCOMPARE(host.panes[1], std::string("1 of 2"));
    QCOMPARE(host.messages, std::vector<std::string>{
                                "Add: Adding songs was cancelled: 1 of 3 files were added."});
    QCOMPARE(view->MessageBoxGuard(), 1);
  }

  // A source path too long for the library's path fields: the rest is added, and one message
  // at the end names the file.
  void tooLongPathIsNamedAtTheEnd() {
    WriteTwoCardLibrary(*m_home, 1, 0);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const std::string longPath =
        m_music->Song(std::string(200, 'd') + "/" + std::string(60, 'e') + ".mp3");
    QVERIFY(longPath.size() >= 256);
    const std::string fits = m_music->Song("fits.mp3");

    QVERIFY(DropFiles(view->Grid(), {longPath, fits}));
    QTRY_COMPARE(StoredSongs().size(), std::size_t{2});
    QTRY_COMPARE(host.messages.size(), std::size_t{1});

    QCOMPARE(host.messages[0], "Add: " + std::string(kNotAddedText) + "\n" + longPath);
    QCOMPARE(Sources(StoredSongs()), (std::vector<std::string>{fits, "/elsewhere/old.mp3"}));
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);
  }

  // While the view holds the library, `ziduz add` refuses to write it; once the view has let it
  // go the command adds, and the view's reload shows the song and holds the library again.
  void ziduzAddRefusesALibraryTheViewHolds() {
    WriteTwoCardLibrary(*m_home, 0, 0);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QVERIFY(view->HoldsLibraryMark());
    QVERIFY(LibraryViewMark::IsHeld(m_home->LibraryFile()));
    const std::string song = m_music->Song("song.mp3");

    const CommandRun refused = ZiduzAdd(song);
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QString());
    QVERIFY2(refused.err.contains("is open in a view"), qPrintable(refused.err));
    QCOMPARE(StoredSongs().size(), std::size_t{1});

    view->ReleaseLibrary();
    QVERIFY(!LibraryViewMark::IsHeld(m_home->LibraryFile()));
    const CommandRun added = ZiduzAdd(song);
    QCOMPARE(added.status, 0);
    QVERIFY2(added.out.contains("\"outcome\":\"added\""), qPrintable(added.out));

    view->ReloadLibrary();
    view->InitialFill();
    QVERIFY(LibraryViewMark::IsHeld(m_home->LibraryFile()));
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);
  }

  // A mark that cannot be made (a folder stands in its place): the view starts and shows the
  // songs, but a drop adds nothing, since `ziduz add` would not know the view is there.
  void viewWithoutItsMarkTakesNoSongs() {
    WriteTwoCardLibrary(*m_home, 0, 0);
    std::filesystem::create_directory(m_home->LibraryFile() + ".view");
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QVERIFY(!view->HoldsLibraryMark());
    QCOMPARE(host.messages.size(), std::size_t{1});
    QCOMPARE(TrackTexts(view->Grid()).size(), 1);
    const std::string song = m_music->Song("song.mp3");

    QVERIFY(DropFiles(view->Grid(), {song}));
    QTRY_COMPARE(host.messages.size(), std::size_t{2});
    QVERIFY2(host.messages[1].find("cannot be marked as open in this view") != std::string::npos,
             host.messages[1].c_str());
    QCOMPARE(StoredSongs().size(), std::size_t{1});
    QCOMPARE(TrackTexts(view->Grid()).size(), 1);
  }

  // A library the view could not read takes no songs: saving it would overwrite the file.
  void libraryThatDidNotLoadTakesNoSongs() {
    m_home->WriteLibrary({Song(10, "Ann", "One")}, {}, {}, kFormatVersion + 1);
    const std::vector<std::byte> before = ViewHome::ReadBytes(m_home->LibraryFile());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    host.messages.clear();  // the load failure
    ScriptedChooser chooser;
    chooser.answer = AddFileChoice{{m_music->Song("a.mp3")}, m_music->Root(), 0, "Console"};
    view->SetAddFileChooser(&chooser);

    QTest::mouseClick(&view->AddSongButton(), Qt::LeftButton);
    QVERIFY(DropFiles(view->Grid(), {m_music->Song("b.mp3")}));
    QCoreApplication::processEvents();

    QCOMPARE(chooser.askedPreset, -2);  // never asked
    QCOMPARE(host.messages.size(), std::size_t{2});
    QCOMPARE(host.messages[0],
             std::string("Ziduz: The music library is not loaded, so no songs can be added to it "
                         "now."));
    QVERIFY(ViewHome::ReadBytes(m_home->LibraryFile()) == before);
    QVERIFY(!std::filesystem::exists(m_home->Folder() + "0"));
    QCOMPARE(view->MessageBoxGuard(), 1);
  }

  // A view started after a sync with a card in slot 1: its songs are on the handheld (check
  // marks) and the card is offered in both selectors.
  void viewAfterASyncShowsTheCard() {
    SongRecord onConsole = Song(0x20000, "", "one", "0", "", kPendingCopy, 3);
    text::CopyToArea(onConsole.sourcePath, m_music->Song("one.mp3"));
    text::CopyToArea(onConsole.deviceFileName, "one.mp3");
    SongRecord onCard = Song(0x10000, "", "two", "C1", "Green", kPendingCopy, 3);
    text::CopyToArea(onCard.sourcePath, m_music->Song("two.mp3"));
    text::CopyToArea(onCard.deviceFileName, "two.mp3");
    m_home->WriteLibrary({onConsole, onCard});
    const std::string device = m_home->Home().Path() + "/device";
    std::string why;
    QCOMPARE(devicesync::DeviceFolder(device).InsertCard(1, {"C1", "Green", {}, false}, why), 0);
    devicesync::SyncRequest request;
    request.userName = "Tester";
    request.deviceRoot = device;
    request.lockWait = std::chrono::milliseconds(0);
    const devicesync::SyncReport report = devicesync::RunSync(request);
    QVERIFY2(report.status == devicesync::SyncStatus::kSynced, report.message.c_str());

    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(TrackTexts(view->Grid()).size(), 2);
    QCOMPARE(RowImageOf(view->Grid(), 1), 1);  // the check mark
    QCOMPARE(RowImageOf(view->Grid(), 2), 1);
    QCOMPARE(Items(view->ShowCombo()), (QStringList{"All", "Console", "Green", "Manage Cards..."}));
    QCOMPARE(Items(view->DefaultLocationCombo()), (QStringList{"Console", "Green"}));
    QCOMPARE(LocationTexts(view->Grid()), (QStringList{"Console", "Green"}));
  }

 private:
  std::unique_ptr<ViewHome> m_home;
  std::unique_ptr<MusicFolder> m_music;
};

QTEST_MAIN(ViewAddTest)
#include "ViewAddTest.moc"
