#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/com/HostedControl.h"
#include "store/SongRecord.h"

class CKavelCtrl;

// What the control needs of its music view, and the window system's part of creating it.
inline constexpr std::size_t kUserNameBufferSize = 100;

class IMusicView {
 public:
  virtual ~IMusicView() = default;
  // The view's current user name: 99 bytes and a terminator.
  virtual char* CurrentUserName() = 0;
  // The host's name was longer than the buffer: no library may be opened for a cut name, so
  // the view shows why it has none instead.
  virtual void RefuseUserName(std::string_view fullName) = 0;
  virtual void SetHostMenu(std::uint32_t menu, std::int32_t deleteCommand,
                           std::int32_t selectAllCommand) = 0;
  // Creates the view's window (dialog 201) as a child of the control's window.
  virtual void Create(com::WindowHandle controlWindow, CKavelCtrl* control) = 0;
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

  // The host's events. The user chosen while the view was not the host's current one: 99 bytes
  // and a terminator, empty when none.
  virtual char* PendingUserName() = 0;
  // The guard flag the host asks before its library work: 1 when no message box of the view is
  // open and no command of its own is running, else 0.
  virtual int MessageBoxGuard() const = 0;
  // The current user name changed at a view-shown event: the library of that user, as at start.
  virtual void ReloadForShownUser() = 0;
  // The current user name changed by a user switch while the view is current: the old user's
  // choices are saved, the new user's library and choices come in.
  virtual void SwitchToCurrentUser() = 0;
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
  // The view's dialog navigation for a Tab or Enter key-down at the keyboard focus: true when
  // the view took it.
  virtual bool NavigateDialog(std::int32_t key) = 0;
  // The help page at the music view's topic.
  virtual void ShowHelp() = 0;
  // The host's colours were read again: the whole view is repainted with them.
  virtual void RepaintWithHostColors() = 0;
  virtual void ClearStatusPanes() = 0;
};

class IViewFactory {
 public:
  virtual ~IViewFactory() = default;
  virtual std::unique_ptr<IMusicView> MakeView() = 0;
  // The control's own window inside the host's; null when it cannot be made.
  virtual com::WindowHandle CreateControlWindow(com::WindowHandle parent) = 0;
  virtual void DestroyControlWindow(com::WindowHandle window) = 0;
};

// The factory the module's class factory gives new controls.
IViewFactory& ModuleViewFactory();
// Replaces it (null restores the module's own); the factory must outlive every control.
void SetModuleViewFactory(IViewFactory* factory);
