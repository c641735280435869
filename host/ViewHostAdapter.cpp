#include "cards/CCardLabels.h"
#include "host/ViewHostAdapter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "host/CKavelCtrl.h"
#include "host/HostKeyMessage.h"
#include "platform/com/HostCallError.h"
#include "platform/com/MenuHandles.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"

namespace {

QRect ToQRect(const com::Rect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

ViewHostAdapter::~ViewHostAdapter() {
  Destroy();
}

void ViewHostAdapter::RefuseUserName(std::string_view fullName) {
  m_refusedName = std::string(fullName);
}

void ViewHostAdapter::SetHostMenu(std::uint32_t menu, std::int32_t deleteCommand,
                                  std::int32_t selectAllCommand) {
  m_menu = menu;
  m_deleteCommand = deleteCommand;
  m_selectAllCommand = selectAllCommand;
}

void ViewHostAdapter::Create(com::WindowHandle controlWindow, CKavelCtrl* control) {
  auto* parent = static_cast<QWidget*>(controlWindow);
  m_control = control;
  if (m_refusedName) {
    // The view opens no library for a name it could only hold cut: it says why instead.
    m_refusal = new QLabel(parent);
    m_refusal->setWordWrap(true);
    m_refusal->setAlignment(Qt::AlignCenter);
    m_refusal->setText(QStringLiteral("The host's user name is longer than the 99 bytes the music "
                                      "view can hold, so no music library is opened for it:\n%1")
                           .arg(QString::fromStdString(*m_refusedName)));
    m_refusal->setGeometry(m_bounds ? ToQRect(*m_bounds) : parent->rect());
    m_refusal->show();
    return;
  }
  m_dialog = new CMusicDlg(*this, *this, *this, CCardLabels::Instance(), parent);
  m_dialog->setGeometry(m_bounds ? ToQRect(*m_bounds) : parent->rect());
  m_dialog->Initialize();
  m_dialog->show();
}

void ViewHostAdapter::SetBounds(const com::Rect& bounds) {
  m_bounds = bounds;
  if (QWidget* window = Window(); window != nullptr && window->geometry() != ToQRect(bounds))
    window->setGeometry(ToQRect(bounds));
}

void ViewHostAdapter::UpdateStatusPanes() {
  if (m_dialog) m_dialog->UpdateStatusPanes();
}

void ViewHostAdapter::UpdateMenuState() {
  if (m_dialog) m_dialog->UpdateMenuState();
}

void ViewHostAdapter::Destroy() {
  // The view writes its library and settings as it goes.
  delete m_dialog.data();
  delete m_refusal.data();
  m_control = nullptr;
}

std::span<const SongRecord> ViewHostAdapter::LibraryRecords() const {
  if (!m_dialog || m_dialog->Store() == nullptr) return {};
  return m_dialog->Store()->Records();
}

void ViewHostAdapter::ShowFoundSong(int position) {
  if (m_dialog) m_dialog->ShowFoundSong(position);
}

int ViewHostAdapter::MessageBoxGuard() const {
  return m_dialog ? m_dialog->HostGuardFlag() : 1;
}

void ViewHostAdapter::ReloadForShownUser() {
  if (m_dialog) m_dialog->ReloadForShownUser(m_userName);
}

void ViewHostAdapter::SwitchToCurrentUser() {
  if (m_dialog) m_dialog->SwitchToUser(m_userName);
}

bool ViewHostAdapter::ReleaseLibraryForHost() {
  return !m_dialog || m_dialog->ReleaseLibraryForHost();
}

bool ViewHostAdapter::ReloadLibraryForHost(bool clearChangedFlag) {
  return !m_dialog || m_dialog->ReloadLibraryForHost(clearChangedFlag);
}

void ViewHostAdapter::EndInPlaceEdit() {
  if (m_dialog) m_dialog->EndInPlaceEdit();
}

bool ViewHostAdapter::HasSelectedRows() const {
  return m_dialog && m_dialog->SelectedRowCount() > 0;
}

void ViewHostAdapter::RemoveSelected() {
  if (m_dialog) m_dialog->RemoveSelected();
}

void ViewHostAdapter::SelectAllRows() {
  if (m_dialog) m_dialog->SelectAllRows();
}

void ViewHostAdapter::FocusGrid() {
  if (m_dialog) m_dialog->Grid().setFocus();
}

void ViewHostAdapter::AddSongs() {
  if (m_dialog) m_dialog->AddSongs();
}

bool ViewHostAdapter::NavigateDialog(std::int32_t key) {
  if (!m_dialog) return false;
  if (key == hostkeys::VK_TAB) return m_dialog->NavigateDialog(CMusicDlg::DialogKey::kTab);
  if (key == hostkeys::VK_RETURN) return m_dialog->NavigateDialog(CMusicDlg::DialogKey::kEnter);
  return false;
}

void ViewHostAdapter::ShowHelp() {
  if (m_dialog) m_dialog->OpenHelp();
}

void ViewHostAdapter::RepaintWithHostColors() {
  if (m_dialog) m_dialog->RepaintWithHostColors();
}

void ViewHostAdapter::ClearStatusPanes() {
  if (m_dialog) m_dialog->ClearStatusPanes();
}

void ViewHostAdapter::SetStatusText(int pane, const std::string& text) {
  if (m_control == nullptr) return;
  // The view writes the panes from its own events, where no caller could take a failure: a
  // pane the host would not take stays as it was.
  try {
    m_control->SetHostStatusText(pane, text);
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
                  Window());
  return box.exec() == QMessageBox::Ok ? MessageAnswer::kOk : MessageAnswer::kCancel;
}

bool ViewHostAdapter::OpenLocalFile(const std::string& path) {
  // A file URL, handed to the desktop as it is: never a command line.
  // A relative name such as "-x.mp3" is made absolute first, so it stays a file's name.
  return QDesktopServices::openUrl(
      QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}

QWidget* ViewHostAdapter::Window() const {
  if (m_dialog) return m_dialog;
  return m_refusal;
}
