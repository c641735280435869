#include "desktop/DesktopWindow.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "view/CMusicDlg.h"

DesktopWindow::DesktopWindow(bool interactive, QWidget* parent)
    : QMainWindow(parent), m_host(interactive) {
  setWindowTitle(QStringLiteral("Ziduz Desktop"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  m_deleteItem = edit->addAction(QStringLiteral("&Delete"));
  m_deleteItem->setShortcut(QKeySequence::Delete);
  m_selectAllItem = edit->addAction(QStringLiteral("Select &All"));
  m_selectAllItem->setShortcut(QKeySequence::SelectAll);
  m_deleteItem->setEnabled(false);
  m_selectAllItem->setEnabled(false);

  // Pane 0 holds the sync reminder, pane 1 the focused song's place in the list.
  for (int pane = 0; pane < 2; ++pane) {
    m_panes[pane] = new QLabel(QStringLiteral(" "), this);
    m_panes[pane]->setMinimumWidth(140);
    statusBar()->addPermanentWidget(m_panes[pane], pane == 0 ? 1 : 0);
  }
  m_host.SetWindow(this);
  m_host.SetStatusPanes(m_panes[0], m_panes[1]);
  m_host.SetMenuItems(m_deleteItem, m_selectAllItem);
}

DesktopWindow::~DesktopWindow() {
  // The view writes its library as it goes; it is destroyed while the host's objects still live.
  delete m_view;
  m_view = nullptr;
}

bool DesktopWindow::StartView() {
  m_view = new CMusicDlg(m_host, m_host, m_host, this);
  setCentralWidget(m_view);
  if (!m_view->Initialize()) return false;
  // Delete removes the selected songs (nothing without a selected row); Select All selects all.
  connect(m_deleteItem, &QAction::triggered, m_view, [this] {
    if (m_view->SelectedRowCount() > 0) m_view->RemoveSelected();
  });
  connect(m_selectAllItem, &QAction::triggered, m_view, [this] { m_view->SelectAllRows(); });
  // What the host does once the view is created: the panes and the menu follow it.
  m_view->UpdateStatusPanes();
  m_view->UpdateMenuState();
  return true;
}
