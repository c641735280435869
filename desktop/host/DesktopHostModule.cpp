// The host's own module: it serves the add-on manager's class, so that registration programs
// reach the host's add-on list the way an installed host offers it.
#include <dlfcn.h>

#include <string>

#include "desktop/host/AddOnManager.h"
#include "platform/com/ClassRegistry.h"

namespace {

// dladdr on a function of this module gives the path of the shared object it was loaded from. On
// failure the path is empty and is registered as such.
std::string ModulePath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || info.dli_fname == nullptr)
    return {};
  return info.dli_fname;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) com::HRESULT DllGetClassObject(const com::CLSID& clsid,
                                                                      const com::IID& iid,
                                                                      void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  if (clsid != host::CLSID_AddOnManager) return com::CLASS_E_CLASSNOTAVAILABLE;
  // Only the add-on manager's class is served; asking for its factory adds a reference that counts
  // against unloading.
  return desktophost::AddOnManagerFactory()->QueryInterface(iid, out);
}

__attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {
  // S_FALSE keeps the module loaded while any add-on object, factory reference or lock is counted.
  return desktophost::AddOnObjectsInUse() ? com::S_FALSE : com::S_OK;
}

__attribute__((visibility("default"))) com::HRESULT DllRegisterServer() {
  com::ClassRecord record;
  record.clsid = host::CLSID_AddOnManager;
  record.progId = "ZiduzDesktop.AddOnManager.1";
  record.typeName = "Add-on Manager";
  record.modulePath = ModulePath();
  // The class is recorded with this module's own path, and any registration failure is reported as
  // SELFREG_E_CLASS.
  return com::Failed(com::RegisterClassRecord(record)) ? com::SELFREG_E_CLASS : com::S_OK;
}

__attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() {
  return com::Failed(
             com::UnregisterClassRecord(host::CLSID_AddOnManager, "ZiduzDesktop.AddOnManager.1"))
             ? com::SELFREG_E_CLASS
             : com::S_OK;
}

}  // extern "C"
