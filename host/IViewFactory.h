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
