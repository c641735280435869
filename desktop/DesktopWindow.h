#pragma once

#include <QMainWindow>

#include "desktop/DesktopHost.h"

class CMusicDlg;
class QLabel;

// The stand-in host's main window: an Edit menu whose Delete and Select All the view enables and
// greys, a status bar with two panes, and the music view of the host's first user.
class DesktopWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit DesktopWindow(bool interactive, QWidget* parent = nullptr);
  ~DesktopWindow() override;

  // Creates the view and runs its start-up; false when the view could not start.
  bool StartView();
  CMusicDlg* View() const { return m_view; }

 private:
  DesktopHost m_host;
  CMusicDlg* m_view = nullptr;
  QLabel* m_panes[2] = {nullptr, nullptr};
  QAction* m_deleteItem = nullptr;
  QAction* m_selectAllItem = nullptr;
};
