#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "desktop/DesktopSettings.h"
#include "desktop/FindDialog.h"
#include "desktop/host/DesktopHost.h"
#include "platform/com/HostedControl.h"

class ControlPage;
class DesktopStatusBar;
class QAction;
class QActionGroup;
class QMenu;
class QLabel;
class QListWidget;
class QMessageBox;
class QStackedWidget;
class WelcomePage;

// The stand-in host's main window: an Edit menu whose items the module enables and greys through
// the host's menu handle, a status bar with the host's two panes, and a view switcher with the
// host's Home page and a view per add-on. The extension's control is created by its ProgID from
// the registry and knows this window only through the host's objects. Its place, size, colours
// and last view are remembered in the desktop home folder.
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

  // Before the window shows: the place, size and colours it was left with, the place moved onto
  // a screen when no screen shows it any more.
  void RestoreWindow();
  // Once the extension started: the view shown last. At the first start, the Home page when the
  // music view has nothing to show.
  void RestoreLastView();
  // What the window would remember if it closed now.
  DesktopSettings CurrentSettings() const;

  desktophost::DesktopHost& Host() { return m_host; }
  QListWidget& Switcher() const { return *m_switcher; }
  QAction* EditItem(std::int32_t key) const;
  QLabel* Pane(int pane) const;
  // The status bar's room for the desktop's own notes.
  QLabel* Note() const;
  // The status bar's name of the open user.
  QLabel* User() const;
  WelcomePage& Home() const { return *m_home; }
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
  using ColorScheme = ::ColorScheme;
  void SetColorScheme(ColorScheme scheme);
  // The music view's help, as F1 in the view opens it; false without a view.
  bool ShowHelp();
  // The About box, not modal; it goes when closed.
  QMessageBox* ShowAbout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddMenus();
  // Room for the music view at its design size: smaller, the view is cut off.
  void SetMinimumToTheView();
  void AddAddOnViews();
  void ShowHomeText(const QString& problem);
  void FillUsersMenu();
  // Passes a key message to the view; true when the view handled it.
  bool PassKey(std::int32_t message, std::int32_t key);
  QString CreateExtension();
  void CloseExtension();

  desktophost::DesktopHost m_host;
  QListWidget* m_switcher = nullptr;
  QStackedWidget* m_pages = nullptr;
  WelcomePage* m_home = nullptr;
  ControlPage* m_extensionPage = nullptr;
  int m_extensionRow = -1;
  DesktopStatusBar* m_status = nullptr;
  std::map<std::uint32_t, QAction*> m_items;
  QMenu* m_usersMenu = nullptr;
  QActionGroup* m_users = nullptr;
  QActionGroup* m_schemes = nullptr;
  ColorScheme m_scheme = ColorScheme::kDefault;
  QAction* m_help = nullptr;
  FindDialog* m_find = nullptr;
  std::array<std::uint32_t, 11> m_defaultColors{};
  bool m_shown = false;
  com::ComPtr<com::IHostedControl> m_control;
};
