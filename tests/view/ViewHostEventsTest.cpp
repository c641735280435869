// What the view does for the host's events: the library brackets, another user, the keys the
// host passes on and help.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "cards/CCardLabels.h"
#include "cards/CManageCardsDlg.h"
#include "grid/GridGeometry.h"
#include "store/CPlaylistDB.h"
#include "store/LibraryViewMark.h"
#include "tests/view/ViewTestSupport.h"
#include "view/DetailsPanel.h"
#include "view/HelpWindow.h"
#include "view/SplitterBar.h"
#include "view/ViewComboBox.h"
#include "view/layout/PaintGeometry.h"
#include "view/layout/ViewColors.h"
#include "view/logic/MusicLibrary.h"

namespace {

std::vector<SongRecord> ThreeSongs() {
  return {Song(30, "Ann", "One"), Song(20, "Bo", "Two"), Song(10, "Cy", "Three")};
}

// A host whose message boxes run `duringBox` while they are open, and that notes help topics.
class BoxHost : public FakeHost {
 public:
  std::function<void()> duringBox;
  std::vector<std::string> topics;
  bool helpOpens = true;

  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override {
    if (duringBox) duringBox();
    return FakeHost::Show(text, caption, buttons, icon);
  }
  bool OpenHelpTopic(const std::string& path, const std::string& topic) override {
    topics.push_back(path + "#" + topic);
    return helpOpens;
  }
};

// 172-byte header and 1236-byte records.
constexpr qint64 kThreeSongFileSize = 172 + 3 * 1236;

}  // namespace

class ViewHostEventsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHostColors(); }

  // Before the host's work the library is written and let go; after it, the file as the host
  // left it is shown, the changed flag cleared only after a sync (user event 3).
  void ReleaseWritesReloadRereadsAndClearsTheChangedFlag_data() {
    QTest::addColumn<bool>("clearChanged");
    QTest::addColumn<QString>("pane0");
    QTest::newRow("after a sync") << true << " ";
    QTest::newRow("other work") << false << "HotSync to Update";
  }
  void ReleaseWritesReloadRereadsAndClearsTheChangedFlag() {
    QFETCH(bool, clearChanged);
    QFETCH(QString, pane0);
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->SetChangedFlag(true);
    view->UpdateStatusPanes();
    QCOMPARE(host.panes[0], std::string("HotSync to Update"));

    // Every change was saved when it was made: the release leaves the file whole.
    QVERIFY(view->ReleaseLibraryForHost());
    QVERIFY(view->Store() == nullptr);
    QCOMPARE(QFileInfo(QString::fromStdString(home.LibraryFile())).size(), kThreeSongFileSize);

    home.WriteLibrary({Song(10, "Zed", "Only"), Song(5, "Ya", "Next")});
    QVERIFY(view->ReloadLibraryForHost(clearChanged));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Zed - Only", " Ya - Next"}));
    QCOMPARE(view->Grid().GetFocusCell().row, 1);
    QCOMPARE(view->HasPendingChanges(), !clearChanged);
    QCOMPARE(host.panes[0], pane0.toStdString());
    QCOMPARE(host.panes[1], std::string("1 of 2"));
  }

  // A reload without a release drops what memory held and writes nothing over the host's file.
  void ReloadWithoutReleaseKeepsTheHostsFile() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    home.WriteLibrary({Song(10, "Zed", "Only")});
    const std::vector<std::byte> hostFile = ViewHome::ReadBytes(home.LibraryFile());
    QVERIFY(view->ReloadLibraryForHost(false));
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Zed - Only"}));
    QVERIFY(ViewHome::ReadBytes(home.LibraryFile()) == hostFile);
  }

  // The host's release closes Manage Cards; the view then leaves the library let go, unmarked,
  // until the host's reload brings it back.
  void ReleaseDuringManageCardsKeepsTheLibraryReleased() {
    ViewHome home;
    home.WriteLabels({{"Red card", "C1"}});
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    bool released = false;
    QTimer::singleShot(0, [&] {
      if (CManageCardsDlg::OpenDialog() != nullptr) released = view->ReleaseLibraryForHost();
    });
    ViewComboBox& show = view->ShowCombo();
    show.setFocus();
    QTest::keyClick(&show, Qt::Key_End);  // "Manage Cards..."
    QVERIFY(released);
    QVERIFY(CManageCardsDlg::OpenDialog() == nullptr);
    QVERIFY(view->Store() == nullptr);
    QVERIFY(!LibraryViewMark::IsHeld(home.LibraryFile()));

    QVERIFY(view->ReloadLibraryForHost(false));
    QVERIFY(LibraryViewMark::IsHeld(home.LibraryFile()));
    QCOMPARE(TrackTexts(view->Grid()).size(), 3);
  }

  // While a command of the view runs or a box of it is open, the library stays where it is.
  void BusyViewRefusesTheBracketsAndSaysSo() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    QCOMPARE(view->HostGuardFlag(), 1);
    {
      MusicLibrary::BusyScope running(view->Library());
      QCOMPARE(view->HostGuardFlag(), 0);
      QVERIFY(!view->ReleaseLibraryForHost());
      QVERIFY(!view->ReloadLibraryForHost(true));
      QVERIFY(view->Store() != nullptr);
      QCOMPARE(view->Grid().GetRowCount(), 4);
    }
    QCOMPARE(view->HostGuardFlag(), 1);
  }

  // A box of the view (here the one of a library of a newer version) holds the library too.
  void MessageBoxOfTheViewHoldsTheLibrary() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs(), {}, {}, kFormatVersion + 1);
    BoxHost host;
    CMusicDlg view(host, host, host, CCardLabels::Instance());
    int guardInBox = -1;
    bool released = true;
    host.duringBox = [&] {
      guardInBox = view.HostGuardFlag();
      released = view.ReleaseLibraryForHost();
    };
    QVERIFY(view.Initialize());
    QCOMPARE(host.messages.size(), std::size_t{1});
    QCOMPARE(guardInBox, 0);
    QVERIFY(!released);
    QVERIFY(view.Store() != nullptr);
    QCOMPARE(view.HostGuardFlag(), 1);
  }

  // A user switch while current: the previous user's choices are saved into that user's folder,
  // and the new user's songs and saved Show item come in.
  void SwitchToUserSavesTheOldChoicesAndShowsTheNewLibrary() {
    ViewHome home;
    ViewHome::Write(home.Home().Path() + "/users.ini",
                    "[user]\nid = 7\nname = Tester\ndirectory = tester\n"
                    "[user]\nid = 8\nname = Other\ndirectory = other\n");
    home.WriteLibrary(ThreeSongs());
    const std::string other = home.Home().Core() + "/other/Halvane Ziduz/";
    std::filesystem::create_directories(other);
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->ShowCombo().setFocus();
    QTest::keyClick(&view->ShowCombo(), Qt::Key_Down);  // "Console"
    std::filesystem::remove(home.Folder() + "userinfo.dat");

    view->SwitchToUser("Other");
    QCOMPARE(view->CurrentUserName(), std::string("Other"));
    QCOMPARE(view->Store()->Path(), other + "playlist.dat");
    QCOMPARE(view->Grid().GetRowCount(), 1);
    // Tester's Show item 1 ("Console") was written into Tester's folder.
    const std::vector<std::byte> saved = ViewHome::ReadBytes(home.Folder() + "userinfo.dat");
    QCOMPARE(saved.size(), std::size_t{12});
    QCOMPARE(static_cast<int>(saved[0]), 1);

    view->ReloadForShownUser("Tester");
    QCOMPARE(TrackTexts(view->Grid()), (QStringList{" Ann - One", " Bo - Two", " Cy - Three"}));
    QCOMPARE(view->ShowCombo().currentText(), QString("Console"));
    QCOMPARE(view->Grid().GetFocusCell().row, 1);
  }

  // Tab and Enter at the view's controls go through its own navigation: Tab goes round the
  // view's controls only; outside the view neither key is the view's.
  void TabGoesRoundTheViewsControlsEnterDoesNothing() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    QWidget window;
    auto* outside = new QLineEdit(&window);
    auto* view = new CMusicDlg(host, host, host, CCardLabels::Instance(), &window);
    QVERIFY(view->Initialize());
    view->setGeometry(0, 30, 700, 500);
    window.resize(700, 530);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    view->Grid().setFocus();
    QVERIFY(view->NavigateDialog(DialogKey::kEnter));
    QCOMPARE(QApplication::focusWidget(), &view->Grid());
    QList<QWidget*> seen;
    for (int i = 0; i < 12; ++i) {
      QVERIFY(view->NavigateDialog(DialogKey::kTab));
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != outside);
      QVERIFY(view->isAncestorOf(focus));
      if (!seen.contains(focus)) seen << focus;
    }
    // The grid, both selectors and both buttons, and back again.
    QVERIFY(seen.contains(&view->Grid()));
    QVERIFY(seen.contains(&view->AddSongButton()));
    QVERIFY(seen.size() >= 4);

    outside->setFocus();
    QVERIFY(!view->NavigateDialog(DialogKey::kTab));
    QVERIFY(!view->NavigateDialog(DialogKey::kEnter));
    QCOMPARE(QApplication::focusWidget(), outside);
  }

  // Tab, pressed at whatever has the keyboard, walks the view as it reads: the selectors, the
  // list, then the buttons, and round again; Shift+Tab walks back. The one with the keyboard
  // wears a ring in the host's focus colour.
  void TabWalksSelectorsListThenButtons() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const QList<QWidget*> order = {&view->ShowCombo(), &view->DefaultLocationCombo(), &view->Grid(),
                                   &view->AddSongButton(), &view->RemoveButton()};
    view->ShowCombo().setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), order[0]);
    for (int step = 1; step <= order.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
    }
    for (int step = order.size() - 1; step >= 0; --step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), order[step]);
    }

    const QColor ring(GetHostColor(HostColorIndex(ViewPart::kFocusRing)) & 0xFF,
                      (GetHostColor(HostColorIndex(ViewPart::kFocusRing)) >> 8) & 0xFF,
                      (GetHostColor(HostColorIndex(ViewPart::kFocusRing)) >> 16) & 0xFF);
    const auto ringAt = [&](const QWidget* control) {
      const QRect box = control->geometry();
      // Just outside the control's left edge, half way down.
      return view->grab().toImage().pixelColor(box.left() - kFocusRingGap - 1, box.center().y());
    };
    for (QWidget* control : order) {
      control->setFocus(Qt::TabFocusReason);
      QCOMPARE(ringAt(control), ring);
    }
    QVERIFY(ringAt(order[0]) != ring);
  }

  // Every part of the view paints with the host's table, and follows it when the host changes it.
  void EveryPartPaintsWithTheHostsColours() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    FakeHost host;
    auto view = StartView(host);
    QVERIFY(view);
    // A table no style would make up: index i is (20 i, 100, 255 - 20 i).
    for (int index = 1; index <= kHostColorCount; ++index)
      SetHostColor(index, MakeColorRef(20 * index, 100, 255 - 20 * index));
    view->RepaintWithHostColors();
    const auto want = [](ViewPart part) {
      const int index = HostColorIndex(part);
      return QColor(20 * index, 100, 255 - 20 * index);
    };
    const QImage shot = view->grab().toImage();
    const auto at = [&](const QWidget& control, QPoint inside) {
      return shot.pixelColor(control.geometry().topLeft() + inside);
    };
    CGridCtrl& grid = view->Grid();
    // The list's ground below its last row, and its text and header colours.
    QCOMPARE(at(grid, {grid.width() / 2, grid.height() - 30}), want(ViewPart::kListRows));
    QCOMPARE(grid.palette().color(QPalette::Text), want(ViewPart::kListText));
    QCOMPARE(grid.palette().color(QPalette::Button), want(ViewPart::kListHeader));
    QCOMPARE(grid.palette().color(QPalette::ButtonText), want(ViewPart::kListHeaderText));
    // The details panel's ground and text.
    DetailsPanel& details = view->Details();
    QCOMPARE(at(details, {details.width() - 4, details.height() - 4}),
             want(ViewPart::kDetailsGround));
    QCOMPARE(details.palette().color(QPalette::Text), want(ViewPart::kDetailsText));
    // The bar between them, the view's own ground and the "List" tab.
    const SplitterBar& bar = *view->findChild<SplitterBar*>();
    QCOMPARE(at(bar, bar.rect().center()), want(ViewPart::kSideBar));
    QCOMPARE(shot.pixelColor(view->width() / 2, view->AddSongButton().geometry().bottom() + 4),
             want(ViewPart::kGround));
    QCOMPARE(shot.pixelColor(4, view->height() - 8), want(ViewPart::kTabGround));
    QCOMPARE(view->TotalTimeLabel().palette().color(QPalette::WindowText), want(ViewPart::kText));
  }

  // The host's command state query ends an open Location list, keeping the song where it was.
  void EndInPlaceEditClosesTheLocationList() {
    ViewHome home;
    home.WriteLibrary({Song(20, "Ann", "One", "0", "", kPendingCopy), Song(10, "Bo", "Two")});
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    view->EndInPlaceEdit();  // none open: nothing happens
    CGridCtrl& grid = view->Grid();
    GridRect cell;
    QVERIFY(grid.Geometry().CellRect(1, 2, cell));
    const QPoint centre(cell.x + cell.width / 2, cell.y + cell.height / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, centre, grid.viewport()->mapToGlobal(centre), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(grid.viewport(), &event);
    }
    QVERIFY(grid.InPlaceEditor() != nullptr);
    view->EndInPlaceEdit();
    QVERIFY(grid.InPlaceEditor() == nullptr);
    QCOMPARE(grid.GetCellText(1, 2), std::string("Console"));
  }

  // F1: the help page is put in the host's installation folder once and opened at the music
  // view's topic; a page already there is kept.
  void HelpPageInstalledOnceAndOpenedAtTheViewsTopic() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    auto view = StartView(host);
    QVERIFY(view);
    const std::string page = home.Home().Path() + "/install/HELPMUSIC.html";
    view->OpenHelp();
    QCOMPARE(host.topics, std::vector<std::string>{page + "#context-10"});
    QFile file(QString::fromStdString(page));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    QVERIFY(text.contains("id=\"context-10\""));
    QVERIFY(text.contains("Manage Cards"));

    ViewHome::Write(page, "my own page");
    view->OpenHelp();
    QCOMPARE(host.topics.size(), std::size_t{2});
    QCOMPARE(ViewHome::ReadBytes(page).size(), std::size_t{11});
    QVERIFY(!view->findChild<HelpWindow*>());
  }

  // A desktop without a program for web pages still shows our page, in a window of the view.
  void HelpShowsInAWindowOfOursWhenTheDesktopCannotOpenIt() {
    ViewHome home;
    home.WriteLibrary(ThreeSongs());
    BoxHost host;
    host.helpOpens = false;
    auto view = StartView(host);
    QVERIFY(view);
    view->OpenHelp();
    QCOMPARE(host.topics.size(), std::size_t{1});
    auto* window = view->findChild<HelpWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->Browser().toPlainText().contains("Manage Cards"));
    QVERIFY(host.messages.empty());
  }
};

QTEST_MAIN(ViewHostEventsTest)
#include "ViewHostEventsTest.moc"
