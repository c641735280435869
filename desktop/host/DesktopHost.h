#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "desktop/host/DesktopMenu.h"
#include "host/HostInterfaces.h"

// The stand-in host's objects a module reaches through its client site: the host service, the
// application with its current user, the UI with the colour table, the status bar and the main
// menu, and their three event sets. The desktop drives a module only through these.
namespace desktophost {

enum class EventSet { kService, kUser, kUi };

class DesktopHost {
 public:
  // The current user is the host's first user (the login name on a host with no set-up).
  DesktopHost();
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // What the host hands a control as its client site (it offers IServiceProvider).
  com::IUnknown* ClientSite() const;

  void SetCurrentUser(const std::string& name);
  const std::string& CurrentUser() const { return m_userName; }
  // Whether the module's view is the host's current view (service slot 17).
  void SetCurrent(bool current) { m_current = current; }
  bool IsCurrent() const { return m_current; }
  // The value a module last gave service slot 19; -1 before.
  std::int32_t StartedValue() const { return m_started; }

  // Host colours by index 1 to 11 (COLORREF).
  void SetColor(int index, std::uint32_t color);
  std::uint32_t Color(int index) const;

  DesktopMenu& Menu() { return m_menu; }
  const std::string& PaneText(int pane) const;
  void SetStatusCallback(std::function<void(int, const std::string&)> callback) {
    m_onStatus = std::move(callback);
  }

  void Fire(EventSet set, com::DISPID dispid, std::span<com::Variant> arguments);
  std::size_t AdvisedSinks(EventSet set) const;

 private:
  friend class HostObjects;
  std::unique_ptr<class HostObjects> m_objects;
  std::string m_userName;
  bool m_current = true;
  std::int32_t m_started = -1;
  std::array<std::uint32_t, 11> m_colors{};
  DesktopMenu m_menu;
  std::string m_panes[2];
  std::function<void(int, const std::string&)> m_onStatus;
};

}  // namespace desktophost
