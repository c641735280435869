#include "desktop/DesktopWindow.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>

#include "desktop/ControlPage.h"
#include "desktop/host/AddOnManager.h"
#include "platform/com/ClassRegistry.h"

namespace {

// The add-on whose view is the control: named like the program part of the control's ProgID.
constexpr char kExtensionAddOn[] = "Kavel";

// The Edit menu's items and the host command keys they stand for.
struct EditMenuItem {
  const char* text;
  std::int32_t key;
  QKeySequence::StandardKey shortcut;
};
constexpr EditMenuItem kEditItems[] = {{"&Delete", 19025, QKeySequence::Delete},
                                       {"Select &All", 19027, QKeySequence::SelectAll}};

QString WithoutMnemonic(const std::string& menuText) {
  QString text = QString::fromStdString(menuText);
  return text.remove(QLatin1Char('&'));
}

QString ResultText(com::HRESULT result) {
  return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(result), 8, 16, QLatin1Char('0'));
}

}  // namespace

DesktopWindow::DesktopWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Ziduz Desktop"));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  for (const EditMenuItem& item : kEditItems) {
    const auto command = static_cast<std::uint32_t>(desktophost::CommandIdForKey(item.key));
    QAction* action = edit->addAction(QString::fromLatin1(item.text));
    action->setShortcut(item.shortcut);
    action->setData(command);
    action->setEnabled(m_host.Menu().IsEnabled(command));
    m_items[command] = action;
  }
  // Modules enable and grey items through the menu handle; the window's items follow.
  m_host.Menu().SetChangeCallback([this](std::uint32_t command, bool enabled) {
    if (const auto it = m_items.find(command); it != m_items.end()) it->second->setEnabled(enabled);
  });

  // Pane 0 holds the sync reminder, pane 1 the focused song's place in the list.
  for (int pane = 0; pane < 2; ++pane) {
    m_panes[pane] = new QLabel(QStringLiteral(" "), this);
    m_panes[pane]->setMinimumWidth(140);
    statusBar()->addPermanentWidget(m_panes[pane], pane == 0 ? 1 : 0);
  }
  m_host.SetStatusCallback([this](int pane, const std::string& text) {
    if (m_host.IsCurrent()) m_panes[pane == 1 ? 1 : 0]->setText(QString::fromStdString(text));
  });

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_switcher = new QListWidget(central);
  m_switcher->setIconSize(QSize(16, 16));
  m_switcher->setFixedWidth(140);
  m_pages = new QStackedWidget(central);
  layout->addWidget(m_switcher);
  layout->addWidget(m_pages, 1);
  setCentralWidget(central);

  m_home = new QLabel(QStringLiteral("Home"), m_pages);
  m_home->setAlignment(Qt::AlignCenter);
  m_home->setWordWrap(true);
  m_pages->addWidget(m_home);
  m_switcher->addItem(QStringLiteral("Home"));
  AddAddOnViews();
  connect(m_switcher, &QListWidget::currentRowChanged, this, &DesktopWindow::ShowView);
  m_switcher->setCurrentRow(0);
}

DesktopWindow::~DesktopWindow() {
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
  if (!problem.isEmpty())
    m_home->setText(QStringLiteral("Home\n\nThe Ziduz view is not available: %1.").arg(problem));
  return problem;
}

QString DesktopWindow::CreateExtension() {
  if (m_extensionPage == nullptr)
    return QStringLiteral("the extension is not registered with the host (no add-on \"%1\")")
        .arg(QLatin1String(kExtensionAddOn));
  if (m_control) return {};
  com::CLSID clsid;
  com::HRESULT result = com::CLSIDFromProgID(kControlProgId, clsid);
  if (com::Failed(result))
    return QStringLiteral("the class %1 is not registered").arg(QLatin1String(kControlProgId));
  result = com::CoCreateInstance(clsid, nullptr, com::IID_IHostedControl, m_control.PutVoid());
  if (com::Failed(result) || !m_control) {
    m_control.Reset();
    return QStringLiteral("the extension could not be loaded (%1)").arg(ResultText(result));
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
  if (m_switcher->currentRow() != row) m_switcher->setCurrentRow(row);
  m_pages->setCurrentIndex(row);
  const bool extension = row == m_extensionRow;
  m_host.SetCurrent(extension);
  // The panes show what the current view last wrote; the host's own views write none.
  for (int pane = 0; pane < 2; ++pane)
    m_panes[pane]->setText(extension ? QString::fromStdString(m_host.PaneText(pane))
                                     : QStringLiteral(" "));
}

QAction* DesktopWindow::EditItem(std::int32_t key) const {
  const auto it = m_items.find(static_cast<std::uint32_t>(desktophost::CommandIdForKey(key)));
  return it == m_items.end() ? nullptr : it->second;
}

QWidget* DesktopWindow::ExtensionPage() const {
  return m_extensionPage;
}
