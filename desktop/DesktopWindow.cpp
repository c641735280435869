#include "desktop/DesktopWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "desktop/ControlPage.h"
#include "desktop/DesktopStatusBar.h"
#include "desktop/SyncCommand.h"
#include "desktop/WelcomePage.h"
#include "desktop/host/AddOnManager.h"
#include "desktop/logic/DesktopTexts.h"
#include "desktop/logic/WindowPlacement.h"
#include "host/HostInterfaces.h"
#include "host/HostKeyMessage.h"
#include "platform/DesktopHome.h"
#include "platform/HostUsers.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassRegistry.h"
#include "resources/DialogTemplate.h"

namespace {

// The add-on whose view is the control: named like the program part of the control's ProgID.
constexpr char kExtensionAddOn[] = "Kavel";

constexpr int kSwitcherWidth = 140;
// Average characters of room for the music view's Track column: "Artist - Title" stays readable.
constexpr int kTrackColumnCharacters = 40;
// The window's size until it remembers one.
constexpr QSize kDefaultSize(1000, 640);

// The Edit menu's items and the host command keys they stand for.
struct EditMenuItem {
  const char* text;
  std::int32_t key;
  QKeySequence::StandardKey shortcut;
};
constexpr EditMenuItem kEditItems[] = {{"&Delete", 19025, QKeySequence::Delete},
                                       {"Select &All", 19027, QKeySequence::SelectAll}};

// The events the host fires, by set and DISPID.
using namespace host::serviceevent;
using namespace host::userevent;
using namespace host::uievent;

// The host colours of the high-contrast scheme, by the same indexes as the default ones: black
// text on white rows, black frames and bars, a yellow selection.
constexpr std::array<std::uint32_t, 11> kHighContrastColors = {
    0x00000000,  // 1 text
    0x00FFFFFF,  // 2 white
    0x00000000,  // 3 frames, bars and header statics
    0x00000000,  // 4 light frame
    0x00FFFFFF,  // 5 even rows, pane backgrounds
    0x00FFFFFF,  // 6 odd rows
    0x00000000,  // 7 grey
    0x00FFFFFF,  // 8 light grey
    0x00000000,  // 9 dark blue
    0x0000FFFF,  // 10 selected cells
    0x00000000,  // 11 dark grey
};

// The window system's key number for a Qt key; 0 for keys the view has no use for.
std::int32_t VirtualKey(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return hostkeys::VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return hostkeys::VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return hostkeys::VK_RETURN;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

QString WithoutMnemonic(const std::string& menuText) {
  QString text = QString::fromStdString(menuText);
  return text.remove(QLatin1Char('&'));
}

QString ResultText(com::HRESULT result) {
  return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(result), 8, 16, QLatin1Char('0'));
}

QString NotRegisteredText() {
  return QStringLiteral("the extension is not registered with the host (no add-on \"%1\")")
      .arg(QLatin1String(kExtensionAddOn));
}

QString DesktopHomeFolder() {
  return QString::fromStdString(platform::DesktopHome());
}

desktoplogic::WindowRect ToWindowRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

DesktopWindow::DesktopWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Ziduz Desktop"));
  for (int index = 1; index <= 11; ++index)
    m_defaultColors[static_cast<std::size_t>(index - 1)] = m_host.Color(index);
  AddMenus();
  // Modules enable and grey items through the menu handle; the window's items follow.
  m_host.Menu().SetChangeCallback([this](std::uint32_t command, bool enabled) {
    if (const auto it = m_items.find(command); it != m_items.end()) it->second->setEnabled(enabled);
  });

  m_status = new DesktopStatusBar(this);
  setStatusBar(m_status);
  m_status->SetUser(m_host.CurrentUser());
  m_host.SetStatusCallback([this](int pane, const std::string& text) {
    m_status->PaneWritten(pane, text, m_host.IsCurrent());
  });

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_switcher = new QListWidget(central);
  m_switcher->setIconSize(QSize(16, 16));
  m_switcher->setFixedWidth(kSwitcherWidth);
  m_pages = new QStackedWidget(central);
  layout->addWidget(m_switcher);
  layout->addWidget(m_pages, 1);
  setCentralWidget(central);

