#pragma once

#include <cstdint>
#include <vector>

#include "platform/com/Dispatch.h"

namespace com {

// {B196B286-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPoint{
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
// {B196B284-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPointContainer{
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

class IConnectionPoint : public IUnknown {
 public:
  virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;  // slot 5
  virtual HRESULT Unadvise(std::uint32_t cookie) = 0;                 // slot 6

 protected:
  ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
 public:
  virtual HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** out) = 0;  // slot 4

 protected:
  ~IConnectionPointContainer() = default;
};

// The sinks advised on one event interface of a source object; the source fires its events
// through it. Cookies start at 1 and are never reused, so a stale cookie never hits a new sink.
class ConnectionPointList {
 public:
  explicit ConnectionPointList(const IID& eventIid) : m_eventIid(eventIid) {}
  ~ConnectionPointList();
  ConnectionPointList(const ConnectionPointList&) = delete;
  ConnectionPointList& operator=(const ConnectionPointList&) = delete;

  const IID& EventIid() const { return m_eventIid; }
  // Asks the sink for the event interface; CONNECT_E_CANNOTCONNECT when it has none.
  HRESULT Advise(IUnknown* sink, std::uint32_t* cookie);
  // CONNECT_E_NOCONNECTION for a cookie that is not advised.
  HRESULT Unadvise(std::uint32_t cookie);
  // Calls every sink advised when the firing starts; a sink may unadvise while it runs.
  void Fire(DISPID dispid, std::span<Variant> arguments);
  std::size_t Count() const { return m_sinks.size(); }
  // Lets every sink go, as a source does when it goes.
  void Clear();

 private:
  struct Entry {
    std::uint32_t cookie;
    IDispatch* sink;
  };
  IID m_eventIid;
  std::uint32_t m_nextCookie = 1;
  std::vector<Entry> m_sinks;
};

// A connection point object over a list, handed out by FindConnectionPoint. It keeps its owner
// alive while a caller holds it.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IUnknown* owner, ConnectionPointList& list) : m_owner(owner), m_list(list) {}
  HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
  HRESULT Unadvise(std::uint32_t cookie) override;

 private:
  ~ConnectionPoint() = default;
  RefCount m_refs;
  ComPtr<IUnknown> m_owner;
  ConnectionPointList& m_list;
};

// FindConnectionPoint over the lists of an object.
HRESULT FindConnectionPointIn(IUnknown* owner, std::span<ConnectionPointList* const> lists,
                              const IID& iid, IConnectionPoint** out);

}  // namespace com
