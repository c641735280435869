// The Add Song command and dropped files as the view runs them: the copying window, Cancel, the
// messages of a batch and what the Add File dialog leaves behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "cards/ProductRegistry.h"
#include "import/AddSongsRunner.h"
#include "import/CCopyingFileDlg.h"
#include "tests/import/ImportUiFixture.h"

namespace {

CCopyingFileDlg* VisibleCopyingWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<CCopyingFileDlg*>(widget); window && window->isVisible())
      return window;
  return nullptr;
}

std::string StoredAddFilePath() {
  char buffer[kRegistryBufferSize] = {};
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kMusicAddFilePathValue,
                   "", buffer, sizeof buffer);
  return buffer;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Messages = std::vector<std::pair<std::string, std::string>>;
Messages Shown(const RecordingMessages& messages) {
  Messages shown;
  for (const auto& message : messages.shown) shown.emplace_back(message.text, message.caption);
  return shown;
}

}  // namespace

class AddSongsRunnerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ImportUiFixture> m_fixture;
  std::unique_ptr<RecordingView> m_view;
  RecordingMessages m_messages;
  ScriptedChooser m_chooser;
  std::unique_ptr<AddSongsRunner> m_runner;

  ImportUiFixture& fixture() { return *m_fixture; }

 private slots:
  void init() {
    m_fixture = std::make_unique<ImportUiFixture>();
    m_view = std::make_unique<RecordingView>();
    m_view->window.resize(600, 400);
    m_view->window.show();
    m_messages = {};
    m_chooser = {};
    m_runner = std::make_unique<AddSongsRunner>(*m_view, m_messages, m_chooser);
  }
  void cleanup() {
    m_runner.reset();
    m_view.reset();
    m_fixture.reset();
  }

  // Cancel pressed while the first of three files is listed: that song stays, the others are
  // never touched, nothing calls it an error, and one message says how far the batch got.
  void cancelAfterTheFirstOfThreeFiles() {
    const std::string a = fixture().Song("a.mp3");
    const std::string b = fixture().Song("b.mp3");
    const std::string c = fixture().Song("c.mp3");
    m_chooser.answer = AddFileChoice{{a, b, c}, fixture().Music(), 0, "Console"};

    bool sawWindow = false;
    m_view->onSongAdded = [&] {
      CCopyingFileDlg* window = VisibleCopyingWindow();
      QVERIFY(window != nullptr);
      sawWindow = true;
      QCOMPARE(window->windowTitle(), QString("Copying File"));
      QCOMPARE(window->windowModality(), Qt::WindowModal);
      QCOMPARE(window->parentWidget(), &m_view->window);
      QVERIFY(window->findChild<QLabel*>()->text() == "Copying file. Please wait...");
      QCOMPARE(window->ProgressBar()->text(), QString("File 1 of 3"));
      // The bytes of the first file are all copied: a third of the bar.
      QCOMPARE(window->ProgressBar()->value(), 333);
      QVERIFY((window->frameGeometry().center() - m_view->window.frameGeometry().center())
                  .manhattanLength() <= 1);
      QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
      QVERIFY(!window->CancelButton()->isEnabled());
    };
    const AddBatchResult result = m_runner->AddSongs(fixture().Db(), fixture().Info(), 0);

    QVERIFY(sawWindow);
    QVERIFY(result.cancelled);
    QCOMPARE(result.outcomes.size(), std::size_t{1});
    // The batch runs in descending order, so c.mp3 came first.
    QCOMPARE(fixture().SourcePaths(), std::vector<std::string>{c});
    QCOMPARE(Entries(fixture().Info().libraryFolder + "0"), std::vector<std::string>{"c.mp3"});
    QCOMPARE(Shown(m_messages),
             (Messages{{"Adding songs was cancelled: 1 of 3 files were added.", "Add"}}));
    QCOMPARE(m_view->refreshedKeys, std::vector<std::string>{"0"});
    QVERIFY(VisibleCopyingWindow() == nullptr);
  }

  void progressBarShowsTheFileAndItsBytes_data() {
    QTest::addColumn<int>("fileIndex");
    QTest::addColumn<int>("fileCount");
    QTest::addColumn<qulonglong>("copied");
    QTest::addColumn<qulonglong>("total");
    QTest::addColumn<int>("value");  // of 1000
    QTest::addColumn<QString>("text");
    QTest::newRow("first file starts") << 0 << 3 << 0ULL << 0ULL << 0 << "File 1 of 3";
    QTest::newRow("half of the second of four")
        << 1 << 4 << 50ULL << 100ULL << 375 << "File 2 of 4";
    QTest::newRow("last file done") << 2 << 3 << 100ULL << 100ULL << 1000 << "File 3 of 3";
    QTest::newRow("a file that grew") << 0 << 2 << 300ULL << 200ULL << 500 << "File 1 of 2";
    QTest::newRow("5 GB file, a third")
        << 0 << 1 << 2'000'000'000ULL << 6'000'000'000ULL << 333 << "File 1 of 1";
  }
  void progressBarShowsTheFileAndItsBytes() {
    QFETCH(int, fileIndex);
    QFETCH(int, fileCount);
    QFETCH(qulonglong, copied);
    QFETCH(qulonglong, total);
    CCopyingFileDlg window(&m_view->window);
    window.SetProgress(fileIndex, fileCount, copied, total);
    QTEST(window.ProgressBar()->value(), "value");
    QTEST(window.ProgressBar()->text(), "text");
  }

  // Escape and the close button ask for the same as Cancel; the window waits for the batch.
  void escapeAsksToCancelAndKeepsTheWindow() {
    CCopyingFileDlg window(&m_view->window);
    window.ShowOverView();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.CancelRequested());
    QVERIFY(window.isVisible());
    window.close();
    QVERIFY(window.isVisible());
  }

  // Source paths of 256 bytes or more do not fit a record: one message at the end names them,
  // and the rest of the batch is added.
  void tooLongPathsAreNamedOnceAtTheEnd() {
    const std::string deep = std::string(130, 'd') + "/" + std::string(130, 'e');
    const std::string longPath = fixture().Song(deep + "/long.mp3");
    const std::string longPath2 = fixture().Song(deep + "/long2.mp3");
    const std::string shortPath = fixture().Song("short.mp3");
    QVERIFY(longPath.size() >= 256);

    const AddBatchResult result = m_runner->AddDroppedFiles(
        fixture().Db(), fixture().Info(), {longPath, shortPath, longPath2}, {}, "Console");

    QCOMPARE(result.outcomes.size(), std::size_t{3});
    QCOMPARE(fixture().SourcePaths(), std::vector<std::string>{shortPath});
    const std::string text =
        "These files were not added because their paths are too long for the library:\n" +
        longPath2 + "\n" + longPath;
    QCOMPARE(Shown(m_messages), (Messages{{text, "Add"}}));
  }

  void aLongListOfTooLongPathsIsCounted() {
    QCOMPARE(TooLongPathsMessage({}, 2), std::string());
    QCOMPARE(TooLongPathsMessage({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}, 2),
             std::string("These files were not added because their paths are too long for the "
                         "library:\n/m/a.mp3\n/m/b.mp3\n... and 1 more."));
  }

  // Files already in the location, however many, are told in one box at the end of the batch.
  void duplicatesOfABatchInOneMessage() {
    const std::string a = fixture().Song("a.mp3");
    const std::string b = fixture().Song("b.mp3");
    const std::string c = fixture().Song("c.mp3");
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a, b, c}, {}, "Console");
    QVERIFY(m_messages.shown.empty());
    const std::string d = fixture().Song("d.mp3");
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a, b, c, d}, {}, "Console");
    QCOMPARE(Shown(m_messages),
             (Messages{{"These files already exist in this location and were not added again:\n" +
                            c + "\n" + b + "\n" + a,
                        "Add"}}));
    QCOMPARE(fixture().SourcePaths().size(), std::size_t{4});
  }

  // Each file that is not added as asked says why, and the batch goes on.
  void messagesOfABatch() {
    const std::string a = fixture().Song("a.mp3");
    const std::string bad = fixture().Music() + "/bad.mp3";
    mp3bytes::WriteFile(bad, "not an MP3 stream at all");
    const std::string notes = fixture().Music() + "/notes.txt";
    mp3bytes::WriteFile(notes, "text");
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a}, {}, "Console");
    QVERIFY(m_messages.shown.empty());

    // Descending order: notes.txt (not an MP3 name, nothing said), bad.mp3, a.mp3.
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a, bad, notes}, {}, "Console");
    QCOMPARE(Shown(m_messages), (Messages{{"The format of MP3 is invalid.\n\n" + bad +
                                               " was not added: no usable MPEG Layer III stream "
                                               "was found in it.",
                                           "MP3 Format"},
                                          {a + " already exists in this location.", "Add"}}));
    // The view stays busy through the whole batch, message boxes or not.

    // The card's folder name is taken by a file: the copy fails, the song is still recorded, and
    // the message says which song and why.
    m_messages.shown.clear();
    mp3bytes::WriteFile(fixture().Info().libraryFolder + "C7", "in the way");
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a}, {"C7", "Red"}, "Red");
    QCOMPARE(Shown(m_messages),
             (Messages{{"Add file error.\n\n" + a + " could not be copied into the library as " +
                            fixture().Info().libraryFolder +
                            "C7/a.mp3: a folder on the way is missing or is not a folder.\nThe "
                            "song is in the list all the same; the next sync takes it from where "
                            "it is.",
                        "Ziduz"}}));

    QCOMPARE(fixture().SourcePaths(), (std::vector<std::string>{a, a}));
    QCOMPARE(m_view->locationTexts, (std::vector<std::string>{"Console", "Red"}));
    QCOMPARE(m_view->refreshedKeys, (std::vector<std::string>{"0", "0", "C7"}));

    // A card without an ID has no folder: its songs are not added, and one message lists them.
    m_messages.shown.clear();
    const std::string b = fixture().Song("b.mp3");
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a, b}, {"", "Nameless"},
                              "Nameless");
    QCOMPARE(Shown(m_messages),
             (Messages{{"These files were not added because the card they were meant for has no "
                        "ID, so the library has no folder for it:\n" +
                            b + "\n" + a,
                        "Add"}}));

    // The wanted name and all 1000 numbered names are taken: the last one is named, and the song
    // is recorded without a copy.
    m_messages.shown.clear();
    const std::string z = fixture().Song("z.mp3");
    const std::string console = fixture().Info().libraryFolder + "0/";
    mp3bytes::WriteFile(console + "z.mp3", "");
    for (int n = 1; n <= 1000; ++n)
      mp3bytes::WriteFile(console + "z" + std::to_string(n) + ".mp3", "");
    m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {z}, {}, "Console");
    QCOMPARE(Shown(m_messages),
             (Messages{{"Can not create file \n" + console +
                            "z1000.mp3\nPlease delete some files and try again.\n\n" + z +
                            " was recorded without a copy in the library: the name and all 1000 "
                            "numbered names are taken.",
                        "Error"}}));
    QCOMPARE(fixture().SourcePaths().front(), z);
  }

  // Another program holds the library: the song cannot be saved, so it is not added, and the
  // user is told instead of seeing nothing.
  void unsavedSongIsReported() {
    const std::string a = fixture().Song("a.mp3");
    const std::string lockPath = fixture().Info().libraryFolder + "playlist.dat.lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(lock >= 0);
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);

    const AddBatchResult result =
        m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {a}, {}, "Console");
    ::close(lock);

    QCOMPARE(result.outcomes.size(), std::size_t{1});
    QCOMPARE(result.outcomes.front().status, ImportStatus::kSaveError);
    QCOMPARE(Shown(m_messages),
             (Messages{{"Add file error.\n\nThese files were not added because the library "
                        "could not be saved (the library is in use by another program):\n" +
                            a,
                        "Ziduz"}}));
    // Its row came with it, and went when the song was taken back.
    QCOMPARE(m_view->added.size(), std::size_t{1});
    QCOMPARE(m_view->takenBackRefills, 1);
    QCOMPARE(fixture().Db().GetCount(), 0);
    QVERIFY(!std::filesystem::exists(fixture().Info().libraryFolder + "0/a.mp3"));
  }

  // The dialog opens in the default add folder while MusicAddFilePath is empty, offers the
  // console and the selectable cards, and after Add both folders become the chosen one.
  void addSongsRemembersTheFolderAndUsesTheLocation() {
    fixture().Info().cardSlots[0] = ImportUiFixture::Card("Red", "R1");
    fixture().Info().cardSlots[1] = ImportUiFixture::Card("Blue", "B2");
    const std::string first = fixture().Song("picked/one.mp3");
    const std::string second = fixture().Song("picked/two.mp3");
    const std::string picked = fixture().Music() + "/picked";
    m_chooser.answer = AddFileChoice{{second, first}, picked + "/", 2, "Blue"};

    const AddBatchResult result = m_runner->AddSongs(fixture().Db(), fixture().Info(), 2);

    const std::string addFolder = fixture().Home() + "/Documents/My Ziduz";
    QCOMPARE(m_chooser.askedFolder, addFolder);
    QVERIFY(std::filesystem::is_directory(addFolder));
    QCOMPARE(m_chooser.askedLocations, (std::vector<std::string>{"Console", "Red", "Blue"}));
    QCOMPARE(m_chooser.askedPreset, 2);
    QCOMPARE(m_view->dialogEvents, (std::vector<std::string>{"opening", "added"}));
    QCOMPARE(StoredAddFilePath(), picked);
    QCOMPARE(m_runner->AddFolder(), picked);
    QCOMPARE(result.outcomes.size(), std::size_t{2});
    QCOMPARE(fixture().SourcePaths(), (std::vector<std::string>{first, second}));
    SongRecord top{};
    fixture().Db().GetRecord(0, &top);
    QCOMPARE(std::string(top.location), std::string("B2"));
    QCOMPARE(std::string(top.location + 3), std::string("Blue"));
    QCOMPARE(m_view->locationTexts, (std::vector<std::string>{"Blue", "Blue"}));
    QCOMPARE(m_view->refreshedKeys, std::vector<std::string>{"B2"});

    // The next dialog opens where the last Add was; one file names its own folder.
    const std::string third = fixture().Song("other/three.mp3");
    m_chooser.answer = AddFileChoice{{third}, third, 0, "Console"};
    m_runner->AddSongs(fixture().Db(), fixture().Info(), 0);
    QCOMPARE(m_chooser.askedFolder, picked);
    QCOMPARE(StoredAddFilePath(), fixture().Music() + "/other");
  }

  void cancelledDialogAddsNothing() {
    SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey,
                     kMusicAddFilePathValue, "/srv/music");
    m_runner->AddSongs(fixture().Db(), fixture().Info(), 1);
    QCOMPARE(m_chooser.askedFolder, std::string("/srv/music"));
    QCOMPARE(m_view->dialogEvents, (std::vector<std::string>{"opening", "cancelled"}));
    QVERIFY(m_view->refreshedKeys.empty());
    QCOMPARE(StoredAddFilePath(), std::string("/srv/music"));
    QCOMPARE(fixture().Db().GetCount(), 0);
  }

  // A drop keeps the paths as they are spelt, takes the MP3 files inside a dropped folder, and
  // goes on past a file that is gone; a second batch asked for meanwhile is refused.
  void droppedFilesAndFolders() {
    const std::string upper = fixture().Song("Album/B.MP3");
    const std::string lower = fixture().Song("Album/a.mp3");
    const std::string zed = fixture().Song("Zed.mp3");
    const std::string gone = fixture().Music() + "/gone.mp3";
    std::size_t refusedOutcomes = 99;
    m_view->onSongAdded = [&] {
      refusedOutcomes =
          m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(), {zed}, {}, "Console")
              .outcomes.size();
    };

    const AddBatchResult result =
        m_runner->AddDroppedFiles(fixture().Db(), fixture().Info(),
                                  {fixture().Music() + "/Album", gone, zed}, {"C7", "Red"}, "Red");

    QCOMPARE(result.outcomes.size(), std::size_t{4});
    QCOMPARE(result.outcomes.front().sourcePath, gone);
    QCOMPARE(fixture().SourcePaths(), (std::vector<std::string>{upper, lower, zed}));
    QCOMPARE(Entries(fixture().Info().libraryFolder + "C7"),
             (std::vector<std::string>{"B.MP3", "Zed.mp3", "a.mp3"}));
    QCOMPARE(refusedOutcomes, std::size_t{0});
    QVERIFY(m_messages.shown.empty());
  }
};

QTEST_MAIN(AddSongsRunnerTest)
#include "AddSongsRunnerTest.moc"