  m_home = new WelcomePage(m_pages);
  m_home->SetOpenViewCallback([this] { ShowView(m_extensionRow); });
  m_pages->addWidget(m_home);
  m_switcher->addItem(QStringLiteral("Home"));
  AddAddOnViews();
  ShowHomeText(m_extensionPage != nullptr ? QString() : NotRegisteredText());
  connect(m_switcher, &QListWidget::currentRowChanged, this, &DesktopWindow::ShowView);
  m_switcher->setCurrentRow(0);
  SetMinimumToTheView();
  // Keys reach the focused widget inside the extension's page; the view sees them first.
  qApp->installEventFilter(this);
}

void DesktopWindow::AddMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* quit = file->addAction(QStringLiteral("&Quit"));
  // Not QKeySequence::Quit: desktops with Windows key bindings have none for it.
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  for (const EditMenuItem& item : kEditItems) {
    const auto command = static_cast<std::uint32_t>(desktophost::CommandIdForKey(item.key));
    QAction* action = edit->addAction(QString::fromLatin1(item.text));
    action->setShortcut(item.shortcut);
    action->setData(command);
    action->setEnabled(m_host.Menu().IsEnabled(command));
    m_items[command] = action;
    connect(action, &QAction::triggered, this, [this, key = item.key] { RunEditCommand(key); });
  }
  // The view answers for the items it handles just before the menu shows.
  connect(edit, &QMenu::aboutToShow, this, &DesktopWindow::UpdateEditItems);
  edit->addSeparator();
  QAction* find = edit->addAction(QStringLiteral("&Find..."));
  find->setShortcut(QKeySequence::Find);
  connect(find, &QAction::triggered, this, &DesktopWindow::OpenFind);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  QMenu* colors = view->addMenu(QStringLiteral("&Colors"));
  m_schemes = new QActionGroup(this);
  for (const auto& [text, scheme] : {std::pair{"&Default", ColorScheme::kDefault},
                                     std::pair{"&High Contrast", ColorScheme::kHighContrast}}) {
    QAction* action = colors->addAction(QString::fromLatin1(text));
    action->setCheckable(true);
    action->setChecked(scheme == ColorScheme::kDefault);
    m_schemes->addAction(action);
    connect(action, &QAction::triggered, this, [this, scheme] { SetColorScheme(scheme); });
  }

  m_usersMenu = menuBar()->addMenu(QStringLiteral("&Users"));
  m_users = new QActionGroup(this);
  connect(m_usersMenu, &QMenu::aboutToShow, this, &DesktopWindow::FillUsersMenu);
  FillUsersMenu();

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  connect(tools->addAction(QStringLiteral("&Synchronize")), &QAction::triggered, this,
          &DesktopWindow::Synchronize);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  m_help = help->addAction(QStringLiteral("Ziduz &Help"));
  m_help->setShortcut(QKeySequence::HelpContents);
  // The help is the music view's: without the view there is none.
  m_help->setEnabled(false);
  connect(m_help, &QAction::triggered, this, &DesktopWindow::ShowHelp);
  connect(help->addAction(QStringLiteral("&About Ziduz")), &QAction::triggered, this,
          &DesktopWindow::ShowAbout);
}

void DesktopWindow::SetMinimumToTheView() {
  // The view lays itself out from its template's design size in dialog units of the desktop's
  // font; below it the view is cut off.
  const QFontMetrics metrics(QApplication::font());
  DialogUnits units;
  units.baseX = std::max(metrics.averageCharWidth(), 1);
  units.baseY = std::max(metrics.height(), 1);
  const desktoplogic::WindowSize minimum = desktoplogic::MinimumWindowSize(
      {units.X(kTemplateSize.width), units.Y(kTemplateSize.height)},
      kTrackColumnCharacters * units.baseX, kSwitcherWidth, menuBar()->sizeHint().height(),
      m_status->sizeHint().height());
  setMinimumSize(minimum.width, minimum.height);
}

