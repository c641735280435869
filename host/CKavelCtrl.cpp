/*
 * Implements the control's COM side: each host entry point runs its On* handler inside
 * kavel::GuardEntry, and m_state follows the lifecycle. SetClientSite obtains the host service and
 * a fresh sink. CreateControlWindow then builds the window and view, advises the sink and reads
 * the user, menu commands and colours, so the site must be set first. DestroyControlWindow or the
 * destructor unadvise and drop the window, and Release deletes the object when the count reaches
 * zero.
 */
#include "host/CKavelCtrl.h"

#include <cstring>
#include <string>
#include <utility>

#include "cards/CCardLabels.h"
#include "grid/HostColors.h"
#include "host/ModuleState.h"
#include "platform/com/Bstr.h"
#include "platform/com/HostCallError.h"
#include "platform/com/MenuHandles.h"

using com::CheckHostCall;
using com::ComPtr;
using com::HRESULT;
using com::RequireHostObject;

CKavelCtrl::CKavelCtrl(IViewFactory& viewFactory)
    : m_viewFactory(viewFactory), m_view(viewFactory.MakeView()) {
  // Paired with kavel::ObjectDestroyed at the end of the destructor.
  kavel::ObjectCreated();
}

CKavelCtrl::~CKavelCtrl() {
  // A window still there goes first, so that no sink stays advised on the host. The last
  // Release comes from the host: nothing thrown may leave through it.
  if (m_window != nullptr) {
    kavel::GuardEntry([&] {
      OnDestroy();
      return com::S_OK;
    });
  }
  // Overrides the kDisconnected that OnDestroy leaves.
  m_state = ControlState::kDestroyed;
  // The sink first: it holds the same host service. Whoever else still holds it, its events
  // no longer reach this control.
  if (m_sink) m_sink->SetEventHandler(nullptr);
  m_sink.Reset();
  m_hostService.Reset();
  m_view.reset();
  m_clientSite.Reset();
  kavel::ObjectDestroyed();
}

HRESULT CKavelCtrl::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // Only IUnknown and IHostedControl are answered, both with the same pointer; for any other
  // interface *out stays null.
  if (iid != com::IID_IUnknown && iid != com::IID_IHostedControl) return com::E_NOINTERFACE;
  *out = static_cast<com::IHostedControl*>(this);
  AddRef();
  return com::S_OK;
}

std::uint32_t CKavelCtrl::AddRef() {
  return m_refs.Increment();
}

std::uint32_t CKavelCtrl::Release() {
  const std::uint32_t left = m_refs.Decrement();
  // left comes from Decrement, so nothing of the deleted object is read after delete.
  if (left == 0) delete this;
  return left;
}

HRESULT CKavelCtrl::SetClientSite(com::IUnknown* site) {
  return kavel::GuardEntry([&] {
    OnSetClientSite(site);
    return com::S_OK;
  });
}

HRESULT CKavelCtrl::CreateControlWindow(com::WindowHandle parent, com::WindowHandle* window) {
  // Cleared before the guarded work, so a refusal or failure hands back no stale handle.
  if (window != nullptr) *window = nullptr;
  return kavel::GuardEntry([&] {
    // A second create while a window exists is refused rather than replacing it.
    if (m_window != nullptr) return com::E_UNEXPECTED;
    if (OnCreate(parent) != 0) return com::E_FAIL;
    if (window != nullptr) *window = m_window;
    return com::S_OK;
  });
}

HRESULT CKavelCtrl::Draw(const com::Rect& bounds, const com::Rect& invalid) {
  return kavel::GuardEntry([&] {
    OnDraw(bounds, invalid);
    return com::S_OK;
  });
}

HRESULT CKavelCtrl::DestroyControlWindow() {
  return kavel::GuardEntry([&] {
    if (m_window != nullptr) OnDestroy();
    return com::S_OK;
  });
}

