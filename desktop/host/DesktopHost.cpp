/*
 * Implements the host-side objects a loaded module reaches from its client site, all as members of
 * one HostObjects that the DesktopHost owns. These objects read and write the DesktopHost's
 * fields. Control enters at Service, which the client site is, and spreads by getters: Service
 * hands out Application, Application hands out the User and Ui, and Ui hands out the colour table
 * and status bar. No object is freed by reference counting; all live and die with the DesktopHost,
 * whose destructor first clears the three event lists. Fire and AdvisedSinks reach those lists by
 * EventSet.
 */
#include "desktop/host/DesktopHost.h"

#include "platform/HostUsers.h"
#include "platform/com/Bstr.h"

namespace desktophost {

namespace {

using com::HRESULT;

// Objects that live as long as the host: the host owns them, and references only keep count for
// the sake of the protocol.
template <typename... Interfaces>
class HostOwned : public Interfaces... {
 public:
  // References are only counted, starting at 1, and Release never deletes, since the enclosing
  // HostObjects owns the object.
  std::uint32_t AddRef() override { return ++m_refs; }
  std::uint32_t Release() override { return --m_refs; }

 private:
  std::uint32_t m_refs = 1;
};

// Hands out an interface pointer with a reference added, as QueryInterface and the getters must;
// callers check out for null first.
template <typename Interface>
HRESULT Hand(Interface* object, void** out) {
  *out = object;
  object->AddRef();
  return com::S_OK;
}

}  // namespace

// Every object of the host, wired to the facade's state.
class HostObjects {
 public:
  explicit HostObjects(DesktopHost& host) : m_host(host) {}
  // Sinks still advised let go of the host's objects while all of them are still there.
  ~HostObjects() {
    m_service.events.Clear();
    m_application.events.Clear();
    m_ui.events.Clear();
  }

  class User final : public HostOwned<host::IHostUser> {
   public:
    explicit User(DesktopHost& host) : m_host(host) {}
    HRESULT QueryInterface(const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      // Each object answers for IUnknown and its own interfaces only; any other request leaves out
      // null and fails.
      if (iid == com::IID_IUnknown || iid == host::IID_IHostUser) return Hand(this, out);
      return com::E_NOINTERFACE;
    }
    HRESULT GetName(com::Bstr* name) override {
      if (name == nullptr) return com::E_POINTER;
      *name = com::AnsiToBstr(m_host.m_userName);
      return com::S_OK;
    }

   private:
    DesktopHost& m_host;
  };

  class ColorTable final : public HostOwned<host::IHostColorTable> {
   public:
    explicit ColorTable(DesktopHost& host) : m_host(host) {}
    HRESULT QueryInterface(const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      if (iid == com::IID_IUnknown || iid == host::IID_IHostColorTable) return Hand(this, out);
      return com::E_NOINTERFACE;
    }
    HRESULT GetColor(std::int32_t index, std::uint32_t* color) override {
      if (color == nullptr) return com::E_POINTER;
      // Indexes run from 1 to 11 as in the host's table; index 10, for example, reads m_colors[9].
      if (index < 1 || index > 11) return com::E_INVALIDARG;
      *color = m_host.Color(index);
      return com::S_OK;
    }

   private:
    DesktopHost& m_host;
  };

  class StatusBar final : public HostOwned<host::IHostStatusBar> {
   public:
    explicit StatusBar(DesktopHost& host) : m_host(host) {}
    HRESULT QueryInterface(const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      if (iid == com::IID_IUnknown || iid == host::IID_IHostStatusBar) return Hand(this, out);
      return com::E_NOINTERFACE;
    }
    HRESULT SetPaneText(std::int32_t pane, const com::Bstr& text) override {
      if (pane < 0 || pane > 1) return com::E_INVALIDARG;
      m_host.m_panes[pane] = com::BstrToAnsi(text);
      // The text is stored before the callback runs, so the callback can also read it back through
      // PaneText.
      if (m_host.m_onStatus) m_host.m_onStatus(pane, m_host.m_panes[pane]);
      return com::S_OK;
    }

   private:
    DesktopHost& m_host;
  };

