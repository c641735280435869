#pragma once

#include <string>

#include "view/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

class QAction;
class QLabel;
class QWidget;

// The stand-in host's side of the view's interfaces: its first user, its status bar panes and
// Edit menu items, its colours, message boxes and the desktop's "open".
class DesktopHost : public IViewHost, public IMessageBoxes, public IShell {
 public:
  // Without a person to answer (a screenshot run), message boxes are written to stderr instead.
  explicit DesktopHost(bool interactive) : m_interactive(interactive) {}

  void SetWindow(QWidget* window) { m_window = window; }
  void SetStatusPanes(QLabel* pane0, QLabel* pane1) {
    m_panes[0] = pane0;
    m_panes[1] = pane1;
  }
  void SetMenuItems(QAction* deleteItem, QAction* selectAllItem) {
    m_deleteItem = deleteItem;
    m_selectAllItem = selectAllItem;
  }

  // IViewHost.
  std::string CurrentUserName() const override;
  bool HasStatusBar() const override { return m_panes[0] != nullptr; }
  void SetStatusText(int pane, const std::string& text) override;
  void EnableDeleteItem(bool enable) override;
  void EnableSelectAllItem(bool enable) override;
  std::uint32_t HostColor(int index) const override;

  // IMessageBoxes.
  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override;

  // IShell.
  bool OpenLocalFile(const std::string& path) override;

 private:
  bool m_interactive;
  QWidget* m_window = nullptr;
  QLabel* m_panes[2] = {nullptr, nullptr};
  QAction* m_deleteItem = nullptr;
  QAction* m_selectAllItem = nullptr;
};

// The name of the host's first user; empty when the host has none.
std::string FirstHostUserName();
