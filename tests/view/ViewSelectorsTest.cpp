// The Show and Default Location selectors, driven by key presses on the lists.
#include <QTest>

#include "cards/ProductRegistry.h"
#include "tests/view/ViewTestSupport.h"
#include "view/ViewComboBox.h"

namespace {

// Songs on the console, on card C1 ("Red card") and on card C2 ("Blue card").
std::vector<SongRecord> ThreePlaces() {
  return {Song(40, "Ann", "One"), Song(30, "Bo", "Two", "C1", "Red card"),
          Song(20, "Cy", "Three", "C2", "Blue card"), Song(10, "Di", "Four", "C1", "Red card")};
}

void Choose(ViewComboBox& combo, int steps) {
  combo.setFocus();
  for (int i = 0; i < steps; ++i) QTest::keyClick(&combo, Qt::Key_Down);
}

std::vector<std::int32_t> UserInfoWords(const ViewHome& home) {
  const auto bytes = ViewHome::ReadBytes(home.Folder() + "userinfo.dat");
  std::vector<std::int32_t> words;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
    words.push_back(static_cast<std::int32_t>(std::to_integer<std::uint32_t>(bytes[i]) |
                                              std::to_integer<std::uint32_t>(bytes[i + 1]) << 8 |
                                              std::to_integer<std::uint32_t>(bytes[i + 2]) << 16 |
                                              std::to_integer<std::uint32_t>(bytes[i + 3]) << 24));
  return words;
}

}  // namespace

class ViewSelectorsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  void WithoutLabelsOnlyAllAndConsole() {
    ViewHome home;
    home.WriteLibrary({Song(10, "Ann", "One")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(Items(view->ShowCombo()), (QStringList{"All", "Console"}));
    QCOMPARE(Items(view->DefaultLocationCombo()), (QStringList{"Console"}));
  }

  // Two labels, one per header slot: the Show list, the filtered rows, and the saved choice.
  void ShowFiltersByPlace() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}, {"Blue card", "C2"}});
    home.WriteLibrary(ThreePlaces());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    ViewComboBox& show = view->ShowCombo();
    QCOMPARE(Items(show),
             (QStringList{"All", "Console", "Red card", "Blue card", "Manage Cards..."}));
    QCOMPARE(TrackTexts(view->Grid()).size(), 4);

    Choose(show, 2);
    QCOMPARE(show.currentIndex(), 2);
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Bo - Two", " Di - Four"}));
    QCOMPARE(view->ShowSelection(), 2);
    QCOMPARE(view->SongNameLabel().text(), QString("Two"));
    QCOMPARE(view->Grid().GetFocusCell().row, 1);
    // Written once the rows are shown.
    QTRY_COMPARE(UserInfoWords(home), (std::vector<std::int32_t>{2, 0, 0}));

    Choose(show, 1);
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Cy - Three"}));
    QCOMPARE(view->RowToPosition(0), 2);
  }

  // Show "Console" with no console songs: only the header row, nothing detailed.
  void ConsoleWithoutConsoleSongs() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary({Song(20, "Bo", "Two", "C1", "Red card")});
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    Choose(view->ShowCombo(), 1);
    QCOMPARE(view->ShowCombo().currentText(), QString("Console"));
    QCOMPARE(view->Grid().GetRowCount(), 1);
    QCOMPARE(view->GetVisibleCount(), 0u);
    QCOMPARE(view->SongNameLabel().text(), QString());
    QVERIFY(view->DetailsText().empty());
    QVERIFY(!view->RemoveButton().isEnabled());
    QCOMPARE(view->TotalTimeLabel().text(), QString("Total Time : 0:00"));
  }

  // A Manage Cards run that deletes no card puts the list back and leaves the rows.
  void ManageCardsWithoutADeletionChangesNothing() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary(ThreePlaces());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->SetManageCards([] { return false; });
    ViewComboBox& show = view->ShowCombo();
    Choose(show, 2);  // "Red card"
    const QStringList rows = TrackTexts(view->Grid());
    const auto saved = UserInfoWords(home);
    Choose(show, 1);  // "Manage Cards..."
    QCOMPARE(show.currentText(), QString("Red card"));
    QCOMPARE(TrackTexts(view->Grid()), rows);
    QVERIFY(UserInfoWords(home) == saved);
  }

  // With the dialog: closed without a deletion the list goes back to the item before; with a
  // deletion it goes to "All" and the rows follow.
  void ManageCardsDialogAnswers() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary(ThreePlaces());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    int runs = 0;
    bool deleteCard = false;
    view->SetManageCards([&] {
      ++runs;
      return deleteCard;
    });
    ViewComboBox& show = view->ShowCombo();
    Choose(show, 1);                      // "Console"
    QTest::keyClick(&show, Qt::Key_End);  // "Manage Cards..."
    QCOMPARE(runs, 1);
    QCOMPARE(show.currentText(), QString("Console"));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Ann - One"}));
    deleteCard = true;
    QTest::keyClick(&show, Qt::Key_End);
    QCOMPARE(runs, 2);
    QCOMPARE(show.currentIndex(), 0);
    QCOMPARE(TrackTexts(view->Grid()).size(), 4);
  }

  // Default Location offers the usable header cards; a slot that may not be chosen is left out.
  void DefaultLocationItems_data() {
    QTest::addColumn<int>("notSelectable1");
    QTest::addColumn<int>("notSelectable2");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("both usable") << 0 << 0 << QStringList{"Console", "Red card", "Blue card"};
    QTest::newRow("slot 1 not selectable") << 1 << 0 << QStringList{"Console", "Blue card"};
    QTest::newRow("slot 2 not selectable") << 0 << 1 << QStringList{"Console", "Red card"};
  }
  void DefaultLocationItems() {
    QFETCH(int, notSelectable1);
    QFETCH(int, notSelectable2);
    QFETCH(QStringList, items);
    ViewHome home;
    home.WriteLibrary(ThreePlaces(),
                      Slot("Red card", "C1", static_cast<std::uint8_t>(notSelectable1)),
                      Slot("Blue card", "C2", static_cast<std::uint8_t>(notSelectable2)));
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(Items(view->DefaultLocationCombo()), items);
    // Without saved choices the first card is where new songs go.
    QCOMPARE(view->DefaultLocationCombo().currentIndex(), 1);
  }

  // A change of Default Location is remembered for the user in the registry and userinfo.dat.
  void DefaultLocationChangeIsSaved() {
    ViewHome home;
    home.WriteLibrary(ThreePlaces(), Slot("Red card", "C1"), Slot("Blue card", "C2"));
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    Choose(view->DefaultLocationCombo(), 1);
    QCOMPARE(view->DefaultLocationCombo().currentText(), QString("Blue card"));
    char buffer[260] = {};
    QCOMPARE(GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey,
                              kDefaultCardLabelValue, "", buffer, sizeof buffer),
             1);
    QCOMPARE(QString(buffer), QString("Blue card"));
    QCOMPARE(GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey,
                              kCurrentUserNameValue, "", buffer, sizeof buffer),
             1);
    QCOMPARE(QString(buffer), QString("Tester"));
    QCOMPARE(UserInfoWords(home), (std::vector<std::int32_t>{0, 2, 0}));
  }

  // Saved selections: taken when they fit the lists, item 0 when they do not; a saved card in
  // Show lists that card's songs from the start.
  void SavedSelections_data() {
    QTest::addColumn<int>("savedShow");
    QTest::addColumn<int>("savedLocation");
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("rows");
    QTest::newRow("in range") << 2 << 2 << 2 << 2 << 2;
    QTest::newRow("past the lists") << 5 << 3 << 0 << 0 << 4;
    QTest::newRow("none") << -1 << -1 << 0 << 0 << 4;
    QTest::newRow("negative") << -7 << 1 << 0 << 1 << 4;
  }
  void SavedSelections() {
    QFETCH(int, savedShow);
    QFETCH(int, savedLocation);
    QFETCH(int, show);
    QFETCH(int, location);
    QFETCH(int, rows);
    ViewHome home;
    home.WriteLibrary(ThreePlaces(), Slot("Red card", "C1"), Slot("Blue card", "C2"));
    home.WriteUserInfo(savedShow, savedLocation);
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // "All", "Console", two cards and "Manage Cards..."; "Console" and two cards.
    QCOMPARE(view->ShowCombo().count(), 5);
    QCOMPARE(view->ShowCombo().currentIndex(), show);
    QCOMPARE(view->ShowSelection(), show);
    QCOMPARE(view->DefaultLocationCombo().currentIndex(), location);
    QCOMPARE(view->Grid().GetRowCount() - 1, rows);
    QCOMPARE(static_cast<int>(view->GetVisibleCount()), rows);
  }

  // The open lists are 140 pixels wide, or 280 once a label has 17 characters.
  void DropDownWidths_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("width");
    QTest::newRow("16 characters") << "Sixteen chars ab" << 140;
    QTest::newRow("17 characters") << "Seventeen chars a" << 280;
  }
  void DropDownWidths() {
    QFETCH(QString, label);
    QFETCH(int, width);
    QCOMPARE(label.size() == 16 || label.size() == 17, true);
    ViewHome home;
    home.WriteLabels({{"Red", "C1"}, {label.toStdString(), "C2"}});
    home.WriteLibrary(ThreePlaces());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->ShowCombo().DropDownWidth(), width);
    QCOMPARE(view->DefaultLocationCombo().DropDownWidth(), width);
  }
};

QTEST_MAIN(ViewSelectorsTest)
#include "ViewSelectorsTest.moc"
