#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "desktop/FindDialog.h"
#include "desktop/host/DesktopHost.h"
#include "platform/com/HostedControl.h"

class ControlPage;
class QAction;
class QActionGroup;
class QMenu;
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
  // The status bar's room for the desktop's own notes.
  QLabel* Note() const { return m_note; }
  // The page that is the control's window; null without an extension.
  QWidget* ExtensionPage() const;

  // Asks the current view about Delete and Select All and enables or greys the items.
  void UpdateEditItems();
  // Runs an Edit item's command through the view; false when the view left it to the host.
  bool RunEditCommand(std::int32_t key);
  // Delivers `paths` to the extension's view as a drop from the file manager onto its list
  // would; false when there is no view or it refused them.
  bool DropFiles(const QStringList& paths);
  // The view's Find over its library: every answer, in the view's order.
  std::vector<FoundSong> Find(const QString& text, bool matchCase);
  // Shows the extension's view with the song at a Find answer's position.
  void GoToFound(std::int32_t position);
  FindDialog* OpenFind();
  // Makes another of the host's users the current one; the view follows now or when next shown.
  void SwitchUser(const QString& name);
  QMenu& UsersMenu() const { return *m_usersMenu; }
  // Brackets a sync with the device folder by the view's release and reload of the library.
  // Returns what the status bar says afterwards.
  QString Synchronize();
  enum class ColorScheme { kDefault, kHighContrast };
  void SetColorScheme(ColorScheme scheme);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddAddOnViews();
  void FillUsersMenu();
  // Passes a key message to the view; true when the view handled it.
  bool PassKey(std::int32_t message, std::int32_t key);
  QString CreateExtension();
  void CloseExtension();

  desktophost::DesktopHost m_host;
  QListWidget* m_switcher = nullptr;
  QStackedWidget* m_pages = nullptr;
  QLabel* m_home = nullptr;
  ControlPage* m_extensionPage = nullptr;
  int m_extensionRow = -1;
  QLabel* m_panes[2] = {nullptr, nullptr};
  QLabel* m_note = nullptr;
  std::map<std::uint32_t, QAction*> m_items;
  QMenu* m_usersMenu = nullptr;
  QActionGroup* m_users = nullptr;
  QActionGroup* m_schemes = nullptr;
  FindDialog* m_find = nullptr;
  std::array<std::uint32_t, 11> m_defaultColors{};
  bool m_shown = false;
  com::ComPtr<com::IHostedControl> m_control;
};
