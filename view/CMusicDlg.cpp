/*
 * Builds the music view around a library that it either borrows or owns, wires its selectors and
 * its save timer, and tears it down in an order that keeps callbacks away from a half-destroyed
 * window. Both public constructors forward to one private constructor. That constructor gives the
 * Private block either the borrowed library or a new one for it to keep, and every later member
 * reaches the library through Private's reference. The remaining members mostly pass calls on to
 * the library, the message boxes or Private's controls.
 */
#include "view/CMusicDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "import/AddSongsRunner.h"
#include "resources/IMessageBoxes.h"
#include "store/CPlaylistDB.h"
#include "view/IViewHost.h"
#include "view/MusicDlgPrivate.h"
#include "view/ViewComboBox.h"

// Construction, destruction and the window events that are not layout.

CMusicDlg::Private::Private(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                            std::unique_ptr<MusicLibrary> own, MusicLibrary* given)
    : host(host),
      messageBoxes(messageBoxes),
      shell(shell),
      statusImages(16, 14),
      ownLibrary(std::move(own)),
      library(given != nullptr ? *given : *ownLibrary) {}

CMusicDlg::Private::~Private() = default;

CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                     MusicLibrary& library, QWidget* parent)
    : CMusicDlg(host, messageBoxes, shell, nullptr, &library, parent) {}

// Makes a library for the host's current user, its cards kept in `labels`. The null borrowed
// pointer makes Private bind its reference to this owned library.
CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                     CCardLabels& labels, QWidget* parent)
    : CMusicDlg(host, messageBoxes, shell,
                std::make_unique<MusicLibrary>(labels, host.CurrentUserName()), nullptr, parent) {}

CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                     std::unique_ptr<MusicLibrary> ownLibrary, MusicLibrary* library,
                     QWidget* parent)
    : QWidget(parent),
      d(std::make_unique<Private>(host, messageBoxes, shell, std::move(ownLibrary), library)) {
  d->library.SetView(this);
  // The grid and the view paint with the host's colours, read once when the view is made.
  for (int index = 1; index <= kHostColorCount; ++index) SetHostColor(index, host.HostColor(index));
  CreateControls();
  SetTabOrder();
  ApplyHostColors();
  // The saved selections are written once the event loop has shown what changed.
  d->userInfoTimer = new QTimer(this);
  // Single-shot with a zero interval, so its timeout runs on a later pass of the event loop rather
  // than at once.
  d->userInfoTimer->setSingleShot(true);
  d->userInfoTimer->setInterval(0);
  connect(d->userInfoTimer, &QTimer::timeout, this, [this] { WriteSavedSelections(); });
  // The library follows the selectors' items, whoever changes them.
  connect(d->showCombo, &QComboBox::currentIndexChanged, this,
          [this](int index) { d->library.SetShowIndex(index); });
  connect(d->locationCombo, &QComboBox::currentIndexChanged, this,
          [this](int index) { d->library.SetDefaultLocationIndex(index); });
  ConnectAddSongs();
  ConnectCommands();
  ConnectSettings();
}

CMusicDlg::~CMusicDlg() {
  // The layout and the selections are saved first, while every control they are read from still
  // exists.
  SaveLayout();
  WriteSavedSelections();
  // The grid and the lists must not call back into a view being torn down.
  d->grid->SetOwner(nullptr);
  d->showCombo->onDropDown = nullptr;
  d->showCombo->onCloseUp = nullptr;
  // Only with a store: the focused song is noted before the library is dropped and its card labels
  // are freed.
  if (d->library.HasStore()) {
    KeepFocusedSong();
    d->library.Drop(true);
    d->library.Labels().FreeLabels();
  }
  d->library.FreeRows();
  // Cleared last, after the rows are freed, so the library keeps no pointer to the destroyed view.
  d->library.SetView(nullptr);
}

void CMusicDlg::KeepFocusedSong() {
  // Only the view that holds the library keeps notes in its folder.
  if (d->library.IsLoaded() && d->library.HoldsMark() && HasSongRow())
    d->library.SaveFocusedSong(FocusRow());
}

void CMusicDlg::ShowMessage(const std::string& text, const std::string& caption) {
  d->messageBoxes.Show(text, caption, MessageButtons::kOk, MessageIcon::kWarning);
}

bool CMusicDlg::Ask(const std::string& text, const std::string& caption) {
  return d->messageBoxes.Show(text, caption, MessageButtons::kOkCancel, MessageIcon::kQuestion) ==
         MessageAnswer::kOk;
}


void CMusicDlg::mousePressEvent(QMouseEvent* event) {
  // Every left click on the view first gives the grid the focus.
  if (event->button() == Qt::LeftButton) {
    d->grid->setFocus();
    // After the focus moves, a click inside the logo's area also opens its link.
    if (LogoRect().contains(event->position().toPoint())) OpenLogoLink();
  }
  QWidget::mousePressEvent(event);
}

void CMusicDlg::mouseMoveEvent(QMouseEvent* event) {
  // The hand cursor marks the logo's area as a link; everywhere else the arrow comes back.
  setCursor(LogoRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor
                                                             : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void CMusicDlg::keyPressEvent(QKeyEvent* event) {
  // The view is a child of the host's window: Enter and Escape never end it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    // Accepted and not passed on, so the base class never acts on these keys.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CMusicDlg::closeEvent(QCloseEvent* event) {
  // Ignored, so a close request sent to the view leaves it open.
  event->ignore();
}

void CMusicDlg::SetCurrentUserName(const std::string& name) {
  d->library.SetUserName(name);
}

const std::string& CMusicDlg::CurrentUserName() const {
  return d->library.UserName();
}

MusicLibrary& CMusicDlg::Library() {
  return d->library;
}

const MusicLibrary& CMusicDlg::Library() const {
  return d->library;
}

void CMusicDlg::SetChangedFlag(bool changed) {
  d->library.SetChanged(changed);
}

bool CMusicDlg::HoldsLibraryMark() const {
  return d->library.HoldsMark();
}

CGridCtrl& CMusicDlg::Grid() const {
  return *d->grid;
}

ViewComboBox& CMusicDlg::ShowCombo() const {
  return *d->showCombo;
}

ViewComboBox& CMusicDlg::DefaultLocationCombo() const {
  return *d->locationCombo;
}

QPushButton& CMusicDlg::RemoveButton() const {
  return *d->removeButton;
}

QPushButton& CMusicDlg::AddSongButton() const {
  return *d->addButton;
}

QLabel& CMusicDlg::TotalTimeLabel() const {
  return *d->totalTime;
}

QLabel& CMusicDlg::SongNameLabel() const {
  return *d->songName;
}

QLabel& CMusicDlg::LocationNameLabel() const {
  return *d->locationName;
}

DetailsPanel& CMusicDlg::Details() const {
  return *d->details;
}

const CPlaylistDB* CMusicDlg::Store() const {
  return d->library.Store();
}

const LibraryInfo& CMusicDlg::Info() const {
  return d->library.Info();
}

int CMusicDlg::ShowSelection() const {
  return d->library.ShowSelection();
}

int CMusicDlg::RememberedRow() const {
  return d->library.RememberedRow();
}

// The same flag the host asks for before its library work.
int CMusicDlg::MessageBoxGuard() const {
  return HostGuardFlag();
}

void CMusicDlg::SetLegacyEncodingChooser(CMusicDlg::LegacyEncodingChooser choose) {
  // Replaces any chooser that was set before.
  d->legacyEncodingChooser = std::move(choose);
}

void CMusicDlg::SetManageCards(std::function<bool()> run) {
  d->manageCards = std::move(run);
}
