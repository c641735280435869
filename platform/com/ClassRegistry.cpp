/*
 * Keeps class registrations in the registry below kClassesRoot of the local machine and turns a
 * class ID into a live factory. CoCreateInstance asks CoGetClassObject for a factory, which looks
 * first at factories registered in this process, then reads the class's module path from the
 * registry, loads the module through LoadModule and calls its DllGetClassObject. Loaded modules
 * and local factories live in two process-wide lists; CoFreeUnusedLibraries drops the modules that
 * agree to unload.
 */
#include "platform/com/ClassRegistry.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "platform/DesktopHome.h"
#include "platform/Registry.h"

namespace com {

namespace {

using platform::RegistryRoot;

std::string ClassKey(const CLSID& clsid) {
  return std::string(kClassesRoot) + "\\CLSID\\" + FormatGuid(clsid);
}

// Stores the default or a named value of a key below the classes root.
int SetValue(const std::string& path, std::string_view name, std::string_view value) {
  return platform::RegistrySetString({RegistryRoot::kLocalMachine, path}, name, value);
}

int ReadValue(const std::string& path, std::string_view name, std::string& value) {
  return platform::RegistryGetString({RegistryRoot::kLocalMachine, path}, name, value);
}

// One per resolved module path; canUnloadNow stays null when the module does not export it.
struct LoadedModule {
  std::string path;
  void* handle;
  DllGetClassObjectFunction getClassObject;
  DllCanUnloadNowFunction canUnloadNow;
};

struct LocalClass {
  std::uint32_t cookie;
  CLSID clsid;
  ComPtr<IClassFactory> factory;
};

// A pointer into this list, such as LoadModule hands out, holds only until a module is added or
// freed, since both can move the elements.
std::vector<LoadedModule>& Modules() {
  static std::vector<LoadedModule> modules;
  return modules;
}

std::vector<LocalClass>& LocalClasses() {
  static std::vector<LocalClass> classes;
  return classes;
}

// The real path of `path`; empty when it does not exist.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath follows links and removes "." and "..", so the folder test in LoadModule compares
  // where the file really is.
  if (::realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// `why` gets the module and the reason when the module is refused.
HRESULT LoadModule(const std::string& registeredPath, LoadedModule*& out, std::string& why) {
  out = nullptr;
  const std::string named = "the module \"" + registeredPath + "\"";
  // Only an absolute path names one file: dlopen would search the library path for anything
  // else.
  if (registeredPath.empty() || registeredPath.front() != '/') {
    why = named + " is not an absolute path";
    return CO_E_DLLNOTFOUND;
  }
  const std::string path = RealPath(registeredPath);
  if (path.empty()) {
    why = named + " does not exist";
    return CO_E_DLLNOTFOUND;
  }
  // Both sides are resolved and a slash is appended, so with the folder /h/install a module in
  // /h/installer does not pass; an empty home gives an empty folder, and then every module is
  // refused.
  const std::string trusted = RealPath(TrustedModuleFolder());
  if (trusted.empty() || !path.starts_with(trusted + "/")) {
    why = named + (path != registeredPath ? " (" + path + ")" : std::string()) +
          " is outside the host's installation folder " + TrustedModuleFolder() +
          ", the only one modules are loaded from";
    return E_ACCESSDENIED;
  }
  // The cache is searched only after the folder check and by resolved path, so two registered
  // spellings of one file share one handle.
  for (LoadedModule& module : Modules()) {
    if (module.path == path) {
      out = &module;
      return S_OK;
    }
  }
  // Only a regular file is a module: dlopen would wait forever on a pipe.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    why = named + " is not a regular file";
    return E_ACCESSDENIED;
  }
  // RTLD_NOW resolves every symbol now, so a missing one fails here; RTLD_LOCAL keeps the module's
  // symbols from later loads.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    why = named + " cannot be loaded: " + (error != nullptr ? error : "unknown error");
    return CO_E_ERRORINDLL;
  }
  const auto getClassObject =
      reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
  const auto canUnloadNow =
      reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(handle, "DllCanUnloadNow"));
  // Without DllGetClassObject the module is closed and not kept; DllCanUnloadNow is optional.
  if (getClassObject == nullptr) {
    ::dlclose(handle);
    why = named + " exports no DllGetClassObject";
    return CO_E_ERRORINDLL;
  }
  out = &Modules().emplace_back(LoadedModule{path, handle, getClassObject, canUnloadNow});
  return S_OK;
}

}  // namespace

