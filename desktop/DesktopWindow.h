#pragma once

#include <QMainWindow>
#include <QString>
#include <map>

#include "desktop/host/DesktopHost.h"
#include "platform/com/HostedControl.h"

class ControlPage;
class QAction;
class QLabel;
class QListWidget;
class QStackedWidget;

// The stand-in host's main window: an Edit menu whose items the module enables and greys through
// the host's menu handle, a status bar with the host's two panes, and a view switcher with the
// host's Home page and a view per add-on. The extension's control is created by its ProgID from
// the registry and knows this window only through the host's objects.
class DesktopWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr char kControlProgId[] = "Kavel.KavelCtrl.1";

  explicit DesktopWindow(QWidget* parent = nullptr);
  ~DesktopWindow() override;

  // Creates the extension's control and its view, and makes it the current view; an empty text,
  // or what went wrong (the Home page then stays).
  QString StartExtension();
  // Row 0 is the Home page.
  void ShowView(int row);

  desktophost::DesktopHost& Host() { return m_host; }
  QListWidget& Switcher() const { return *m_switcher; }
  QAction* EditItem(std::int32_t key) const;
  QLabel* Pane(int pane) const { return m_panes[pane == 1 ? 1 : 0]; }
  // The page that is the control's window; null without an extension.
  QWidget* ExtensionPage() const;

 private:
  void AddAddOnViews();
  QString CreateExtension();
  void CloseExtension();

  desktophost::DesktopHost m_host;
  QListWidget* m_switcher = nullptr;
  QStackedWidget* m_pages = nullptr;
  QLabel* m_home = nullptr;
  ControlPage* m_extensionPage = nullptr;
  int m_extensionRow = -1;
  QLabel* m_panes[2] = {nullptr, nullptr};
  std::map<std::uint32_t, QAction*> m_items;
  com::ComPtr<com::IHostedControl> m_control;
};
