/*
 * Implements the host's music view by holding the library and, after Create, one window: the music
 * dialog, or a label saying why a too-long user name was refused. Without a dialog, the forwarding
 * calls do nothing, report no selection or no navigation, or let the host's library work go ahead.
 * Bounds set before Create are kept and given to whichever window it makes. Destroy, run again by
 * the destructor, deletes whichever window still exists.
 */
#include "view/MusicView.h"

#include <QLabel>
#include <QWidget>

#include "grid/CGridCtrl.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"

namespace {

// com::Rect holds edges and QRect a size: left 10 and right 110 become x 10 and width 100.
QRect ToQRect(const com::Rect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

MusicView::MusicView(CCardLabels& labels) : m_library(labels, std::string()) {}

MusicView::~MusicView() {
  Destroy();
}

void MusicView::RefuseUserName(std::string_view fullName) {
  m_refusedName = std::string(fullName);
}

void MusicView::Create(com::WindowHandle controlWindow, IViewHost& host, IMessageBoxes& boxes,
                       IShell& shell) {
  auto* parent = static_cast<QWidget*>(controlWindow);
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
  m_dialog = new CMusicDlg(host, boxes, shell, m_library, parent);
  // Bounds from an earlier SetBounds win; otherwise the dialog fills the control's window.
  m_dialog->setGeometry(m_bounds ? ToQRect(*m_bounds) : parent->rect());
  m_dialog->Initialize();
  m_dialog->show();
}

void MusicView::SetBounds(const com::Rect& bounds) {
  // The bounds are kept even while there is no window, for Create to use; an unchanged rectangle
  // is not set again.
  m_bounds = bounds;
  if (QWidget* window = Window(); window != nullptr && window->geometry() != ToQRect(bounds))
    window->setGeometry(ToQRect(bounds));
}

void MusicView::UpdateStatusPanes() {
  if (m_dialog) m_dialog->UpdateStatusPanes();
}

void MusicView::UpdateMenuState() {
  if (m_dialog) m_dialog->UpdateMenuState();
}

void MusicView::Destroy() {
  // The view writes its library and settings as it goes.
  delete m_dialog.data();
  delete m_refusal.data();
}

std::span<const SongRecord> MusicView::LibraryRecords() const {
  // With no store there are no records: an empty span, not a call through null.
  if (m_library.Store() == nullptr) return {};
  return m_library.Store()->Records();
}

void MusicView::ShowFoundSong(int position) {
  if (m_dialog) m_dialog->ShowFoundSong(position);
}

void MusicView::SwitchUser(const std::string& name, bool viewCurrent) {
  // The library takes the switch even without a dialog; the dialog follows only when the library
  // reports a switch.
  if (m_library.SwitchUser(name, viewCurrent) && m_dialog) m_dialog->SwitchToUser(name);
}

void MusicView::ViewShown() {
  // The pending user is taken from the library first, even while no dialog exists to reload.
  if (m_library.TakePendingUser() && m_dialog) m_dialog->ReloadForShownUser(m_library.UserName());
}

bool MusicView::ReleaseLibraryForHost() {
  // With no dialog there is nothing to refuse with, so the host's work may go ahead.
  return !m_dialog || m_dialog->ReleaseLibraryForHost();
}

bool MusicView::ReloadLibraryForHost(bool clearChangedFlag) {
  return !m_dialog || m_dialog->ReloadLibraryForHost(clearChangedFlag);
}

void MusicView::EndInPlaceEdit() {
  if (m_dialog) m_dialog->EndInPlaceEdit();
}

bool MusicView::HasSelectedRows() const {
  return m_dialog && m_dialog->SelectedRowCount() > 0;
}

void MusicView::RemoveSelected() {
  if (m_dialog) m_dialog->RemoveSelected();
}

void MusicView::SelectAllRows() {
  if (m_dialog) m_dialog->SelectAllRows();
}

void MusicView::FocusGrid() {
  if (m_dialog) m_dialog->Grid().setFocus();
}

void MusicView::AddSongs() {
  if (m_dialog) m_dialog->AddSongs();
}

bool MusicView::NavigateDialog(DialogKey key) {
  return m_dialog && m_dialog->NavigateDialog(key);
}

void MusicView::ShowHelp() {
  if (m_dialog) m_dialog->OpenHelp();
}

void MusicView::RepaintWithHostColors() {
  if (m_dialog) m_dialog->RepaintWithHostColors();
}

void MusicView::ClearStatusPanes() {
  if (m_dialog) m_dialog->ClearStatusPanes();
}

QWidget* MusicView::Window() const {
  // The dialog comes first; with neither window made, or both gone, this is null.
  if (m_dialog) return m_dialog;
  return m_refusal;
}

CMusicDlg* MusicView::Dialog() const {
  return m_dialog;
}
