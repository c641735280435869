#include "view/CMusicDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "import/AddSongsRunner.h"
#include "store/CPlaylistDB.h"
#include "resources/IMessageBoxes.h"
#include "view/IViewHost.h"
#include "view/ViewComboBox.h"

// Construction, destruction and the window events that are not layout.

CMusicDlg::CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_messageBoxes(messageBoxes),
      m_shell(shell),
      m_userName(host.CurrentUserName()),
      m_statusImages(16, 14) {
  // The grid and the view paint with the host's colours, read once when the view is made.
  for (int index = 1; index <= kHostColorCount; ++index) SetHostColor(index, host.HostColor(index));
  CreateControls();
  // The saved selections are written once the event loop has shown what changed.
  m_userInfoTimer = new QTimer(this);
  m_userInfoTimer->setSingleShot(true);
  m_userInfoTimer->setInterval(0);
  connect(m_userInfoTimer, &QTimer::timeout, this, [this] { WriteSavedSelections(); });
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
  if (m_store) {
    DestroyStore(true);
    CCardLabels::Instance().FreeLabels();
  }
  m_rowMap.Free();
}

void CMusicDlg::ShowMessage(const std::string& text, const std::string& caption) {
  m_messageBoxGuard = 0;
  m_messageBoxes.Show(text, caption, MessageButtons::kOk, MessageIcon::kWarning);
  m_messageBoxGuard = 1;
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