void CKavelCtrl::OnSetClientSite(com::IUnknown* site) {
  // A null site replaces the old one and disconnects; a site without a service provider is kept
  // but connects nothing.
  m_clientSite = ComPtr<com::IUnknown>(site);
  if (site == nullptr) {
    // The host references stay until the control goes.
    if (m_sink) m_sink->Unadvise();
    m_state = ControlState::kDisconnected;
    return;
  }
  ComPtr<com::IServiceProvider> provider;
  if (com::Failed(site->QueryInterface(com::IID_IServiceProvider, provider.PutVoid())) || !provider)
    return;
  host::IHostService* service = nullptr;
  const HRESULT result = provider->QueryService(host::SID_HostService, host::IID_IHostService,
                                                reinterpret_cast<void**>(&service));
  // Attached even when QueryService reports failure, so a pointer it handed back is still
  // released; Attach adopts the reference without adding one.
  if (service != nullptr) m_hostService = ComPtr<host::IHostService>::Attach(service);
  if (com::Failed(result)) return;
  SinkObject* sink = SinkObject::Create();
  if (sink == nullptr) return;
  // A sink still advised would keep receiving events and keep itself and the host alive.
  if (m_sink) {
    m_sink->Unadvise();
    m_sink->SetEventHandler(nullptr);
  }
  m_sink = ComPtr<SinkObject>::Attach(sink);
  m_sink->SetEventHandler(this);
  // Advise waits for OnCreate, after the view exists.
  m_sink->Connect(m_hostService.Get());
  m_state = ControlState::kConnected;
}

int CKavelCtrl::OnCreate(com::WindowHandle parent) {
  m_window = m_viewFactory.CreateControlWindow(parent);
  if (m_window == nullptr) return -1;

  // Read before the view is created, so the view has its user name when Create runs.
  ReadCurrentUser();

  host::IHostUi& ui = HostUi();
  std::uint32_t menu = 0;
  std::int32_t deleteCommand = 0;
  std::int32_t selectAllCommand = 0;
  CheckHostCall(ui.GetMenuHandle(&menu), "IHostUi");
  CheckHostCall(ui.TranslateCommandKey(kDeleteKey, &deleteCommand), "IHostUi");
  CheckHostCall(ui.TranslateCommandKey(kSelectAllKey, &selectAllCommand), "IHostUi");
  m_viewHost.SetHostMenu(menu, deleteCommand, selectAllCommand);

  m_viewHost.SetWindow(m_window);
  // m_viewHost serves as all three of the view's host interfaces.
  m_view->Create(m_window, m_viewHost, m_viewHost, m_viewHost);
  // Advised only after Create, so host events reach a view that has its window; this needs the
  // sink from an earlier SetClientSite.
  RequireHostObject(m_sink.Get(), "ISinkObject")->Advise();
  m_state = ControlState::kRunning;

  // The host is told of the start once the state is kRunning.
  CheckHostCall(RequireHostObject(m_hostService.Get(), "IHostService")->SetStarted(1),
                "IHostService");
  ReadColorTable(ui);
  ApplyViewShownMenuState(ui);
  m_view->UpdateStatusPanes();
  m_view->UpdateMenuState();
  return 0;
}

void CKavelCtrl::ReadCurrentUser() {
  host::IHostService* service = RequireHostObject(m_hostService.Get(), "IHostService");
  ComPtr<com::IUnknown> unknown;
  CheckHostCall(service->GetApplication(unknown.Put()), "IHostService");
  ComPtr<host::IHostApplication> application;
  CheckHostCall(unknown.As(host::IID_IHostApplication, application), "IHostApplication");
  ComPtr<host::IHostUser> user;
  CheckHostCall(
      RequireHostObject(application.Get(), "IHostApplication")->GetCurrentUser(user.Put()),
      "IHostApplication");
  com::Bstr name;
  CheckHostCall(RequireHostObject(user.Get(), "IHostUser")->GetName(&name), "IHostUser");
  const std::string ansi = com::BstrToAnsi(name);
  // Cleared first, so a refused name leaves the view with no name instead of an earlier one.
  m_view->SetCurrentUserName(std::string());
  // A cut name could be another user's: such a name opens no library at all.
  if (ansi.size() >= kUserNameBufferSize || ansi.find('\0') != std::string::npos) {
    m_view->RefuseUserName(ansi);
    return;
  }
  m_view->SetCurrentUserName(ansi);
}

