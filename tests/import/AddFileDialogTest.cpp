// The Add File dialog: its Location row, where it stands, and what Add reads back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "import/CMyFileDlg.h"
#include "import/FileDialogSize.h"
#include "import/QtAddSongsUi.h"
#include "tests/import/ImportUiFixture.h"

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

QPushButton* Button(const CMyFileDlg& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// The geometry of a child in the dialog's coordinates.
QRect InDialog(const QWidget& dialog, const QWidget* child) {
  return QRect(child->mapTo(&dialog, QPoint(0, 0)), child->size());
}

}  // namespace

class AddFileDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ImportUiFixture> m_fixture;

 private slots:
  void init() { m_fixture = std::make_unique<ImportUiFixture>(); }
  void cleanup() { m_fixture.reset(); }

  void presetSelectsAChoice_data() {
    QTest::addColumn<std::vector<std::string>>("choices");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    const std::vector<std::string> consoleOnly{"Console"};
    const std::vector<std::string> twoCards{"Console", "Red", "Blue"};
    QTest::newRow("only Console, preset 2") << consoleOnly << 2 << 0 << "Console";
    QTest::newRow("preset -1") << twoCards << -1 << 0 << "Console";
    QTest::newRow("preset 2") << twoCards << 2 << 2 << "Blue";
  }
  void presetSelectsAChoice() {
    QFETCH(std::vector<std::string>, choices);
    QFETCH(int, preset);
    CMyFileDlg dialog(nullptr);
    for (const std::string& choice : choices) dialog.AddLocation(choice);
    dialog.SetLocationIndex(preset);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTEST(dialog.LocationList()->currentIndex(), "selected");
    QTEST(QString::fromStdString(dialog.GetLocationText()), "text");
    // Cancel reads nothing: the preset stays.
    QTest::mouseClick(Button(dialog, "Cancel"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.GetLocationIndex(), preset);
  }

  void choicesAreLimited() {
    CMyFileDlg dialog(nullptr);
    for (int i = 0; i < 12; ++i) dialog.AddLocation("Card " + std::to_string(i));
    dialog.show();
    QCOMPARE(dialog.LocationList()->count(), 11);
    QCOMPARE(dialog.LocationList()->itemText(10), QString("Card 10"));

    // 127 bytes at most, never half a character: "é" is two bytes and would end at byte 128.
    CMyFileDlg cut(nullptr);
    cut.AddLocation(std::string(126, 'a') + "\xC3\xA9" + "b");
    cut.AddLocation(std::string(127, 'a') + "b");
    cut.show();
    QCOMPARE(cut.LocationList()->itemText(0), QString(126, 'a'));
    QCOMPARE(cut.LocationList()->itemText(1), QString(127, 'a'));
  }

  // The title, the buttons, and the Location row under the file-type row with the list lined
  // up with the file-type list, as wide as it also after a resize.
  void locationRowStandsUnderTheFileTypeRow() {
    CMyFileDlg dialog(nullptr);
    dialog.AddLocation("Console");
    dialog.resize(600, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.windowTitle(), QString("Add File"));
    QVERIFY(Button(dialog, "Add") != nullptr);
    QVERIFY(Button(dialog, "Cancel") != nullptr);
    QCOMPARE(dialog.LocationLabel()->text(), QString("Location:"));
    QVERIFY(dialog.LocationLabel()->isVisible());
    QVERIFY(dialog.LocationList()->isVisible());
    QCOMPARE(dialog.FileTypeList()->currentText(), QString("MP3 Files (*.mp3)"));

    const QRect types = InDialog(dialog, dialog.FileTypeList());
    const QRect list = InDialog(dialog, dialog.LocationList());
    const QRect label = InDialog(dialog, dialog.LocationLabel());
    const QRect typeLabel = InDialog(dialog, dialog.findChild<QLabel*>("fileTypeLabel"));
    QVERIFY2(list.top() > types.bottom(), "the list is under the file-type list");
    QVERIFY(list.top() - types.bottom() < 20);
    QCOMPARE(list.left(), types.left());
    QCOMPARE(list.width(), types.width());
    QCOMPARE(list.height(), types.height());
    QCOMPARE(label.left(), typeLabel.left());
    QVERIFY(label.top() > typeLabel.bottom());

    dialog.resize(900, 500);
    const QRect wider = InDialog(dialog, dialog.LocationList());
    QVERIFY(wider.width() > list.width());
    QCOMPARE(wider.width(), dialog.FileTypeList()->width());
    QCOMPARE(wider.left(), InDialog(dialog, dialog.FileTypeList()).left());
    QVERIFY(wider.top() > InDialog(dialog, dialog.FileTypeList()).bottom());
  }

  // The dialog opens large enough for its columns, in the detail view, with the size, type and
  // date columns as wide as their texts ("98.5 KiB" whole, not "98....KiB").
  void opensAtASizeThatShowsItsColumns() {
    CMyFileDlg dialog(nullptr);
    const QSize natural = dialog.sizeHint();
    dialog.show();
    const QFontMetrics metrics(dialog.font());
    const QRect screen = dialog.screen()->availableGeometry();
    const DialogSize want =
        AddFileDialogSize({natural.width(), natural.height()}, metrics.averageCharWidth(),
                          metrics.height(), {screen.width(), screen.height()});
    QCOMPARE(dialog.size(), QSize(want.width, want.height));
    QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
    auto* details = dialog.findChild<QTreeView*>();
    QVERIFY(details != nullptr && details->isVisible());
    QHeaderView* header = details->header();
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      QCOMPARE(header->sectionResizeMode(column), QHeaderView::ResizeToContents);
  }

  // Files whose ".mp3" is in any case are listed; others are not.
  void listsMp3FilesInAnyCase() {
    const std::string folder = m_fixture->Music();
    m_fixture->Song("song.mp3");
    m_fixture->Song("LOUD.MP3");
    mp3bytes::WriteFile(folder + "/notes.txt", "text");
    CMyFileDlg dialog(nullptr);
    dialog.setDirectory(QString::fromStdString(folder));
    dialog.show();
    auto* list = dialog.findChild<QAbstractItemView*>("listView");
    QVERIFY(list != nullptr);

    const auto shown = [list] {
      QStringList names;
      const QAbstractItemModel* model = list->model();
      for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, list->rootIndex());
        if (model->flags(index) & Qt::ItemIsEnabled) names << index.data().toString();
      }
      names.sort();
      return names;
    };
    QTRY_COMPARE(shown(), (QStringList{"LOUD.MP3", "song.mp3"}));
  }

  // A file typed in and Add pressed: the files and the Location as selected at that moment.
  void addReadsTheChosenLocation() {
    const std::string path = m_fixture->Song("song.mp3");
    CMyFileDlg dialog(nullptr);
    dialog.AddLocation("Console");
    dialog.AddLocation("Red");
    dialog.SetLocationIndex(0);
    dialog.setDirectory(QString::fromStdString(m_fixture->Music()));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.LocationList()->setFocus();
    QTest::keyClick(dialog.LocationList(), Qt::Key_Down);
    QCOMPARE(dialog.LocationList()->currentText(), QString("Red"));
    QCOMPARE(dialog.GetLocationIndex(), 0);  // not read before Add
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    QTest::keyClicks(name, "song.mp3");
    QTest::mouseClick(Button(dialog, "Add"), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{QString::fromStdString(path)});
    QCOMPARE(dialog.GetLocationIndex(), 1);
    QCOMPARE(dialog.GetLocationText(), std::string("Red"));
  }

  // The real dialog behind the view's interface: two files typed in, a card chosen, Add.
  void chooserAnswersWithTheFilesAndTheLocation() {
    const std::string a = m_fixture->Song("a.mp3");
    const std::string b = m_fixture->Song("b.mp3");
    QtAddFileChooser chooser;
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<CMyFileDlg*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->LocationList()->setFocus();
      QTest::keyClick(dialog->LocationList(), Qt::Key_Down);
      // Set at once: typed key by key, the name completer takes the second quote.
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.mp3\" \"b.mp3\"");
      QTest::mouseClick(Button(*dialog, "Add"), Qt::LeftButton);
    });
    // Should the dialog not have been answered, it is closed so the test fails instead of
    // waiting for ever.
    QTimer::singleShot(10000, [] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CMyFileDlg*>(widget)) dialog->reject();
    });

    const std::optional<AddFileChoice> choice =
        chooser.Choose(nullptr, m_fixture->Music(), {"Console", "Red"}, 0);

    QVERIFY(choice.has_value());
    QCOMPARE(choice->paths, (std::vector<std::string>{a, b}));
    QCOMPARE(choice->pathName, m_fixture->Music());
    QCOMPARE(choice->locationIndex, 1);
    QCOMPARE(choice->locationText, std::string("Red"));
  }
};

QTEST_MAIN(AddFileDialogTest)
#include "AddFileDialogTest.moc"