void DesktopWindow::ShowHomeText(const QString& problem) {
  const QString name =
      m_extensionRow >= 0 ? m_switcher->item(m_extensionRow)->text() : QStringLiteral("Ziduz");
  m_home->Show(desktoplogic::HomePageText(name.toStdString(), problem.toStdString()));
}

DesktopWindow::~DesktopWindow() {
  qApp->removeEventFilter(this);
  // The control goes while the host's objects and its window are still there.
  CloseExtension();
  m_host.SetStatusCallback(nullptr);
  m_host.Menu().SetChangeCallback(nullptr);
}

void DesktopWindow::AddAddOnViews() {
  for (const desktophost::AddOnRecord& addOn : desktophost::ReadAddOns()) {
    auto* item = new QListWidgetItem(WithoutMnemonic(addOn.menuText), m_switcher);
    if (!addOn.smallBitmapPath.empty() &&
        QFile::exists(QString::fromStdString(addOn.smallBitmapPath)))
      item->setIcon(QIcon(QString::fromStdString(addOn.smallBitmapPath)));
    if (addOn.name == kExtensionAddOn && m_extensionPage == nullptr) {
      m_extensionPage = new ControlPage(m_pages);
      m_pages->addWidget(m_extensionPage);
      m_extensionRow = m_switcher->row(item);
      continue;
    }
    auto* page = new QLabel(QStringLiteral("%1 has no view in this host.")
                                .arg(QString::fromStdString(addOn.displayName)),
                            m_pages);
    page->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(page);
  }
}

QString DesktopWindow::StartExtension() {
  const QString problem = CreateExtension();
  if (!problem.isEmpty()) ShowHomeText(problem);
  m_help->setEnabled(problem.isEmpty());
  return problem;
}

