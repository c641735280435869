/*
 * Implements the view's host, message-box and shell interfaces on Qt widgets that the window hands
 * over after construction. Each status, menu and window call checks its pointer, so nothing
 * happens until the matching setter has run. Colours and the user name come from the host's own
 * services.
 */
#include "desktop/DesktopHost.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

#include "grid/HostColors.h"
#include "platform/HostUsers.h"
#include "platform/Text.h"

// Asks the host for its first user's id, then for that id's name; any failing step gives an empty
// name.
std::string FirstHostUserName() {
  if (hostusers::GetUserCount() < 1) return {};
  std::uint32_t id = 0;
  if (hostusers::GetUserIdAt(0, &id) != 0) return {};
  char name[4096] = {};
  int size = sizeof name;
  if (hostusers::GetUserName(id, name, &size) != 0) return {};
  return std::string(text::AreaText(name));
}

std::string DesktopHost::CurrentUserName() const {
  return FirstHostUserName();
}

void DesktopHost::SetStatusText(int pane, const std::string& text) {
  // Only panes 0 and 1 exist; other indexes are dropped.
  if (pane >= 0 && pane < 2 && m_panes[pane] != nullptr)
    m_panes[pane]->setText(QString::fromStdString(text));
}

void DesktopHost::EnableDeleteItem(bool enable) {
  if (m_deleteItem != nullptr) m_deleteItem->setEnabled(enable);
}

void DesktopHost::EnableSelectAllItem(bool enable) {
  if (m_selectAllItem != nullptr) m_selectAllItem->setEnabled(enable);
}

std::uint32_t DesktopHost::HostColor(int index) const {
  return GetHostColor(index);
}

MessageAnswer DesktopHost::Show(const std::string& text, const std::string& caption,
                                MessageButtons buttons, MessageIcon icon) {
  // Prints and answers OK, so an OK/Cancel question goes ahead as if accepted.
  if (!m_interactive) {
    std::fprintf(stderr, "ziduz-desktop: %s: %s\n", caption.c_str(), text.c_str());
    return MessageAnswer::kOk;
  }
  QMessageBox box(icon == MessageIcon::kQuestion  ? QMessageBox::Question
                  : icon == MessageIcon::kWarning ? QMessageBox::Warning
                                                  : QMessageBox::Information,
                  QString::fromStdString(caption), QString::fromStdString(text),
                  buttons == MessageButtons::kOkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                       : QMessageBox::Ok,
                  m_window);
  // Any answer other than Ok, including closing an OK/Cancel box, comes back as Cancel.
  return box.exec() == QMessageBox::Ok ? MessageAnswer::kOk : MessageAnswer::kCancel;
}

bool DesktopHost::OpenLocalFile(const std::string& path) {
  // A file URL names the file and nothing else, whatever characters its path holds.
  return QDesktopServices::openUrl(
      QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}
