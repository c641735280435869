#pragma once

#include <new>

#include "platform/com/HostCallError.h"

// The module's COM bookkeeping: its live objects and its lock count decide DllCanUnloadNow.
namespace kavel {

void ObjectCreated();
void ObjectDestroyed();
long LiveObjectCount();
void LockModule(bool lock);
// S_OK when no object is alive and the module is not locked, else S_FALSE.
com::HRESULT CanUnloadNow();

// Runs an entry from the host into the module: a failed host call comes back as its result and
// no exception ever leaves the module, where it would end the host's process.
template <typename Entry>
com::HRESULT GuardEntry(Entry&& entry) noexcept {
  try {
    return entry();
  } catch (const com::HostCallError& error) {
    return error.Result();
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  } catch (...) {
    return com::E_UNEXPECTED;
  }
}

}  // namespace kavel
