#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstring>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "cards/CManageCardsDlg.h"
#include "cards/ProductRegistry.h"
#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "platform/DesktopHome.h"
#include "platform/FileSystem.h"
#include "platform/HostUsers.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "view/DetailsPanel.h"
#include "view/HelpPage.h"
#include "view/HelpWindow.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

// What the view does for the host's events: the brackets around the host's library work, other
// users' libraries, the keys the host passes on, help, and the host's colours.

int CMusicDlg::HostGuardFlag() const {
  return d->library.IsBusy() ? 0 : 1;
}

bool CMusicDlg::ReleaseLibraryForHost() {
  // The host asks the guard flag first; a host that does not is still refused, since a running
  // command of the view works on the store.
  if (HostGuardFlag() != 1) return false;
  if (CManageCardsDlg* dialog = CManageCardsDlg::OpenDialog()) dialog->done(0);
  ReleaseLibrary();
  return true;
}

bool CMusicDlg::ReloadLibraryForHost(bool clearChangedFlag) {
  if (HostGuardFlag() != 1) return false;
  // What memory held is dropped: the file is what the host left.
  d->library.Drop(false);
  d->library.Labels().FreeLabels();
  d->library.FreeRows();
  ReloadLibrary();
  if (clearChangedFlag) d->library.SetChanged(false);
  // The songs come back in the Show selection and on the song focused when the library went.
  RestoreView();
  return true;
}

void CMusicDlg::ReloadForShownUser(const std::string& userName) {
  d->library.MakeCurrentUser(userName);
  d->library.FreeRows();
  ReopenLibrary();
  InitialFill();
  RestoreSavedSelections(true);
  RestoreView();
}

void CMusicDlg::SwitchToUser(const std::string& userName) {
  KeepFocusedSong();
  d->library.MakeCurrentUser(userName);
  // The choices are saved while the library info is still the previous user's.
  SaveUserInfo();
  d->library.FreeRows();
  ReopenLibrary();
  RestoreSavedSelections(true);
  RestoreView();
  RestoreSavedSelections(true);
  RefreshAfterChange();
  RestoreView();
}

void CMusicDlg::EndInPlaceEdit() {
  if (d->grid->InPlaceEditor() != nullptr) d->grid->EndInPlaceEdit();
}

namespace {

// The view's controls that Tab reaches, in the window's focus order (a ring through the whole
// window that comes back to the view).
std::vector<QWidget*> TabStops(QWidget& view) {
  std::vector<QWidget*> stops;
  for (QWidget* next = view.nextInFocusChain(); next != &view; next = next->nextInFocusChain()) {
    if (next == nullptr) break;
    if (view.isAncestorOf(next) && next->isVisibleTo(&view) && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus) != 0)
      stops.push_back(next);
  }
  return stops;
}

}  // namespace

bool CMusicDlg::NavigateDialog(DialogKey key) {
  QWidget* focus = QApplication::focusWidget();
  // Only messages of the view's own controls are the dialog's.
  if (focus == nullptr || (focus != this && !isAncestorOf(focus))) return false;
  QWidget* editor = d->grid->InPlaceEditor();
  if (editor != nullptr && (focus == editor || editor->isAncestorOf(focus))) {
    // An open in-place editor takes both keys itself, as the grid's own keys.
    QKeyEvent press(QEvent::KeyPress, key == DialogKey::kTab ? Qt::Key_Tab : Qt::Key_Return,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &press);
    return true;
  }
  // Enter is the dialog's default action, which does nothing in the view.
  if (key == DialogKey::kEnter) return true;
  const std::vector<QWidget*> stops = TabStops(*this);
  if (stops.empty()) return true;
  const bool backward = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
  std::size_t at = 0;
  while (at < stops.size() && stops[at] != focus && !stops[at]->isAncestorOf(focus)) ++at;
  const std::size_t count = stops.size();
  std::size_t next = 0;
  if (at == count)
    next = backward ? count - 1 : 0;
  else
    next = backward ? (at + count - 1) % count : (at + 1) % count;
  stops[next]->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

void CMusicDlg::OpenHelp() {
  // The install path as registration wrote it; without it, the host's installation folder.
  char installFolder[4096] = {};
  int size = sizeof installFolder;
  if (hostusers::GetInstallDirectory(installFolder, &size) != 0) installFolder[0] = '\0';
  char path[kRegistryBufferSize] = {};
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kInstallPathValue,
                   installFolder, path, sizeof path);
  std::string page(text::AreaText(path));
  if (!page.empty() && page.back() != '/') page += '/';
  page += kHelpPageName;
  // The page is put in place the first time it is asked for; one already there is kept.
  bool installed = platform::FileExists(page);
  if (!installed) {
    const std::string_view text(kHelpPageText);
    const std::size_t slash = page.rfind('/');
    if (slash != std::string::npos && slash > 0) platform::CreateFolders(page.substr(0, slash));
    installed =
        platform::WriteFileSafely(page, std::as_bytes(std::span(text.data(), text.size()))) == 0;
  }
  if (installed && d->shell.OpenHelpTopic(page, kMusicViewHelpTopic)) return;
  // No page on disk or no program for it: the page is ours, so it shows in a window of ours.
  auto* window = new HelpWindow(kHelpPageText, kMusicViewHelpTopic, this);
  window->show();
  window->raise();
}

void CMusicDlg::RepaintWithHostColors() {
  for (int index = 1; index <= kHostColorCount; ++index)
    SetHostColor(index, d->host.HostColor(index));
  update();
  d->grid->viewport()->update();
  d->details->update();
}
