#pragma once

#include <exception>
#include <string>

#include "platform/com/Hresult.h"

namespace com {

// A call into a host object that failed: its result and the interface it was made on. Raised by
// the host-call wrappers; every entry into the module turns it back into its result.
class HostCallError : public std::exception {
 public:
  HostCallError(HRESULT result, const char* interfaceName)
      : m_result(result), m_interface(interfaceName) {}
  HRESULT Result() const { return m_result; }
  const char* Interface() const { return m_interface; }
  const char* what() const noexcept override { return "a host call failed"; }

 private:
  HRESULT m_result;
  const char* m_interface;
};

// Raises the host-call error for a failure result; success passes through.
inline HRESULT CheckHostCall(HRESULT result, const char* interfaceName) {
  if (Failed(result)) throw HostCallError(result, interfaceName);
  return result;
}

// A host object that should be there and is not counts as a failed call with E_POINTER.
template <typename T>
T* RequireHostObject(T* object, const char* interfaceName) {
  if (object == nullptr) throw HostCallError(E_POINTER, interfaceName);
  return object;
}

}  // namespace com
