#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/FindEvents.h"
#include "host/HostInterfaces.h"
#include "host/IViewFactory.h"
#include "host/SinkObject.h"
#include "host/ViewHostAdapter.h"
#include "platform/com/HostedControl.h"

enum class ControlState { kConstructed, kConnected, kRunning, kDisconnected, kDestroyed };

// The ActiveX control the host embeds. It shows nothing of its own: its window holds the music
// view. It connects to the host through its client site and reads what the view needs at start.
class CKavelCtrl final : public com::IHostedControl, private IHostEventHandler {
 public:
  explicit CKavelCtrl(IViewFactory& viewFactory);

  com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  // Entries from the host: a failed host call comes back as the result.
  com::HRESULT SetClientSite(com::IUnknown* site) override;
  com::HRESULT CreateControlWindow(com::WindowHandle parent, com::WindowHandle* window) override;
  com::HRESULT Draw(const com::Rect& bounds, const com::Rect& invalid) override;
  com::HRESULT DestroyControlWindow() override;

  // The framework's overrides; host calls that fail raise the host-call error.
  void OnSetClientSite(com::IUnknown* site);
  int OnCreate(com::WindowHandle parent);
  void OnDraw(const com::Rect& bounds, const com::Rect& invalid);
  void OnDestroy();

  // Writes a pane of the host's status bar, only while the music view is the host's current.
  void SetHostStatusText(std::int32_t pane, std::string_view text);

  ControlState State() const { return m_state; }
  IMusicView& View() const { return *m_view; }
  const ViewHostAdapter& ViewHost() const { return m_viewHost; }
  host::IHostService* HostService() const { return m_hostService.Get(); }
  SinkObject* Sink() const { return m_sink.Get(); }

 private:
  ~CKavelCtrl();
  void ReadCurrentUser();
  void ReadColorTable(host::IHostUi& ui);
  void ApplyViewShownMenuState(host::IHostUi& ui);
  host::IHostUi& HostUi() const;
  // The host's events, from the sink: one file per event set.
  com::HRESULT OnHostEvent(HostEventSet set, com::DISPID dispid,
                           std::span<com::Variant> arguments) override;
  com::HRESULT OnServiceEvent(com::DISPID dispid, std::span<com::Variant> arguments);
  com::HRESULT OnUserEvent(com::DISPID dispid, std::span<com::Variant> arguments);
  com::HRESULT OnUiEvent(com::DISPID dispid, std::span<com::Variant> arguments);
  // Service events.
  void OnViewShown();
  void QueryCommandState(std::int32_t command, std::int32_t& handled, std::int32_t& enabled);
  void RunHostCommand(std::int32_t command);
  std::int32_t OnKeyMessage(std::int32_t message, std::int32_t key);
  // User events.
  void SwitchUser(const com::Bstr& from, const com::Bstr& to);
  bool IsCurrentUser(const com::Bstr& name);
  // UI events.
  void OnStatusPanesCleared();
  // Service slot 17: 1 while the music view is the host's current view.
  std::int32_t HostCurrent();
  // The host's menu command id of a command key (UI slot 15), asked at each comparison.
  std::int32_t CommandOfKey(std::int32_t key);
  bool IsCommandOfKey(std::int32_t command, std::int32_t key) {
    return command == CommandOfKey(key);
  }

  com::RefCount m_refs;
  IViewFactory& m_viewFactory;
  // Before the view: a view that goes with the control may still call its host on the way.
  ViewHostAdapter m_viewHost{*this};
  std::unique_ptr<IMusicView> m_view;
  com::ComPtr<host::IHostService> m_hostService;
  com::ComPtr<SinkObject> m_sink;
  com::ComPtr<com::IUnknown> m_clientSite;
  com::WindowHandle m_window = nullptr;
  ControlState m_state = ControlState::kConstructed;
  FindEvents m_find;
};

// The host command keys of the view-shown menu state, in the order they are applied, and
// whether each is enabled.
struct MenuKeyState {
  std::int32_t key;
  bool enabled;
};
inline constexpr MenuKeyState kViewShownMenuState[] = {
    {19010, false}, {19011, false}, {19012, false}, {19014, false}, {19015, false}, {19020, false},
    {19022, false}, {19023, false}, {19024, false}, {19029, true},  {19060, false},
};
inline constexpr std::int32_t kDeleteKey = 19025;
// The two keys the view-shown event pairs through the host's UI.
inline constexpr std::int32_t kViewShownKeyPair[] = {18002, 19022};
inline constexpr std::int32_t kSelectAllKey = 19027;