host::IHostUi& CKavelCtrl::HostUi() const {
  // Reached through the sink, not through the host service.
  return *RequireHostObject(RequireHostObject(m_sink.Get(), "ISinkObject")->Ui(), "IHostUi");
}

void CKavelCtrl::ReadColorTable(host::IHostUi& ui) {
  ComPtr<host::IHostColorTable> table;
  CheckHostCall(ui.GetColorTable(table.Put()), "IHostUi");
  RequireHostObject(table.Get(), "IHostColorTable");
  // Indexes run from 1 to kHostColorCount, as SetHostColor expects; a failing GetColor stops the
  // loop with the earlier colours already stored.
  for (int index = 1; index <= kHostColorCount; ++index) {
    std::uint32_t color = 0;
    CheckHostCall(table->GetColor(index, &color), "IHostColorTable");
    SetHostColor(index, color);
  }
}

void CKavelCtrl::ApplyViewShownMenuState(host::IHostUi& ui) {
  std::uint32_t menu = 0;
  CheckHostCall(ui.GetMenuHandle(&menu), "IHostUi");
  // Entries are applied in table order, each by its command id, enabled or grayed.
  for (const MenuKeyState& entry : kViewShownMenuState) {
    std::int32_t command = 0;
    CheckHostCall(ui.TranslateCommandKey(entry.key, &command), "IHostUi");
    com::EnableMenuItem(menu, static_cast<std::uint32_t>(command),
                        com::MF_BYCOMMAND | (entry.enabled ? com::MF_ENABLED : com::MF_GRAYED));
  }
}

HRESULT CKavelCtrl::OnHostEvent(HostEventSet set, com::DISPID dispid,
                                std::span<com::Variant> arguments) {
  switch (set) {
    case HostEventSet::kService:
      if (FindEvents::Handles(dispid))
        return m_find.OnEvent(dispid, arguments, *m_view, CCardLabels::Instance());
      return OnServiceEvent(dispid, arguments);
    case HostEventSet::kUser:
      return OnUserEvent(dispid, arguments);
    case HostEventSet::kUi:
      // UI events leave the switch, so a value outside the three sets also reaches OnUiEvent.
      break;
  }
  return OnUiEvent(dispid, arguments);
}

std::int32_t CKavelCtrl::HostCurrent() {
  std::int32_t current = 0;
  CheckHostCall(RequireHostObject(m_hostService.Get(), "IHostService")->IsCurrent(&current),
                "IHostService");
  return current;
}

std::int32_t CKavelCtrl::CommandOfKey(std::int32_t key) {
  std::int32_t command = 0;
  CheckHostCall(HostUi().TranslateCommandKey(key, &command), "IHostUi");
  return command;
}

void CKavelCtrl::OnDraw(const com::Rect& bounds, const com::Rect& /*invalid*/) {
  // Only the bounds are passed on; the invalid rectangle is ignored.
  m_view->SetBounds(bounds);
}

void CKavelCtrl::OnDestroy() {
  // Events must not reach a view whose window is gone; the window and the connection go even
  // when the view's last host call fails.
  const auto finish = [this] {
    if (m_sink) m_sink->Unadvise();
    m_viewHost.SetWindow(nullptr);
    m_viewFactory.DestroyControlWindow(std::exchange(m_window, nullptr));
    m_state = ControlState::kDisconnected;
  };
  try {
    m_view->Destroy();
  } catch (...) {
    finish();
    // The error still reaches the entry's guard after the cleanup.
    throw;
  }
  finish();
}

void CKavelCtrl::SetHostStatusText(std::int32_t pane, std::string_view text) {
  // Any answer other than 1 writes nothing and makes no UI call.
  if (HostCurrent() != 1) return;
  ComPtr<host::IHostStatusBar> statusBar;
  CheckHostCall(HostUi().GetStatusBar(statusBar.Put()), "IHostUi");
  CheckHostCall(RequireHostObject(statusBar.Get(), "IHostStatusBar")
                    ->SetPaneText(pane, com::AnsiToBstr(text)),
                "IHostStatusBar");
}