// Writes the values in order and stops at the first failure, leaving those before it written; with
// a ProgID, that key gets the type name and a CLSID subkey pointing back.
HRESULT RegisterClassRecord(const ClassRecord& record) {
  const std::string key = ClassKey(record.clsid);
  const std::string clsidText = FormatGuid(record.clsid);
  int error = SetValue(key, "", record.typeName);
  if (!error) error = SetValue(key + "\\InprocServer32", "", record.modulePath);
  if (!error) error = SetValue(key + "\\InprocServer32", "ThreadingModel", record.threadingModel);
  if (!error && !record.progId.empty()) error = SetValue(key + "\\ProgID", "", record.progId);
  if (!error && record.control) error = SetValue(key + "\\Control", "", "");
  if (!error && record.insertable) error = SetValue(key + "\\Insertable", "", "");
  // MiscStatus holds "0" and its subkey 1 holds the number, so a miscStatus of 5 is stored as "5".
  if (!error && record.miscStatus) {
    error = SetValue(key + "\\MiscStatus", "", "0");
    if (!error) error = SetValue(key + "\\MiscStatus\\1", "", std::to_string(*record.miscStatus));
  }
  // The value joins module path and resource number, as "/h/install/x.so, 3" for a toolboxBitmap
  // of 3.
  if (!error && record.toolboxBitmap != 0)
    error = SetValue(key + "\\ToolboxBitmap32", "",
                     record.modulePath + ", " + std::to_string(record.toolboxBitmap));
  if (!error && record.typeLib)
    error = SetValue(key + "\\TypeLib", "", FormatGuid(*record.typeLib));
  if (!error && !record.version.empty()) error = SetValue(key + "\\Version", "", record.version);
  if (!error && !record.progId.empty()) {
    const std::string progKey = std::string(kClassesRoot) + "\\" + record.progId;
    error = SetValue(progKey, "", record.typeName);
    if (!error) error = SetValue(progKey + "\\CLSID", "", clsidText);
  }
  return HresultFromWin32(error);
}

HRESULT UnregisterClassRecord(const CLSID& clsid, std::string_view progId) {
  // The ProgID key is removed only when the class key was removed without error.
  int error = platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, ClassKey(clsid));
  // An empty ProgID would name the whole classes root.
  if (!error && !progId.empty())
    error = platform::RegistryDeleteKey(RegistryRoot::kLocalMachine,
                                        std::string(kClassesRoot) + "\\" + std::string(progId));
  return HresultFromWin32(error);
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID& out) {
  // out is GUID_NULL on every failure; an unreadable value and text that is not a GUID both give
  // CO_E_CLASSSTRING.
  out = GUID_NULL;
  std::string text;
  if (progId.empty() ||
      ReadValue(std::string(kClassesRoot) + "\\" + std::string(progId) + "\\CLSID", "", text) != 0)
    return CO_E_CLASSSTRING;
  const std::optional<GUID> clsid = ParseGuid(text);
  if (!clsid) return CO_E_CLASSSTRING;
  out = *clsid;
  return S_OK;
}

HRESULT ClassModulePath(const CLSID& clsid, std::string& path) {
  // Any failure to read the InprocServer32 default value counts as a class not registered.
  if (ReadValue(ClassKey(clsid) + "\\InprocServer32", "", path) != 0) return REGDB_E_CLASSNOTREG;
  return S_OK;
}

std::string TrustedModuleFolder() {
  const std::string home = platform::DesktopHome();
  // Empty when there is no home folder, which LoadModule turns into a refusal.
  return home.empty() ? std::string() : home + "/install/";
}

HRESULT CoRegisterClassObject(const CLSID& clsid, IClassFactory* factory, std::uint32_t* cookie) {
  if (factory == nullptr || cookie == nullptr) return E_POINTER;
  // Cookies count up from 1 across the process; registering one class twice keeps both entries,
  // and lookups find the earlier one.
  static std::uint32_t nextCookie = 1;
  *cookie = nextCookie++;
  LocalClasses().push_back(LocalClass{*cookie, clsid, ComPtr<IClassFactory>(factory)});
  return S_OK;
}

HRESULT CoRevokeClassObject(std::uint32_t cookie) {
  const std::size_t removed = std::erase_if(
      LocalClasses(), [&](const LocalClass& entry) { return entry.cookie == cookie; });
  return removed != 0 ? S_OK : E_INVALIDARG;
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // A factory registered in this process wins over the registry, and no module is loaded for it.
  for (const LocalClass& entry : LocalClasses())
    if (entry.clsid == clsid) return entry.factory->QueryInterface(iid, out);
  std::string path;
  if (const HRESULT result = ClassModulePath(clsid, path); Failed(result)) return result;
  LoadedModule* module = nullptr;
  std::string why;
  if (const HRESULT result = LoadModule(path, module, why); Failed(result)) return result;
  return module->getClassObject(clsid, iid, out);
}

std::string ClassLoadProblem(const CLSID& clsid) {
  for (const LocalClass& entry : LocalClasses())
    if (entry.clsid == clsid) return {};
  std::string path;
  if (Failed(ClassModulePath(clsid, path)))
    return "the class " + FormatGuid(clsid) + " is not registered";
  LoadedModule* module = nullptr;
  std::string why;
  // The load is real: a module that loads is kept in the list and why stays empty, so an empty
  // result also means the module loaded.
  LoadModule(path, module, why);
  return why;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  ComPtr<IClassFactory> factory;
  if (const HRESULT result = CoGetClassObject(clsid, IID_IClassFactory, factory.PutVoid());
      Failed(result))
    return result;
  return factory->CreateInstance(outer, iid, out);
}

void CoFreeUnusedLibraries() {
  std::erase_if(Modules(), [](const LoadedModule& module) {
    // A module without DllCanUnloadNow, or one that answers anything but S_OK, stays loaded.
    if (module.canUnloadNow == nullptr || module.canUnloadNow() != S_OK) return false;
    ::dlclose(module.handle);
    return true;
  });
}

std::size_t LoadedModuleCount() {
  return Modules().size();
}

}  // namespace com
