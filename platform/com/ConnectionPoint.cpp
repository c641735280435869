/*
 * Keeps, for each event interface of a source, the sinks advised on it, each held by one reference
 * owned by the list, and fires events into them. ConnectionPoint objects forward Advise and
 * Unadvise to a list and hold a reference on the source that owns it.
 */
#include "platform/com/ConnectionPoint.h"

#include <algorithm>

namespace com {

ConnectionPointList::~ConnectionPointList() {
  Clear();
}

void ConnectionPointList::Clear() {
  std::vector<Entry> sinks;
  // Swapping the list out first means a sink whose Release calls back into this list finds it
  // already empty.
  sinks.swap(m_sinks);
  for (const Entry& entry : sinks) entry.sink->Release();
}

HRESULT ConnectionPointList::Advise(IUnknown* sink, std::uint32_t* cookie) {
  if (sink == nullptr || cookie == nullptr) return E_POINTER;
  *cookie = 0;
  void* dispatch = nullptr;
  // The reference QueryInterface adds here is the one the list keeps until Unadvise or Clear.
  if (Failed(sink->QueryInterface(m_eventIid, &dispatch)) || dispatch == nullptr)
    return CONNECT_E_CANNOTCONNECT;
  *cookie = m_nextCookie++;
  m_sinks.push_back(Entry{*cookie, static_cast<IDispatch*>(dispatch)});
  return S_OK;
}

HRESULT ConnectionPointList::Unadvise(std::uint32_t cookie) {
  const auto it = std::find_if(m_sinks.begin(), m_sinks.end(),
                               [&](const Entry& entry) { return entry.cookie == cookie; });
  if (cookie == 0 || it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
  IDispatch* sink = it->sink;
  // The entry is erased before the release, so a sink torn down by that release cannot see itself
  // still listed.
  m_sinks.erase(it);
  sink->Release();
  return S_OK;
}

void ConnectionPointList::Fire(DISPID dispid, std::span<Variant> arguments) {
  // A sink unadvised mid-firing is still called from this copy, and the extra reference taken next
  // keeps it alive until its call ends; a sink advised mid-firing waits for the next event.
  std::vector<Entry> snapshot = m_sinks;
  for (const Entry& entry : snapshot) entry.sink->AddRef();
  for (const Entry& entry : snapshot) {
    entry.sink->Invoke(dispid, arguments);
    entry.sink->Release();
  }
}

HRESULT ConnectionPoint::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t ConnectionPoint::AddRef() {
  return m_refs.Increment();
}

std::uint32_t ConnectionPoint::Release() {
  const std::uint32_t left = m_refs.Decrement();
  if (left == 0) delete this;
  return left;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, std::uint32_t* cookie) {
  return m_list.Advise(sink, cookie);
}

HRESULT ConnectionPoint::Unadvise(std::uint32_t cookie) {
  return m_list.Unadvise(cookie);
}

HRESULT FindConnectionPointIn(IUnknown* owner, std::span<ConnectionPointList* const> lists,
                              const IID& iid, IConnectionPoint** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  for (ConnectionPointList* list : lists) {
    if (list->EventIid() == iid) {
      *out = new ConnectionPoint(owner, *list);
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

}  // namespace com
