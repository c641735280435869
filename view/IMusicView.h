#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/HostedControl.h"
#include "store/SongRecord.h"

class IMessageBoxes;
class IShell;
class IViewHost;

// The host's user names the view can hold: 99 bytes. A longer name is refused, never cut, since a
// cut name could be another user's.
inline constexpr std::size_t kUserNameBufferSize = 100;

// The dialog keys the host passes on to the view's navigation.
enum class DialogKey { kTab, kEnter };

// The music view as the host's control drives it. The control turns the host's events into these
// calls; the view works them on its library and its window.
class IMusicView {
 public:
  virtual ~IMusicView() = default;

  // The user whose library the view shows; set by the host before the window is made.
  virtual const std::string& CurrentUserName() const = 0;
  virtual void SetCurrentUserName(const std::string& name) = 0;
  // The host's name does not fit: the view opens no library and shows why instead.
  virtual void RefuseUserName(std::string_view fullName) = 0;
  // Creates the view's window as a child of the control's window, with the host's services.
  virtual void Create(com::WindowHandle controlWindow, IViewHost& host, IMessageBoxes& boxes,
                      IShell& shell) = 0;
  // Where the view moves its window when it next paints.
  virtual void SetBounds(const com::Rect& bounds) = 0;
  virtual void UpdateStatusPanes() = 0;
  virtual void UpdateMenuState() = 0;
  // The view's window goes: it writes its library and settings first.
  virtual void Destroy() = 0;
  // Every record of the library the view holds, live and hidden, in store order, where the store
  // keeps them; empty while it holds none.
  virtual std::span<const SongRecord> LibraryRecords() const = 0;
  // Lists all songs and selects the one at this position, a song the host's Find found.
  virtual void ShowFoundSong(int position) = 0;

  // The host switched to user `name`; `viewCurrent` while the view is the host's current one.
  virtual void SwitchUser(const std::string& name, bool viewCurrent) = 0;
  // The view was shown: a switch that waited is made now.
  virtual void ViewShown() = 0;
  // The guard flag the host asks before its library work: 1 when no message box of the view is
  // open and no command of its own is running, else 0.
  virtual int MessageBoxGuard() const = 0;
  // Before the host's library work: closes an open Manage Cards dialog, writes the library and
  // lets it go. False, with nothing done, while a command of the view is running.
  virtual bool ReleaseLibraryForHost() = 0;
  // After it: the library again from the file, what memory held dropped; the changed flag cleared
  // when asked. False, with nothing done, while a command of the view is running.
  virtual bool ReloadLibraryForHost(bool clearChangedFlag) = 0;
  // Ends an open in-place edit of the grid, keeping what was typed or chosen.
  virtual void EndInPlaceEdit() = 0;
  virtual bool HasSelectedRows() const = 0;
  virtual void RemoveSelected() = 0;
  virtual void SelectAllRows() = 0;
  virtual void FocusGrid() = 0;
  virtual void AddSongs() = 0;
  // The view's dialog navigation for a key-down at the keyboard focus: true when it took it.
  virtual bool NavigateDialog(DialogKey key) = 0;
  // The help page at the music view's topic.
  virtual void ShowHelp() = 0;
  // The host's colours were read again: the whole view is repainted with them.
  virtual void RepaintWithHostColors() = 0;
  virtual void ClearStatusPanes() = 0;
};
