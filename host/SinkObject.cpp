/*
 * Holds the host's service, application and UI objects and connects one dispatch sink per event
 * set to them. Connect fills the references as a chain, service to application to UI. Advise finds
 * each set's connection point on that source object and stores its cookie, and Unadvise uses the
 * same source and cookie to disconnect. The three EventSink members forward their counts to the
 * object, so it lives while any of them is held. Invoke passes only DISPIDs from 1 to the set's
 * last handled one on to the handler.
 */
#include "host/SinkObject.h"

#include <new>

#include "host/ModuleState.h"

using com::ComPtr;
using com::HRESULT;

// kUi and any value outside the enum both fall through to the UI interface; Source and
// LastHandledDispid pick their defaults the same way, so the three functions stay matched for
// every set.
const com::IID& EventInterface(HostEventSet set) {
  switch (set) {
    case HostEventSet::kService:
      return host::DIID_HostServiceEvents;
    case HostEventSet::kUser:
      return host::DIID_HostUserEvents;
    case HostEventSet::kUi:
      break;
  }
  return host::DIID_HostUiEvents;
}

// The top of the range Invoke passes to the handler: for kUser, DISPIDs 1 to 5 go through and 6 is
// dropped.
com::DISPID LastHandledDispid(HostEventSet set) {
  switch (set) {
    case HostEventSet::kService:
      return 16;
    case HostEventSet::kUser:
      return 5;
    case HostEventSet::kUi:
      break;
  }
  return 3;
}

// Nothrow new, so running out of memory gives null rather than an exception.
SinkObject* SinkObject::Create() noexcept {
  return new (std::nothrow) SinkObject();
}

// Paired with ObjectDestroyed in the destructor.
SinkObject::SinkObject() {
  kavel::ObjectCreated();
}

SinkObject::~SinkObject() {
  // The host references go in this order, each cleared before it is released.
  m_service.Reset();
  m_application.Reset();
  m_ui.Reset();
  kavel::ObjectDestroyed();
}

HRESULT SinkObject::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // Each event IID answers with the member sink for that set, so a connection point that asks the
  // advised sink for its event interface gets the matching IDispatch; the single AddRef below
  // works for all of them because the sinks share this count.
  if (iid == com::IID_IUnknown || iid == kavel::IID_ISinkObject) {
    *out = static_cast<ISinkObject*>(this);
  } else if (iid == host::DIID_HostServiceEvents) {
    *out = static_cast<com::IDispatch*>(&m_serviceEvents);
  } else if (iid == host::DIID_HostUserEvents) {
    *out = static_cast<com::IDispatch*>(&m_userEvents);
  } else if (iid == host::DIID_HostUiEvents) {
    *out = static_cast<com::IDispatch*>(&m_uiEvents);
  } else {
    return com::E_NOINTERFACE;
  }
  AddRef();
  return com::S_OK;
}

std::uint32_t SinkObject::AddRef() {
  return m_refs.Increment();
}

// The object is deleted when the count reaches zero; the local copy is returned because the
// members are gone by then.
std::uint32_t SinkObject::Release() {
  const std::uint32_t left = m_refs.Decrement();
  if (left == 0) delete this;
  return left;
}

// Each step runs only after the previous one succeeded: without an application there is no UI
// lookup, and the value returned is whichever of the GetApplication, As or GetUi results was
// reached last.
HRESULT SinkObject::Connect(host::IHostService* service) {
  if (service == nullptr) return com::E_UNEXPECTED;
  m_service = ComPtr<host::IHostService>(service);
  ComPtr<com::IUnknown> application;
  HRESULT result = m_service->GetApplication(application.Put());
  if (com::Succeeded(result)) {
    ComPtr<host::IHostApplication> typed;
    result = application.As(host::IID_IHostApplication, typed);
    if (com::Succeeded(result)) m_application = typed;
  }
  if (m_application) {
    ComPtr<com::IUnknown> ui;
    result = m_application->GetUi(ui.Put());
    if (com::Succeeded(result)) {
      ComPtr<host::IHostUi> typed;
      result = ui.As(host::IID_IHostUi, typed);
      if (com::Succeeded(result)) m_ui = typed;
    }
  }
  return result;
}

com::IUnknown* SinkObject::Source(HostEventSet set) const {
  switch (set) {
    case HostEventSet::kService:
      return m_service.Get();
    case HostEventSet::kUser:
      return m_application.Get();
    case HostEventSet::kUi:
      break;
  }
  return m_ui.Get();
}

namespace {

// The connection point of an event interface on its source object; null when there is none.
ComPtr<com::IConnectionPoint> FindPoint(com::IUnknown* source, const com::IID& iid) {
  // Every failure gives a null point, and a failed FindConnectionPoint resets whatever was written
  // through Put, so callers test only for null.
  ComPtr<com::IConnectionPoint> point;
  if (source == nullptr) return point;
  ComPtr<com::IConnectionPointContainer> container;
  if (com::Failed(
          source->QueryInterface(com::IID_IConnectionPointContainer, container.PutVoid())) ||
      !container)
    return point;
  if (com::Failed(container->FindConnectionPoint(iid, point.Put()))) point.Reset();
  return point;
}

}  // namespace

void SinkObject::Advise() {
  for (const HostEventSet set : {HostEventSet::kService, HostEventSet::kUser, HostEventSet::kUi}) {
    // A set already advised keeps its one connection.
    if (m_cookies[Index(set)] != 0) continue;
    const ComPtr<com::IConnectionPoint> point = FindPoint(Source(set), EventInterface(set));
    std::uint32_t cookie = 0;
    if (point && com::Succeeded(point->Advise(static_cast<ISinkObject*>(this), &cookie)))
      m_cookies[Index(set)] = cookie;
  }
}

void SinkObject::Unadvise() {
  for (const HostEventSet set : {HostEventSet::kService, HostEventSet::kUser, HostEventSet::kUi}) {
    // A zero cookie marks a set that is not advised; Advise relies on the same mark.
    std::uint32_t& cookie = m_cookies[Index(set)];
    if (cookie == 0) continue;
    const ComPtr<com::IConnectionPoint> point = FindPoint(Source(set), EventInterface(set));
    if (point) point->Unadvise(cookie);
    // Cleared even when the point could not be found, so a later Advise tries the set again.
    cookie = 0;
  }
}

HRESULT SinkObject::EventSink::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // The sink's identity is the sink object's, whichever of its parts is asked.
  if (iid == com::IID_IUnknown) return m_owner.QueryInterface(iid, out);
  // IDispatch and this set's own event IID both give this sink; another set's event IID is refused
  // here even though the owner would answer it.
  if (iid == com::IID_IDispatch || iid == EventInterface(m_set)) {
    *out = static_cast<com::IDispatch*>(this);
    AddRef();
    return com::S_OK;
  }
  return com::E_NOINTERFACE;
}

HRESULT SinkObject::EventSink::Invoke(com::DISPID dispid, std::span<com::Variant> arguments) {
  return kavel::GuardEntry([&]() -> HRESULT {
    // Events the system does not handle are ignored.
    if (dispid < 1 || dispid > LastHandledDispid(m_set) || m_owner.m_handler == nullptr)
      return com::S_OK;
    // The sink may be let go while the handler runs (the host clears the site).
    const ComPtr<ISinkObject> keep(&m_owner);
    return m_owner.m_handler->OnHostEvent(m_set, dispid, arguments);
  });
}
