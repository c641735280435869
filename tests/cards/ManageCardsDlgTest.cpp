#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <memory>

#include "cards/CCardLabels.h"
#include "cards/CManageCardsDlg.h"
#include "cards/RunManageCards.h"
#include "cards/SaveFailureText.h"
#include "store/CPlaylistDB.h"
#include "tests/cards/CardsUiHome.h"

namespace {

// Three cards and a song on the console; card C1 has two songs.
const LabelEntries kThreeCards{{"Red", "C1"}, {"Blue", "C2"}, {"Green", "C3"}};

std::vector<SongRecord> FiveSongs() {
  return {Song(50, "One", "0"), Song(40, "Two", "C1", "Red"), Song(30, "Three", "C2", "Blue"),
          Song(20, "Four", "C1", "Red"), Song(10, "Five", "C3", "Green")};
}

// The library of the home, loaded as the view holds it, and the label list merged from it.
std::unique_ptr<CPlaylistDB> LoadLibrary() {
  auto store = std::make_unique<CPlaylistDB>("Tester");
  if (store->Open() != kDbOk || store->Load() != kDbOk || store->Close() != 1) return nullptr;
  LibraryInfo info;
  store->GetLibraryInfo(&info);
  CCardLabels::Instance().FreeLabels();
  CCardLabels::Instance().LoadAndMerge(info);
  return store;
}

// The titles of the live songs of the library file, in store order.
QStringList LiveTitlesOnDisk() {
  CPlaylistDB store("Tester");
  store.Open();
  store.Load();
  store.Close();
  QStringList titles;
  for (int position = 0; position < store.GetCount(); ++position) {
    SongRecord record{};
    store.GetRecord(position, &record);
    titles << QString::fromUtf8(record.title);
  }
  return titles;
}

QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
  return items;
}

// The dialog on the view's state, shown and active so that keys reach it.
struct Session {
  std::unique_ptr<CPlaylistDB> store = LoadLibrary();
  ScriptedBoxes boxes;
  bool cardDeleted = false;
  std::unique_ptr<CManageCardsDlg> dialog;

  Session() {
    dialog = std::make_unique<CManageCardsDlg>(store.get(), boxes, CCardLabels::Instance(),
                                               cardDeleted);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    (void)QTest::qWaitForWindowActive(dialog.get());
  }

  void ClickItem(int row) {
    QListWidget& list = dialog->CardList();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
  }
  void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
  void DeleteItem(int row) {
    ClickItem(row);
    Click(dialog->DeleteButton());
  }
};

const char kInUseMessage[] =
    "Manage Cards: The changes to the card list could not be saved yet, because the library is "
    "in use by another program.\n\nThey are kept: press OK again to save them.";

}  // namespace

class ManageCardsDlgTest : public QObject {
  Q_OBJECT

