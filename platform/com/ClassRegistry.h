#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/Unknown.h"

// Classes in the registry stand-in, under HKEY_LOCAL_MACHINE\Software\Classes (the classes
// root), written the way self-registration writes them, and the lookup that creates them: by
// ProgID or class ID, loading the class's module with dlopen and asking its DllGetClassObject.
namespace com {

inline constexpr char kClassesRoot[] = "Software\\Classes";

struct ClassRecord {
  CLSID clsid;
  std::string progId;
  std::string typeName;
  std::string modulePath;
  std::string threadingModel = "Apartment";
  bool control = false;
  bool insertable = false;
  std::optional<std::uint32_t> miscStatus;
  int toolboxBitmap = 0;  // resource number; none when 0
  std::optional<GUID> typeLib;
  std::string version;  // "1.0"; none when empty
};

// The classes root's error as a result; S_OK when everything was written.
HRESULT RegisterClassRecord(const ClassRecord& record);
// Removes the class's key and its ProgID's; S_OK also when neither was there.
HRESULT UnregisterClassRecord(const CLSID& clsid, std::string_view progId);

// CO_E_CLASSSTRING when the ProgID is not registered or names no valid class ID.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID& out);
// The module registered for a class; REGDB_E_CLASSNOTREG when there is none.
HRESULT ClassModulePath(const CLSID& clsid, std::string& path);

// The folder whose modules the lookup loads: the host's installation folder, with a trailing "/".
// A class registered with a module anywhere else is refused with E_ACCESSDENIED.
std::string TrustedModuleFolder();

// Class objects registered in this process are found first (CoRegisterClassObject).
HRESULT CoRegisterClassObject(const CLSID& clsid, IClassFactory* factory, std::uint32_t* cookie);
HRESULT CoRevokeClassObject(std::uint32_t cookie);

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** out);
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out);
// Why the class's module cannot be loaded, naming the module and the reason, for people; empty
// when it can (the module is loaded then, as CoGetClassObject would load it).
std::string ClassLoadProblem(const CLSID& clsid);
// Unloads every loaded module whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
// The number of modules loaded by the lookup.
std::size_t LoadedModuleCount();

// The entry points a module exports with C linkage.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** out);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

}  // namespace com