  class Ui final : public HostOwned<host::IHostUi, com::IConnectionPointContainer> {
   public:
    explicit Ui(HostObjects& objects) : m_objects(objects) {}
    HRESULT QueryInterface(const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      if (iid == com::IID_IUnknown || iid == host::IID_IHostUi)
        return Hand(static_cast<host::IHostUi*>(this), out);
      if (iid == com::IID_IConnectionPointContainer)
        return Hand(static_cast<com::IConnectionPointContainer*>(this), out);
      return com::E_NOINTERFACE;
    }
    HRESULT GetColorTable(host::IHostColorTable** table) override {
      if (table == nullptr) return com::E_POINTER;
      return Hand(&m_objects.m_colorTable, reinterpret_cast<void**>(table));
    }
    HRESULT GetMenuHandle(std::uint32_t* menu) override {
      if (menu == nullptr) return com::E_POINTER;
      *menu = m_objects.m_host.m_menu.Handle();
      return com::S_OK;
    }
    HRESULT PairCommandKeys(std::int32_t, std::int32_t, std::int32_t* result) override {
      // Key pairing does nothing here: the result, when asked for, is always 0 and the call
      // succeeds.
      if (result != nullptr) *result = 0;
      return com::S_OK;
    }
    HRESULT GetStatusBar(host::IHostStatusBar** statusBar) override {
      if (statusBar == nullptr) return com::E_POINTER;
      return Hand(&m_objects.m_statusBar, reinterpret_cast<void**>(statusBar));
    }
    HRESULT TranslateCommandKey(std::int32_t key, std::int32_t* commandId) override {
      if (commandId == nullptr) return com::E_POINTER;
      *commandId = CommandIdForKey(key);
      return *commandId < 0 ? com::E_INVALIDARG : com::S_OK;
    }
    HRESULT FindConnectionPoint(const com::IID& iid, com::IConnectionPoint** out) override {
      // The UI's event list is the only list passed in.
      com::ConnectionPointList* const lists[] = {&events};
      return com::FindConnectionPointIn(static_cast<host::IHostUi*>(this), lists, iid, out);
    }

    com::ConnectionPointList events{host::DIID_HostUiEvents};

   private:
    HostObjects& m_objects;
  };

  class Application final
      : public HostOwned<host::IHostApplication, com::IConnectionPointContainer> {
   public:
    explicit Application(HostObjects& objects) : m_objects(objects) {}
    HRESULT QueryInterface(const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      if (iid == com::IID_IUnknown || iid == host::IID_IHostApplication)
        return Hand(static_cast<host::IHostApplication*>(this), out);
      if (iid == com::IID_IConnectionPointContainer)
        return Hand(static_cast<com::IConnectionPointContainer*>(this), out);
      return com::E_NOINTERFACE;
    }
    HRESULT GetCurrentUser(host::IHostUser** user) override {
      if (user == nullptr) return com::E_POINTER;
      return Hand(&m_objects.m_user, reinterpret_cast<void**>(user));
    }
    HRESULT GetUi(com::IUnknown** ui) override {
      if (ui == nullptr) return com::E_POINTER;
      // The UI is handed out as the IUnknown of its IHostUi base, so a QueryInterface on it
      // reaches Ui::QueryInterface.
      return Hand(static_cast<host::IHostUi*>(&m_objects.m_ui), reinterpret_cast<void**>(ui));
    }
    HRESULT FindConnectionPoint(const com::IID& iid, com::IConnectionPoint** out) override {
      com::ConnectionPointList* const lists[] = {&events};
      return com::FindConnectionPointIn(static_cast<host::IHostApplication*>(this), lists, iid,
                                        out);
    }

    com::ConnectionPointList events{host::DIID_HostUserEvents};

   private:
    HostObjects& m_objects;
  };

  class Service final : public HostOwned<host::IHostService, com::IConnectionPointContainer,
                                         com::IServiceProvider> {
   public:
    explicit Service(HostObjects& objects) : m_objects(objects) {}
    HRESULT QueryInterface(const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      if (iid == com::IID_IUnknown || iid == host::IID_IHostService)
        return Hand(static_cast<host::IHostService*>(this), out);
      if (iid == com::IID_IConnectionPointContainer)
        return Hand(static_cast<com::IConnectionPointContainer*>(this), out);
      if (iid == com::IID_IServiceProvider)
        return Hand(static_cast<com::IServiceProvider*>(this), out);
      return com::E_NOINTERFACE;
    }
    HRESULT GetApplication(com::IUnknown** application) override {
      if (application == nullptr) return com::E_POINTER;
      return Hand(static_cast<host::IHostApplication*>(&m_objects.m_application),
                  reinterpret_cast<void**>(application));
    }
    HRESULT IsCurrent(std::int32_t* current) override {
      if (current == nullptr) return com::E_POINTER;
      *current = m_objects.m_host.m_current ? 1 : 0;
      return com::S_OK;
    }
    HRESULT SetStarted(std::int32_t value) override {
      // Any value is taken and kept, replacing the -1 the host starts with.
      m_objects.m_host.m_started = value;
      return com::S_OK;
    }
    HRESULT FindConnectionPoint(const com::IID& iid, com::IConnectionPoint** out) override {
      com::ConnectionPointList* const lists[] = {&events};
      return com::FindConnectionPointIn(static_cast<host::IHostService*>(this), lists, iid, out);
    }
    // The client site's service provider: the one service the host offers.
    HRESULT QueryService(const com::GUID& service, const com::IID& iid, void** out) override {
      if (out == nullptr) return com::E_POINTER;
      *out = nullptr;
      if (service != host::SID_HostService) return com::E_NOINTERFACE;
      // Within the one service, the requested interface is resolved as QueryInterface does, so any
      // of Service's interfaces can be asked for.
      return QueryInterface(iid, out);
    }

    com::ConnectionPointList events{host::DIID_HostServiceEvents};

   private:
    HostObjects& m_objects;
  };

