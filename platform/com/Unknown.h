#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/com/Guid.h"
#include "platform/com/Hresult.h"

// Reference-counted interfaces. Slot numbers beside the methods count vtable entries from 0, as
// the host's callers count them.
namespace com {

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;  // slot 0
  virtual std::uint32_t AddRef() = 0;                              // slot 1
  virtual std::uint32_t Release() = 0;                             // slot 2

 protected:
  ~IUnknown() = default;
};

// An owning reference: releases what it holds when it goes or is replaced.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to `p`.
  explicit ComPtr(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
  ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Adopts a reference the caller already owns (an out value of a call).
  static ComPtr Attach(T* p) {
    ComPtr ptr;
    ptr.m_p = p;
    return ptr;
  }
  void Reset() {
    if (T* p = std::exchange(m_p, nullptr)) p->Release();
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // For out arguments: releases what is held first.
  T** Put() {
    Reset();
    return &m_p;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  template <typename U>
  HRESULT As(const IID& iid, ComPtr<U>& out) const {
    if (!m_p) return E_POINTER;
    return m_p->QueryInterface(iid, out.PutVoid());
  }

 private:
  T* m_p = nullptr;
};

// The reference count of an object; Release answers the count left.
class RefCount {
 public:
  std::uint32_t Increment() { return ++m_count; }
  std::uint32_t Decrement() { return --m_count; }

 private:
  std::atomic<std::uint32_t> m_count{1};
};

// {00000001-0000-0000-C000-000000000046}
inline constexpr IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;  // slot 3
  virtual HRESULT LockServer(bool lock) = 0;                                        // slot 4

 protected:
  ~IClassFactory() = default;
};

// {6D5140C1-7436-11CE-8034-00AA006009FA}
inline constexpr IID IID_IServiceProvider{
    0x6D5140C1, 0x7436, 0x11CE, {0x80, 0x34, 0x00, 0xAA, 0x00, 0x60, 0x09, 0xFA}};

class IServiceProvider : public IUnknown {
 public:
  virtual HRESULT QueryService(const GUID& service, const IID& iid, void** out) = 0;  // slot 3

 protected:
  ~IServiceProvider() = default;
};

}  // namespace com
