#include "view/CMusicDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "cards/CCardLabels.h"
#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "import/AddSongsRunner.h"
#include "store/CPlaylistDB.h"
#include <QComboBox>
#include "resources/IMessageBoxes.h"
#include "view/IViewHost.h"
#include "view/ViewComboBox.h"

// Construction, destruction and the window events that are not layout.

CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                     MusicLibrary& library, QWidget* parent)
    : CMusicDlg(host, messageBoxes, shell, nullptr, &library, parent) {}

CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                     CCardLabels& labels, QWidget* parent)
    : CMusicDlg(host, messageBoxes, shell,
                std::make_unique<MusicLibrary>(labels, host.CurrentUserName()), nullptr, parent) {}

CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
                     std::unique_ptr<MusicLibrary> ownLibrary, MusicLibrary* library,
                     QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_messageBoxes(messageBoxes),
      m_shell(shell),
      m_statusImages(16, 14),
      m_ownLibrary(std::move(ownLibrary)),
      m_library(library != nullptr ? *library : *m_ownLibrary) {
  m_library.SetView(this);
  // The grid and the view paint with the host's colours, read once when the view is made.
  for (int index = 1; index <= kHostColorCount; ++index) SetHostColor(index, host.HostColor(index));
  CreateControls();
  // The saved selections are written once the event loop has shown what changed.
  m_userInfoTimer = new QTimer(this);
  m_userInfoTimer->setSingleShot(true);
  m_userInfoTimer->setInterval(0);
  connect(m_userInfoTimer, &QTimer::timeout, this, [this] { WriteSavedSelections(); });
  // The library follows the selectors' items, whoever changes them.
  connect(m_showCombo, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_library.SetShowIndex(index); });
  connect(m_locationCombo, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_library.SetDefaultLocationIndex(index); });
  ConnectAddSongs();
  ConnectCommands();
  ConnectSettings();
}

CMusicDlg::~CMusicDlg() {
  SaveLayout();
  WriteSavedSelections();
  // The grid and the lists must not call back into a view being torn down.
  m_grid->SetOwner(nullptr);
  m_showCombo->onDropDown = nullptr;
  m_showCombo->onCloseUp = nullptr;
  if (m_library.HasStore()) {
    m_library.Drop(true);
    m_library.Labels().FreeLabels();
  }
  m_library.FreeRows();
  m_library.SetView(nullptr);
}

void CMusicDlg::ShowMessage(const std::string& text, const std::string& caption) {
  m_messageBoxes.Show(text, caption, MessageButtons::kOk, MessageIcon::kWarning);
}

bool CMusicDlg::Ask(const std::string& text, const std::string& caption) {
  return m_messageBoxes.Show(text, caption, MessageButtons::kOkCancel, MessageIcon::kQuestion) ==
         MessageAnswer::kOk;
}

void CMusicDlg::SetMessageBoxGuard(int value) {
  if (value == 0 && !m_batchBusy) m_batchBusy.emplace(m_library);
  if (value != 0) m_batchBusy.reset();
}

void CMusicDlg::mousePressEvent(QMouseEvent* event) {
  // Every left click on the view first gives the grid the focus.
  if (event->button() == Qt::LeftButton) {
    m_grid->setFocus();
    if (LogoRect().contains(event->position().toPoint())) OpenLogoLink();
  }
  QWidget::mousePressEvent(event);
}

void CMusicDlg::mouseMoveEvent(QMouseEvent* event) {
  setCursor(LogoRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor
                                                             : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void CMusicDlg::keyPressEvent(QKeyEvent* event) {
  // The view is a child of the host's window: Enter and Escape never end it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CMusicDlg::closeEvent(QCloseEvent* event) {
  event->ignore();
}
