/*
 * A hand-built host made of plain objects that answer the module's COM-style calls. Each host call
 * goes through Call(), which logs an "object.slot(args)" entry and answers either S_OK or a result
 * set with Fail(). Reference counts only go up and down, so tests can read what is still held.
 * Three Points record advised sinks by cookie and can Fire events back at them. Wire() must run
 * before use so the service, application and ui objects hand out their connection point
 * containers.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/MenuHandles.h"

// A recording host: every call the module makes lands in `calls` as "object.slot(args)", any of
// them can be made to fail, and references are counted so that a test sees what is still held.
// The objects live as long as the fake; Release never deletes.
class FakeHost {
 public:
  // Registers the menu so the handle from GetMenuHandle resolves to `menu`. The destructor
  // unregisters it.
  FakeHost() : menuHandle(com::RegisterMenu(&menu)) {}
  ~FakeHost() { com::UnregisterMenu(menuHandle); }
  // Copying is deleted because the members hold references to this object.
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // The call named `entry` answers `result` from now on.
  void Fail(const std::string& entry, com::HRESULT result) { failures[entry] = result; }

  // The entry is logged before the result is chosen, so a failing call is still the last entry in
  // `calls`.
  com::HRESULT Call(const std::string& entry) {
    calls.push_back(entry);
    const auto it = failures.find(entry);
    return it == failures.end() ? com::S_OK : it->second;
  }

  // The connection point of one event set: records who is advised with which cookie.
  class Point final : public com::IConnectionPoint {
   public:
    Point(FakeHost& host, const char* name) : m_host(host), m_name(name) {}
    // Points answer no interface queries, so they can only be used directly.
    com::HRESULT QueryInterface(const com::IID&, void**) override { return com::E_NOINTERFACE; }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    // A failed advise returns before AddRef, so no reference is taken and no cookie is used up.
    // Cookies start at 1 and are never reused.
    com::HRESULT Advise(com::IUnknown* sink, std::uint32_t* cookie) override {
      const com::HRESULT result = m_host.Call(std::string("advise ") + m_name);
      if (com::Failed(result)) return result;
      sink->AddRef();
      *cookie = m_nextCookie++;
      sinks[*cookie] = sink;
      return com::S_OK;
    }
    // Logs the call even for an unknown cookie, which then answers CONNECT_E_NOCONNECTION without
    // touching any reference.
    com::HRESULT Unadvise(std::uint32_t cookie) override {
      m_host.calls.push_back(std::string("unadvise ") + m_name + " " + std::to_string(cookie));
      const auto it = sinks.find(cookie);
      if (it == sinks.end()) return com::CONNECT_E_NOCONNECTION;
      it->second->Release();
      sinks.erase(it);
      return com::S_OK;
    }
    // Calls every advised sink's dispatch for `iid`.
    com::HRESULT Fire(const com::IID& iid, com::DISPID dispid, std::vector<com::Variant> args) {
      com::HRESULT last = com::S_OK;
      for (const auto& [cookie, sink] : sinks) {
        com::IDispatch* dispatch = nullptr;
        if (com::Failed(sink->QueryInterface(iid, reinterpret_cast<void**>(&dispatch)))) continue;
        last = dispatch->Invoke(dispid, args);
        dispatch->Release();
      }
      return last;
    }

    std::map<std::uint32_t, com::IUnknown*> sinks;
    std::uint32_t refs = 0;

   private:
    FakeHost& m_host;
    const char* m_name;
    std::uint32_t m_nextCookie = 1;
  };

  // A connection point container over one point, as a part of a host object.
  class Container final : public com::IConnectionPointContainer {
   public:
    // Identity and reference counts are passed on to the owning host object, so references held
    // through the container count against that object.
    Container(com::IUnknown& owner, Point& point, const com::IID& iid)
        : m_owner(owner), m_point(point), m_iid(iid) {}
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
      return m_owner.QueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return m_owner.AddRef(); }
    std::uint32_t Release() override { return m_owner.Release(); }
    // Only the one event set `m_iid` is offered, and the point gains a reference for each
    // successful find.
    com::HRESULT FindConnectionPoint(const com::IID& iid, com::IConnectionPoint** out) override {
      *out = nullptr;
      if (iid != m_iid) return com::CONNECT_E_NOCONNECTION;
      m_point.AddRef();
      *out = &m_point;
      return com::S_OK;
    }

   private:
    com::IUnknown& m_owner;
    Point& m_point;
    com::IID m_iid;
  };

  template <typename Interface>
  class Object : public Interface {
   public:
    Object(FakeHost& host, const com::IID& iid) : host(host), m_iid(iid) {}
    // IConnectionPointContainer is offered only once Wire() has set `container`. Every successful
    // query adds a reference to this object, including one that returns the container.
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
      *out = nullptr;
      if (iid == com::IID_IUnknown || iid == m_iid) {
        *out = static_cast<Interface*>(this);
      } else if (iid == com::IID_IConnectionPointContainer && container != nullptr) {
        *out = container;
      } else {
        return com::E_NOINTERFACE;
      }
      ++refs;
      return com::S_OK;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }

    FakeHost& host;
    com::IConnectionPointContainer* container = nullptr;
    std::uint32_t refs = 0;

   private:
    com::IID m_iid;
  };

  class User final : public Object<host::IHostUser> {
   public:
    using Object::Object;
    // The name is written before the call's result is known, so a failing call still fills
    // `*name`.
    com::HRESULT GetName(com::Bstr* name) override {
      *name = host.userName;
      return host.Call("user.8");
    }
  };

  class ColorTable final : public Object<host::IHostColorTable> {
   public:
    using Object::Object;
    // The colour is written before the result is returned; for example, index 4 gives 0x000A0B04
    // even when the call is made to fail.
    com::HRESULT GetColor(std::int32_t index, std::uint32_t* color) override {
      // Colours a test can tell apart: 0x0A0B00 + index.
      *color = 0x000A0B00u + static_cast<std::uint32_t>(index);
      return host.Call("colors.10(" + std::to_string(index) + ")");
    }
  };

  class StatusBar final : public Object<host::IHostStatusBar> {
   public:
    using Object::Object;
    com::HRESULT SetPaneText(std::int32_t pane, const com::Bstr& text) override {
      return host.Call("status.9(" + std::to_string(pane) + "," + com::BstrToAnsi(text) + ")");
    }
  };

  class Ui final : public Object<host::IHostUi> {
   public:
    using Object::Object;
    // Like the other getters here, this takes a reference on the returned object before the call's
    // result is known, so the reference is added even when the call fails.
    com::HRESULT GetColorTable(host::IHostColorTable** table) override {
      *table = &host.colorTable;
      host.colorTable.AddRef();
      return host.Call("ui.8");
    }
    com::HRESULT GetMenuHandle(std::uint32_t* menu) override {
      *menu = host.menuHandle;
      return host.Call("ui.10");
    }
    com::HRESULT PairCommandKeys(std::int32_t a, std::int32_t b, std::int32_t* out) override {
      *out = 0;
      return host.Call("ui.13(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    com::HRESULT GetStatusBar(host::IHostStatusBar** bar) override {
      *bar = &host.statusBar;
      host.statusBar.AddRef();
      return host.Call("ui.14");
    }
    // Command ids of the fake: the key plus 10000.
    com::HRESULT TranslateCommandKey(std::int32_t key, std::int32_t* id) override {
      *id = key + 10000;
      return host.Call("ui.15(" + std::to_string(key) + ")");
    }
  };

  class Application final : public Object<host::IHostApplication> {
   public:
    using Object::Object;
    com::HRESULT GetCurrentUser(host::IHostUser** user) override {
      *user = &host.user;
      host.user.AddRef();
      return host.Call("app.9");
    }
    com::HRESULT GetUi(com::IUnknown** ui) override {
      *ui = &host.ui;
      host.ui.AddRef();
      return host.Call("app.16");
    }
  };

  class Service final : public Object<host::IHostService> {
   public:
    using Object::Object;
    com::HRESULT GetApplication(com::IUnknown** application) override {
      *application = &host.application;
      host.application.AddRef();
      return host.Call("service.7");
    }
    com::HRESULT IsCurrent(std::int32_t* current) override {
      *current = host.current;
      return host.Call("service.17");
    }
    com::HRESULT SetStarted(std::int32_t value) override {
      return host.Call("service.19(" + std::to_string(value) + ")");
    }
  };

  // The client site: offers the host service through IServiceProvider.
  class Site final : public com::IServiceProvider {
   public:
    explicit Site(Service& service) : m_service(service) {}
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
      *out = nullptr;
      if (iid != com::IID_IUnknown && iid != com::IID_IServiceProvider) return com::E_NOINTERFACE;
      *out = static_cast<com::IServiceProvider*>(this);
      ++refs;
      return com::S_OK;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    // Only SID_HostService is served. Any interface the service object answers can be obtained
    // through it.
    com::HRESULT QueryService(const com::GUID& service, const com::IID& iid, void** out) override {
      *out = nullptr;
      if (service != host::SID_HostService) return com::E_NOINTERFACE;
      return m_service.QueryInterface(iid, out);
    }
    std::uint32_t refs = 0;

   private:
    Service& m_service;
  };

  class Menu final : public com::IMenu {
   public:
    // Keeps the latest flags for each id in `states` and every call in `order`, repeats included.
    int EnableItem(std::uint32_t id, std::uint32_t flags) override {
      states[id] = flags;
      order.push_back(id);
      return 0;
    }
    std::map<std::uint32_t, std::uint32_t> states;
    std::vector<std::uint32_t> order;
  };

  std::vector<std::string> calls;
  std::map<std::string, com::HRESULT> failures;
  com::Bstr userName = u"Alice";
  std::int32_t current = 1;
  Menu menu;
  std::uint32_t menuHandle;

  // Members are built in the order they are declared. The points and host objects come before the
  // site and containers that hold references to them.
  Point servicePoint{*this, "service"};
  Point userPoint{*this, "user"};
  Point uiPoint{*this, "ui"};
  User user{*this, host::IID_IHostUser};
  ColorTable colorTable{*this, host::IID_IHostColorTable};
  StatusBar statusBar{*this, host::IID_IHostStatusBar};
  Ui ui{*this, host::IID_IHostUi};
  Application application{*this, host::IID_IHostApplication};
  Service service{*this, host::IID_IHostService};
  Site site{service};
  Container serviceEvents{service, servicePoint, host::DIID_HostServiceEvents};
  // User events are offered through the application's container, not through `user`.
  Container userEvents{application, userPoint, host::DIID_HostUserEvents};
  Container uiEvents{ui, uiPoint, host::DIID_HostUiEvents};

  // Wires each event source to its container.
  void Wire() {
    service.container = &serviceEvents;
    application.container = &userEvents;
    ui.container = &uiEvents;
  }
};