  com::ConnectionPointList& Events(EventSet set) {
    // kUser names the application's events, whose interface is DIID_HostUserEvents.
    switch (set) {
      case EventSet::kService:
        return m_service.events;
      case EventSet::kUser:
        return m_application.events;
      case EventSet::kUi:
        break;
    }
    // kUi and any value outside the enum both land on the UI's list.
    return m_ui.events;
  }

  DesktopHost& m_host;
  // These members rely on m_host being declared, and so initialised, before them. Ui, Application
  // and Service only store the HostObjects reference during construction.
  User m_user{m_host};
  ColorTable m_colorTable{m_host};
  StatusBar m_statusBar{m_host};
  Ui m_ui{*this};
  Application m_application{*this};
  Service m_service{*this};
};

namespace {

// The host's colours of a fresh installation (COLORREF 0x00BBGGRR), by the meaning extensions
// give the indexes: rows and panes are light (5 even rows, 6 odd rows), a selection (10) keeps
// black text legible, frames and bars (3) are a calm blue-grey.
constexpr std::uint32_t kDefaultColors[11] = {
    0x00000000,  // 1 text
    0x00FFFFFF,  // 2 white
    0x008C6848,  // 3 frames, bars and header statics
    0x00ECE0D6,  // 4 light frame
    0x00FFFFFF,  // 5 even rows, pane backgrounds
    0x00FAF5F1,  // 6 odd rows
    0x00808080,  // 7 grey
    0x00C0C0C0,  // 8 light grey
    0x00663300,  // 9 dark blue
    0x00F2D4BC,  // 10 selected cells
    0x00606060,  // 11 dark grey
};

std::string FirstUserName() {
  std::uint32_t id = 0;
  // The buffer size goes in through size; a host with no users, or any failing call, gives an
  // empty name.
  char name[4096] = {};
  int size = sizeof name;
  if (hostusers::GetUserCount() < 1 || hostusers::GetUserIdAt(0, &id) != 0 ||
      hostusers::GetUserName(id, name, &size) != 0)
    return {};
  return name;
}

}  // namespace

DesktopHost::DesktopHost() : m_objects(std::make_unique<HostObjects>(*this)) {
  // HostObjects is built in the initialiser list and only stores references, so the fields it
  // reads can be set after it.
  m_userName = FirstUserName();
  std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), m_colors.begin());
}

DesktopHost::~DesktopHost() = default;

com::IUnknown* DesktopHost::ClientSite() const {
  // The IUnknown a control gets is the Service's IServiceProvider base, so queries on the client
  // site are answered by Service::QueryInterface.
  return static_cast<com::IServiceProvider*>(&m_objects->m_service);
}

void DesktopHost::SetCurrentUser(const std::string& name) {
  m_userName = name;
}

void DesktopHost::SetColor(int index, std::uint32_t color) {
  // Indexes outside 1 to 11 are ignored, and Color returns 0 for them.
  if (index >= 1 && index <= 11) m_colors[index - 1] = color;
}

std::uint32_t DesktopHost::Color(int index) const {
  return index >= 1 && index <= 11 ? m_colors[index - 1] : 0;
}

const std::string& DesktopHost::PaneText(int pane) const {
  // Any pane other than 1 reads pane 0's text.
  return m_panes[pane == 1 ? 1 : 0];
}

void DesktopHost::Fire(EventSet set, com::DISPID dispid, std::span<com::Variant> arguments) {
  // Fires on whichever sinks are advised on the chosen list.
  m_objects->Events(set).Fire(dispid, arguments);
}

std::size_t DesktopHost::AdvisedSinks(EventSet set) const {
  return m_objects->Events(set).Count();
}

}  // namespace desktophost