QString DesktopWindow::CreateExtension() {
  if (m_extensionPage == nullptr) return NotRegisteredText();
  if (m_control) return {};
  com::CLSID clsid;
  com::HRESULT result = com::CLSIDFromProgID(kControlProgId, clsid);
  if (com::Failed(result))
    return QStringLiteral("the class %1 is not registered").arg(QLatin1String(kControlProgId));
  result = com::CoCreateInstance(clsid, nullptr, com::IID_IHostedControl, m_control.PutVoid());
  if (com::Failed(result) || !m_control) {
    m_control.Reset();
    const std::string why = com::ClassLoadProblem(clsid);
    return QStringLiteral("the extension could not be loaded (%1)%2")
        .arg(ResultText(result), why.empty() ? QString() : ": " + QString::fromStdString(why));
  }
  // The extension's view is the current one while it starts, so that it writes its panes.
  m_switcher->setCurrentRow(m_extensionRow);
  result = m_control->SetClientSite(m_host.ClientSite());
  com::WindowHandle window = nullptr;
  if (com::Succeeded(result)) result = m_control->CreateControlWindow(m_extensionPage, &window);
  if (com::Failed(result)) {
    CloseExtension();
    m_switcher->setCurrentRow(0);
    return QStringLiteral("the extension could not start (%1)").arg(ResultText(result));
  }
  m_extensionPage->SetResizeCallback([this](const QRect& r) {
    if (m_control) m_control->Draw({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, {});
  });
  const QRect r = m_extensionPage->rect();
  m_control->Draw({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, {});
  return {};
}

void DesktopWindow::CloseExtension() {
  if (!m_control) return;
  if (m_extensionPage != nullptr) m_extensionPage->SetResizeCallback(nullptr);
  m_control->DestroyControlWindow();
  m_control->SetClientSite(nullptr);
  m_control.Reset();
}

void DesktopWindow::ShowView(int row) {
  if (row < 0 || row >= m_pages->count()) return;
  // The switcher's signal comes back here with the row.
  if (m_switcher->currentRow() != row) return m_switcher->setCurrentRow(row);
  m_pages->setCurrentIndex(row);
  const bool extension = row == m_extensionRow;
  const bool changed = extension != m_shown;
  m_shown = extension;
  m_host.SetCurrent(extension);
  if (changed) {
    std::array<com::Variant, 2> current{std::int32_t{extension ? 1 : 0}, std::int32_t{0}};
    m_host.Fire(desktophost::EventSet::kUi, kCurrentChanged, current);
  }
  if (extension) {
    std::array<com::Variant, 1> shown{std::int32_t{1}};
    m_host.Fire(desktophost::EventSet::kService, kViewShown, shown);
  }
  // The panes show what the current view last wrote; the host's own views write none.
  for (int pane = 0; pane < 2; ++pane)
    Pane(pane)->setText(extension ? QString::fromStdString(m_host.PaneText(pane))
                                  : QStringLiteral(" "));
}

QLabel* DesktopWindow::Pane(int pane) const {
  return m_status->Pane(pane);
}

QLabel* DesktopWindow::Note() const {
  return m_status->Note();
}

QLabel* DesktopWindow::User() const {
  return m_status->User();
}

QAction* DesktopWindow::EditItem(std::int32_t key) const {
  const auto it = m_items.find(static_cast<std::uint32_t>(desktophost::CommandIdForKey(key)));
  return it == m_items.end() ? nullptr : it->second;
}

QWidget* DesktopWindow::ExtensionPage() const {
  return m_extensionPage;
}

void DesktopWindow::UpdateEditItems() {
  for (const EditMenuItem& item : kEditItems) {
    const auto command = desktophost::CommandIdForKey(item.key);
    const auto it = m_items.find(static_cast<std::uint32_t>(command));
    if (it == m_items.end()) continue;
    // Items the view does not answer for keep the state its menu handle gave them.
    std::int32_t handled = 0;
    std::int32_t enabled = m_host.Menu().IsEnabled(static_cast<std::uint32_t>(command)) ? 1 : 0;
    if (m_control && m_shown) {
      std::array<com::Variant, 5> arguments{command, &handled, &enabled, std::int32_t{0},
                                            std::int32_t{0}};
      m_host.Fire(desktophost::EventSet::kService, kCommandState, arguments);
    }
    it->second->setEnabled(enabled != 0);
  }
}

bool DesktopWindow::RunEditCommand(std::int32_t key) {
  if (!m_control || !m_shown) return false;
  std::int32_t handled = 0;
  std::array<com::Variant, 2> arguments{desktophost::CommandIdForKey(key), &handled};
  m_host.Fire(desktophost::EventSet::kService, kRunCommand, arguments);
  // The host has no Delete or Select All of its own in the extension's view.
  return handled != 0;
}

bool DesktopWindow::DropFiles(const QStringList& paths) {
  if (!m_control || m_extensionPage == nullptr || paths.isEmpty()) return false;
  ShowView(m_extensionRow);
  // The host knows the view only as a window: the drop goes where the file manager's would, to
  // the innermost visible widget of the page that takes drops.
  QWidget* target = nullptr;
  for (QWidget* widget : m_extensionPage->findChildren<QWidget*>()) {
    if (!widget->acceptDrops() || !widget->isVisible()) continue;
    if (target == nullptr || target->isAncestorOf(widget)) target = widget;
  }
  if (target == nullptr) return false;
  QList<QUrl> urls;
  for (const QString& path : paths)
    urls.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  QMimeData data;
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

std::vector<FoundSong> DesktopWindow::Find(const QString& text, bool matchCase) {
  std::vector<FoundSong> found;
  if (!m_control) return found;
  std::array<com::Variant, 3> begin{com::Bstr(text.toStdU16String()),
                                    std::int32_t{matchCase ? 1 : 0}, std::int32_t{0}};
  m_host.Fire(desktophost::EventSet::kService, kFindBegin, begin);
  std::int32_t last = -1;
  for (;;) {
    com::Bstr title;
    com::Bstr location;
    std::int32_t position = -1;
    std::int32_t answered = 0;
    std::array<com::Variant, 4> next{&title, &location, &position, &answered};
    m_host.Fire(desktophost::EventSet::kService, kFindNext, next);
    // Answers move forward through the library; one that does not would repeat for ever.
    if (answered == 0 || position <= last) break;
    last = position;
    found.push_back(
        {QString::fromStdU16String(title), QString::fromStdU16String(location), position});
  }
  return found;
}

void DesktopWindow::GoToFound(std::int32_t position) {
  if (!m_control) return;
  ShowView(m_extensionRow);
  std::array<com::Variant, 2> arguments{position, std::int32_t{0}};
  m_host.Fire(desktophost::EventSet::kService, kFindGoTo, arguments);
}

FindDialog* DesktopWindow::OpenFind() {
  if (m_find == nullptr)
    m_find = new FindDialog(
        [this](const QString& text, bool matchCase) { return Find(text, matchCase); },
        [this](std::int32_t position) { GoToFound(position); }, this);
  m_find->show();
  m_find->raise();
  return m_find;
}

void DesktopWindow::FillUsersMenu() {
  m_usersMenu->clear();
  std::vector<hostusers::HostUser> users;
  if (hostusers::ListUsers(users) != 0 || users.empty()) {
    m_usersMenu->addAction(QStringLiteral("(no users)"))->setEnabled(false);
    return;
  }
  for (const hostusers::HostUser& user : users) {
    const QString name = QString::fromStdString(user.name);
    QAction* action = m_usersMenu->addAction(name);
    action->setCheckable(true);
    action->setChecked(user.name == m_host.CurrentUser());
    m_users->addAction(action);
    connect(action, &QAction::triggered, this, [this, name] { SwitchUser(name); });
  }
}

void DesktopWindow::SwitchUser(const QString& name) {
  const std::string to = name.toStdString();
  const std::string from = m_host.CurrentUser();
  if (to == from) return;
  m_host.SetCurrentUser(to);
  std::array<com::Variant, 2> arguments{com::AnsiToBstr(from), com::AnsiToBstr(to)};
  m_host.Fire(desktophost::EventSet::kUser, kUserSwitch, arguments);
  m_status->SetUser(to);
  // What the last sync did was about the previous user's library.
  m_status->ClearSyncNote();
}

QString DesktopWindow::Synchronize() {
  const std::string user = m_host.CurrentUser();
  const com::Bstr name = com::AnsiToBstr(user);
  QString text;
  // Without a view there is nobody to ask: the library is free.
  std::int32_t free = 1;
  std::array<com::Variant, 3> ask{name, &free, std::int32_t{0}};
  m_host.Fire(desktophost::EventSet::kUser, kIsViewFree, ask);
  if (free != 1) {
    text = QStringLiteral(
        "Synchronize: a message box of the view is open; close it and synchronize again.");
  } else {
    std::array<com::Variant, 1> release{name};
    m_host.Fire(desktophost::EventSet::kUser, kReleaseLibrary, release);
    const desktopsync::SyncOutcome outcome = desktopsync::SyncWithDefaultDevice(user);
    std::array<com::Variant, 1> reload{name};
    m_host.Fire(desktophost::EventSet::kUser, kReloadAfterSync, reload);
    text = QString::fromStdString(outcome.text);
  }
  // The reloaded view wrote its reminder pane: the note stays while the library is as it is now.
  m_status->ShowSyncNote(text.toStdString(), m_host.PaneText(0));
  return text;
}

void DesktopWindow::SetColorScheme(ColorScheme scheme) {
  const std::array<std::uint32_t, 11>& colors =
      scheme == ColorScheme::kHighContrast ? kHighContrastColors : m_defaultColors;
  for (int index = 1; index <= 11; ++index)
    m_host.SetColor(index, colors[static_cast<std::size_t>(index - 1)]);
  m_scheme = scheme;
  const int checked = scheme == ColorScheme::kHighContrast ? 1 : 0;
  m_schemes->actions()[checked]->setChecked(true);
  std::array<com::Variant, 1> arguments{std::int32_t{0}};
  m_host.Fire(desktophost::EventSet::kUi, kColorsChanged, arguments);
}

bool DesktopWindow::PassKey(std::int32_t message, std::int32_t key) {
  std::int32_t handled = 0;
  std::array<com::Variant, 8> arguments{std::monostate{}, message,         key,
                                        std::int32_t{0},  std::int32_t{0}, std::int32_t{0},
                                        std::int32_t{0},  &handled};
  m_host.Fire(desktophost::EventSet::kService, kKeyMessage, arguments);
  return handled != 0;
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !m_control || !m_shown ||
      m_extensionPage == nullptr)
    return QMainWindow::eventFilter(watched, event);
  // Only the first delivery, to the focused widget: the same event then travels to its parents.
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  if (widget == nullptr || widget != (focus != nullptr ? focus : widget->window()) ||
      (widget != m_extensionPage && !m_extensionPage->isAncestorOf(widget)))
    return QMainWindow::eventFilter(watched, event);
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const std::int32_t key = VirtualKey(keyEvent->key());
  if (key == 0) return QMainWindow::eventFilter(watched, event);
  const bool alt = keyEvent->modifiers().testFlag(Qt::AltModifier);
  if (type == QEvent::KeyRelease) {
    if (keyEvent->isAutoRepeat()) return false;
    return PassKey(alt ? hostkeys::WM_SYSKEYUP : hostkeys::WM_KEYUP, key);
  }
  // A Qt key press is the key-down and its character at once: passing the character too would
  // have the view swallow every Tab and Enter its navigation leaves to the focused control.
  return PassKey(alt ? hostkeys::WM_SYSKEYDOWN : hostkeys::WM_KEYDOWN, key);
}

bool DesktopWindow::ShowHelp() {
  if (!m_control) return false;
  // The view opens its help on F1 going down; the host passes it on like any key of the view.
  PassKey(hostkeys::WM_KEYDOWN, hostkeys::VK_F1);
  return true;
}

QMessageBox* DesktopWindow::ShowAbout() {
  const desktoplogic::AboutText about = desktoplogic::AboutBoxText(ZIDUZ_VERSION);
  auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(about.title),
                              QString::fromStdString(about.text), QMessageBox::Ok, this);
  box->setIconPixmap(windowIcon().pixmap(48, 48));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  return box;
}

void DesktopWindow::RestoreWindow() {
  const DesktopSettings settings = DesktopSettings::Load(DesktopHomeFolder());
  resize(kDefaultSize);
  if (settings.geometry) {
    std::vector<desktoplogic::WindowRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
      screens.push_back(ToWindowRect(primary->availableGeometry()));
    for (QScreen* screen : QGuiApplication::screens())
      if (screen != QGuiApplication::primaryScreen())
        screens.push_back(ToWindowRect(screen->availableGeometry()));
    // Placed as large as it will be: never below the minimum.
    const QRect left(settings.geometry->topLeft(),
                     settings.geometry->size().expandedTo(minimumSize()));
    const desktoplogic::WindowRect placed =
        desktoplogic::PlaceOnScreens(ToWindowRect(left), screens);
    resize(placed.width, placed.height);
    move(placed.x, placed.y);
  }
  if (settings.maximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (settings.scheme != m_scheme) SetColorScheme(settings.scheme);
}

void DesktopWindow::RestoreLastView() {
  const DesktopSettings settings = DesktopSettings::Load(DesktopHomeFolder());
  if (settings.lastView.isEmpty()) {
    // A first start with nothing to show: the Home page tells how to begin.
    const auto selectAll = static_cast<std::uint32_t>(desktophost::CommandIdForKey(19027));
    if (!m_control || (m_shown && !m_host.Menu().IsEnabled(selectAll))) ShowView(0);
    return;
  }
  for (int row = 0; row < m_switcher->count(); ++row) {
    if (m_switcher->item(row)->text() != settings.lastView) continue;
    // The view's page stays empty when its control did not start.
    ShowView(row == m_extensionRow && !m_control ? 0 : row);
    return;
  }
}

DesktopSettings DesktopWindow::CurrentSettings() const {
  DesktopSettings settings;
  // A maximized window remembers the place and size it comes back to.
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  settings.geometry = QRect(isMaximized() ? normal.topLeft() : pos(), normal.size());
  settings.maximized = isMaximized();
  settings.scheme = m_scheme;
  if (const QListWidgetItem* item = m_switcher->currentItem()) settings.lastView = item->text();
  return settings;
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
  if (!CurrentSettings().Save(DesktopHomeFolder()))
    std::fprintf(stderr, "ziduz-desktop: could not remember the window in %s\n",
                 qPrintable(DesktopSettings::FilePath(DesktopHomeFolder())));
  QMainWindow::closeEvent(event);
}
