#include "host/ViewHostAdapter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>
#include <QUrl>
#include <cstdio>

#include "grid/HostColors.h"
#include "host/CKavelCtrl.h"
#include "platform/com/HostCallError.h"
#include "platform/com/MenuHandles.h"

void ViewHostAdapter::SetHostMenu(std::uint32_t menu, std::int32_t deleteCommand,
                                  std::int32_t selectAllCommand) {
  m_menu = menu;
  m_deleteCommand = deleteCommand;
  m_selectAllCommand = selectAllCommand;
}

std::string ViewHostAdapter::CurrentUserName() const {
  return m_control.View().CurrentUserName();
}

void ViewHostAdapter::SetStatusText(int pane, const std::string& text) {
  if (m_window == nullptr) return;
  // The view writes the panes from its own events, where no caller could take a failure: a
  // pane the host would not take stays as it was.
  try {
    m_control.SetHostStatusText(pane, text);
  } catch (const com::HostCallError&) {
  }
}

void ViewHostAdapter::EnableDeleteItem(bool enable) {
  EnableItem(m_deleteCommand, enable);
}

void ViewHostAdapter::EnableSelectAllItem(bool enable) {
  EnableItem(m_selectAllCommand, enable);
}

void ViewHostAdapter::EnableItem(std::int32_t command, bool enable) {
  if (m_menu == 0) return;
  com::EnableMenuItem(m_menu, static_cast<std::uint32_t>(command),
                      com::MF_BYCOMMAND | (enable ? com::MF_ENABLED : com::MF_GRAYED));
}

std::uint32_t ViewHostAdapter::HostColor(int index) const {
  return GetHostColor(index);
}

MessageAnswer ViewHostAdapter::Show(const std::string& text, const std::string& caption,
                                    MessageButtons buttons, MessageIcon icon) {
  // Offscreen nobody could answer a modal box: the message goes to the error output instead.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return MessageAnswer::kOk;
  }
  QMessageBox box(icon == MessageIcon::kQuestion  ? QMessageBox::Question
                  : icon == MessageIcon::kWarning ? QMessageBox::Warning
                                                  : QMessageBox::Information,
                  QString::fromStdString(caption), QString::fromStdString(text),
                  buttons == MessageButtons::kOkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                       : QMessageBox::Ok,
                  static_cast<QWidget*>(m_window));
  return box.exec() == QMessageBox::Ok ? MessageAnswer::kOk : MessageAnswer::kCancel;
}

bool ViewHostAdapter::OpenLocalFile(const std::string& path) {
  // A file URL, handed to the desktop as it is: never a command line.
  // A relative name such as "-x.mp3" is made absolute first, so it stays a file's name.
  return QDesktopServices::openUrl(
      QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}
