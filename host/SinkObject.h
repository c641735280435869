#pragma once

#include <cstdint>
#include <span>

#include "host/HostInterfaces.h"
#include "host/KavelIds.h"

// The host's three event sets.
enum class HostEventSet { kService, kUser, kUi };

// Receives the host's events whose DISPIDs the system handles; the others never reach it.
class IHostEventHandler {
 public:
  virtual com::HRESULT OnHostEvent(HostEventSet set, com::DISPID dispid,
                                   std::span<com::Variant> arguments) = 0;

 protected:
  ~IHostEventHandler() = default;
};

class ISinkObject : public com::IUnknown {
 protected:
  ~ISinkObject() = default;
};

// Holds the host's service, application and UI objects and receives their events: one dispatch
// sink per event set, advised with a cookie on the set's source object.
class SinkObject final : public ISinkObject {
 public:
  // Reference count 1; null when memory runs out.
  static SinkObject* Create() noexcept;

  com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  // The result of the last host call made; E_UNEXPECTED without a host service.
  com::HRESULT Connect(host::IHostService* service);
  // A failure on one event set does not stop the others; a set advised keeps its cookie.
  void Advise();
  // Only the sets with a cookie.
  void Unadvise();

  host::IHostService* Service() const { return m_service.Get(); }
  host::IHostApplication* Application() const { return m_application.Get(); }
  host::IHostUi* Ui() const { return m_ui.Get(); }
  std::uint32_t Cookie(HostEventSet set) const { return m_cookies[Index(set)]; }
  void SetEventHandler(IHostEventHandler* handler) { m_handler = handler; }

 private:
  class EventSink final : public com::IDispatch {
   public:
    EventSink(SinkObject& owner, HostEventSet set) : m_owner(owner), m_set(set) {}
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return m_owner.AddRef(); }
    std::uint32_t Release() override { return m_owner.Release(); }
    com::HRESULT Invoke(com::DISPID dispid, std::span<com::Variant> arguments) override;

   private:
    SinkObject& m_owner;
    HostEventSet m_set;
  };

  SinkObject();
  ~SinkObject();
  static constexpr std::size_t Index(HostEventSet set) { return static_cast<std::size_t>(set); }
  com::IUnknown* Source(HostEventSet set) const;

  EventSink m_serviceEvents{*this, HostEventSet::kService};
  EventSink m_userEvents{*this, HostEventSet::kUser};
  EventSink m_uiEvents{*this, HostEventSet::kUi};
  com::RefCount m_refs;
  com::ComPtr<host::IHostService> m_service;
  com::ComPtr<host::IHostApplication> m_application;
  com::ComPtr<host::IHostUi> m_ui;
  std::uint32_t m_cookies[3] = {0, 0, 0};
  IHostEventHandler* m_handler = nullptr;
};

// The event interface of each set and the highest DISPID the system handles in it (from 1).
const com::IID& EventInterface(HostEventSet set);
com::DISPID LastHandledDispid(HostEventSet set);