 private slots:
  // The list in label-list order, Delete off until a card is selected, and the dialog registered
  // as the open one until it goes.
  void OpensWithTheCardsInOrder() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    QCOMPARE(Items(session.dialog->CardList()), (QStringList{"Red", "Blue", "Green"}));
    QVERIFY(!session.dialog->DeleteButton().isEnabled());
    QCOMPARE(CManageCardsDlg::OpenDialog(), session.dialog.get());
    session.ClickItem(1);
    QVERIFY(session.dialog->DeleteButton().isEnabled());
    session.dialog.reset();
    QCOMPARE(CManageCardsDlg::OpenDialog(), nullptr);
  }

  void OpensEmptyWithoutCards() {
    CardsUiHome home;
    home.WriteLibrary({Song(1, "One", "0")});
    Session session;
    QCOMPARE(session.dialog->CardList().count(), 0);
    QVERIFY(!session.dialog->DeleteButton().isEnabled());
  }

  // Two cards deleted one after the other: nothing is written before OK; OK writes Labels.lst
  // without both and the library with their songs hidden and nameless on the handheld.
  void DeletingTwoCardsThenOkWritesBothFiles() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    const auto labelsBefore = CardsUiHome::ReadBytes(home.LabelsFile());
    const auto libraryBefore = CardsUiHome::ReadBytes(home.LibraryFile());

    session.DeleteItem(0);  // "Red"
    QCOMPARE(session.boxes.asked,
             (std::vector<std::string>{
                 "Delete Card Information: Delete \"Red\" from the Location list?"}));
    QVERIFY(session.cardDeleted);
    QCOMPARE(Items(session.dialog->CardList()), (QStringList{"Blue", "Green"}));
    QVERIFY(!session.dialog->DeleteButton().isEnabled());
    QVERIFY(session.dialog->CardList().selectedItems().isEmpty());
    session.DeleteItem(1);  // "Green"
    QCOMPARE(Items(session.dialog->CardList()), (QStringList{"Blue"}));
    QCOMPARE(CCardLabels::Instance().GetLabelCount(), 1);
    QVERIFY(CardsUiHome::ReadBytes(home.LabelsFile()) == labelsBefore);
    QVERIFY(CardsUiHome::ReadBytes(home.LibraryFile()) == libraryBefore);

    session.Click(session.dialog->OkButton());
    QCOMPARE(session.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!session.dialog->isVisible());
    QVERIFY(CardsUiHome::ReadBytes(home.LabelsFile()) == CardsUiHome::LabelBytes({{"Blue", "C2"}}));
    QCOMPARE(LiveTitlesOnDisk(), (QStringList{"One", "Three"}));
    // The hidden songs keep their records, flagged, without a handheld name.
    int hidden = 0;
    for (const SongRecord& record : session.store->Records()) {
      if (LocationCardId(record) != "C1" && LocationCardId(record) != "C3") continue;
      ++hidden;
      QVERIFY(record.changeFlags & kSongDeleted);
      QCOMPARE(record.deviceFileName[0], '\0');
    }
    QCOMPARE(hidden, 3);
  }

  // The deleted card is the entry of the label as shown: not one whose label differs only in
  // case, and not lost to a label that is not valid UTF-8.
  void DeletesTheCardOfTheExactLabel() {
    struct Case {
      const char* name;
      LabelEntries labels;
      int row;
      LabelEntries left;
      QStringList liveSongs;
    };
    const Case cases[] = {
        {"case differs", {{"Red", "C1"}, {"red", "C2"}}, 1, {{"Red", "C1"}}, {"One", "Two"}},
        {"Latin-1 bytes", {{"Caf\xe9", "C2"}, {"Red", "C1"}}, 0, {{"Red", "C1"}}, {"One", "Two"}},
    };
    for (const Case& test : cases) {
      CardsUiHome home;
      home.WriteLabels(test.labels);
      home.WriteLibrary({Song(30, "One", "0"), Song(20, "Two", "C1"), Song(10, "Three", "C2")});
      Session session;
      session.DeleteItem(test.row);
      session.Click(session.dialog->OkButton());
      QVERIFY2(CardsUiHome::ReadBytes(home.LabelsFile()) == CardsUiHome::LabelBytes(test.left),
               test.name);
      QCOMPARE(LiveTitlesOnDisk(), test.liveSongs);
    }
  }

  // What the message says stands in the way, from the result and, for a bare write failure, from
  // the folder.
  void SaveFailureReasons_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("sharing violation")
        << 32 << quint64{0} << "the library is in use by another program";
    QTest::newRow("disk full") << 112 << quint64{0} << "there is not enough space left on the disk";
    QTest::newRow("access denied")
        << 5 << quint64{0} << "you do not have permission to write in the library folder";
    QTest::newRow("write, folder too small")
        << int{kDbErrWrite} << (quint64{1} << 62) << "there is not enough space left on the disk";
    QTest::newRow("write, no cause found")
        << int{kDbErrWrite} << quint64{1} << "the library file could not be written";
    QTest::newRow("no user") << -512 << quint64{0} << "the host has no user of that name";
  }
  void SaveFailureReasons() {
    QFETCH(int, result);
    QFETCH(quint64, bytes);
    QFETCH(QString, reason);
    TempDesktopHome home;
    QCOMPARE(QString::fromStdString(SaveFailureReason(result, home.Path(), bytes)), reason);
  }

  // Cancel in the confirmation changes nothing and leaves the selection and Delete as they were.
  void CancelInTheConfirmationChangesNothing() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    session.boxes.answer = MessageAnswer::kCancel;
    session.DeleteItem(1);
    QCOMPARE(session.boxes.asked.size(), std::size_t{1});
    QCOMPARE(Items(session.dialog->CardList()), (QStringList{"Red", "Blue", "Green"}));
    QCOMPARE(session.dialog->CardList().currentRow(), 1);
    QVERIFY(session.dialog->CardList().item(1)->isSelected());
    QVERIFY(session.dialog->DeleteButton().isEnabled());
    QVERIFY(!session.cardDeleted);
    QVERIFY(!session.store->IsDirty());
    QCOMPARE(CCardLabels::Instance().GetLabelCount(), 3);
  }

  // A card without a label: Delete asks nothing, removes nothing and turns itself off.
  void EmptyLabelOnlyDisablesDelete() {
    CardsUiHome home;
    home.WriteLabels({{"", "C9"}, {"Red", "C1"}});
    home.WriteLibrary({Song(2, "Lost", "C9"), Song(1, "Two", "C1", "Red")});
    Session session;
    session.DeleteItem(0);
    QVERIFY(session.boxes.asked.empty());
    QVERIFY(!session.dialog->DeleteButton().isEnabled());
    QCOMPARE(session.dialog->CardList().count(), 2);
    QVERIFY(!session.cardDeleted);
    QVERIFY(!session.store->IsDirty());
  }

  // Esc closes without writing: the deletion stays in memory only, and is reported to the view.
  void EscWritesNothing() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    const auto labelsBefore = CardsUiHome::ReadBytes(home.LabelsFile());
    const auto libraryBefore = CardsUiHome::ReadBytes(home.LibraryFile());
    session.DeleteItem(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(session.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!session.dialog->isVisible());
    QVERIFY(session.cardDeleted);
    QVERIFY(CardsUiHome::ReadBytes(home.LabelsFile()) == labelsBefore);
    QVERIFY(CardsUiHome::ReadBytes(home.LibraryFile()) == libraryBefore);
  }

  // The Help button's tip exists from the first mouse movement on; Help itself is a message box.
  void HelpTipOnFirstMouseMoveAndHelpBox() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    QPushButton& help = session.dialog->HelpButton();
    QVERIFY(help.toolTip().isEmpty());
    const QPoint free(session.dialog->width() - 4, session.dialog->height() / 2);
    QTest::mouseMove(session.dialog.get(), free);
    QTRY_VERIFY(session.dialog->HasToolTip());
    const char kHelp[] =
        "Deleting a card will not delete any files on the card, it will only remove the card "
        "from the list of locations.  To delete files from the card, first delete them from the "
        "play list.";
    const QString tip = QTextDocumentFragment::fromHtml(help.toolTip()).toPlainText();
    QCOMPARE(tip.simplified(), QString(kHelp).simplified());
    QVERIFY(tip.contains("locations.  To"));
    session.Click(help);
    QCOMPARE(session.boxes.asked, (std::vector<std::string>{std::string("Help: ") + kHelp}));
  }

  // A second writer holds the library: OK tells why once, keeps the dialog and the change, and
  // writes neither file; the next OK, once the library is free, writes both.
  void SaveRefusedWhileAnotherWriterHoldsTheLibrary() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    const auto labelsBefore = CardsUiHome::ReadBytes(home.LabelsFile());
    const auto libraryBefore = CardsUiHome::ReadBytes(home.LibraryFile());
    session.DeleteItem(0);
    session.boxes.asked.clear();

    auto other = std::make_unique<CPlaylistDB>("Tester");
    QCOMPARE(other->Open(), kDbOk);
    session.Click(session.dialog->OkButton());
    QCOMPARE(session.boxes.asked, std::vector<std::string>{kInUseMessage});
    QVERIFY(session.dialog->isVisible());
    QVERIFY(session.store->IsDirty());
    QVERIFY(!session.store->IsOpen());
    QVERIFY(CardsUiHome::ReadBytes(home.LabelsFile()) == labelsBefore);
    QVERIFY(CardsUiHome::ReadBytes(home.LibraryFile()) == libraryBefore);

    other.reset();
    session.Click(session.dialog->OkButton());
    QCOMPARE(session.boxes.asked.size(), std::size_t{1});
    QCOMPARE(session.dialog->result(), int(QDialog::Accepted));
    QVERIFY(CardsUiHome::ReadBytes(home.LabelsFile()) ==
            CardsUiHome::LabelBytes({{"Blue", "C2"}, {"Green", "C3"}}));
    QCOMPARE(LiveTitlesOnDisk(), (QStringList{"One", "Three", "Five"}));
  }

  // A dialog destroyed while its confirmation is up ignores the answer.
  void DestroyedDuringTheConfirmationIgnoresTheAnswer() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    Session session;
    session.boxes.whileOpen = [&] { session.dialog.reset(); };
    session.ClickItem(0);
    QTest::mouseClick(&session.dialog->DeleteButton(), Qt::LeftButton);
    QVERIFY(!session.dialog);
    QCOMPARE(CManageCardsDlg::OpenDialog(), nullptr);
    QVERIFY(!session.cardDeleted);
    QVERIFY(!session.store->IsDirty());
    QCOMPARE(CCardLabels::Instance().GetLabelCount(), 3);
  }

  // The view's hook runs the dialog modally and answers whether a card was deleted; Esc takes
  // the deletion back, so that a later OK cannot write it.
  void RunManageCardsAnswersWhetherACardWasDeletedAndEscTakesItBack() {
    CardsUiHome home;
    home.WriteLabels(kThreeCards);
    home.WriteLibrary(FiveSongs());
    auto store = LoadLibrary();
    ScriptedBoxes boxes;
    bool deleteOne = false;
    bool pressOk = false;
    const auto answerDialog = [&] {
      auto* dialog = qobject_cast<CManageCardsDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(CManageCardsDlg::OpenDialog(), dialog);
      if (deleteOne) {
        QListWidget& list = dialog->CardList();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(2)).center());
        QTest::mouseClick(&dialog->DeleteButton(), Qt::LeftButton);
      }
      if (pressOk)
        QTest::mouseClick(&dialog->OkButton(), Qt::LeftButton);
      else
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
    QTimer::singleShot(0, answerDialog);
    QVERIFY(!RunManageCards(nullptr, store.get(), boxes, CCardLabels::Instance()));
    deleteOne = true;
    QTimer::singleShot(0, answerDialog);
    QVERIFY(RunManageCards(nullptr, store.get(), boxes, CCardLabels::Instance()));
    QCOMPARE(boxes.asked.size(), std::size_t{1});
    QCOMPARE(CManageCardsDlg::OpenDialog(), nullptr);
    QCOMPARE(CCardLabels::Instance().GetLabelCount(), 3);

    // As the view does after the dialog: the library again from its file, the labels as they are.
    QCOMPARE(store->Open(), kDbOk);
    QCOMPARE(store->Load(), kDbOk);
    store->Close();
    deleteOne = false;
    pressOk = true;
    QTimer::singleShot(0, answerDialog);
    QVERIFY(!RunManageCards(nullptr, store.get(), boxes, CCardLabels::Instance()));
    CCardLabels::Instance().FreeLabels();
    LoadLibrary();
    QCOMPARE(CCardLabels::Instance().GetLabelCount(), 3);
  }
};

QTEST_MAIN(ManageCardsDlgTest)
#include "ManageCardsDlgTest.moc"
