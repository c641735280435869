// The module's entry points. Nothing thrown inside ever leaves through them.
#include <dlfcn.h>

#include <string>

#include "host/ClassFactory.h"
#include "host/ModuleState.h"
#include "host/Registration.h"

namespace {

// The module's own file, as the loader knows it.
std::string ModulePath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || info.dli_fname == nullptr)
    return {};
  return info.dli_fname;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) com::HRESULT DllRegisterServer() {
  return kavel::GuardEntry([] { return kavel::RegisterServer(ModulePath()); });
}

__attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() {
  return kavel::GuardEntry([] { return kavel::UnregisterServer(); });
}

__attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {
  return kavel::CanUnloadNow();
}

__attribute__((visibility("default"))) com::HRESULT DllGetClassObject(const com::CLSID& clsid,
                                                                      const com::IID& iid,
                                                                      void** out) {
  return kavel::GuardEntry([&] { return kavel::GetClassObject(clsid, iid, out); });
}

}  // extern "C"
