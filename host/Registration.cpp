/*
 * Registers and unregisters the module's type library and two classes, then adds or removes the
 * host add-on. Registration runs in order: the type library with an empty folder, each class
 * record, then the type library again with the module's folder. Only an exact S_OK from that last
 * step installs the add-on. Unregistration goes the same way. Add-on work runs under GuardEntry
 * and its result is dropped, so its failures never change what is returned.
 */
#include "host/Registration.h"

#include <vector>

#include "cards/ProductRegistry.h"
#include "host/HostInterfaces.h"
#include "host/KavelIds.h"
#include "host/ModuleState.h"
#include "platform/HostUsers.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/HostCallError.h"
#include "platform/com/TypeLib.h"

namespace kavel {

namespace {

using com::CheckHostCall;
using com::ComPtr;
using com::HRESULT;

// OLEMISC_ACTIVATEWHENVISIBLE | SETCLIENTSITEFIRST | INSIDEOUT | CANTLINKINSIDE |
// RECOMPOSEONRESIZE
constexpr std::uint32_t kControlMiscStatus = 131473;
// Linux paths, not the 260 bytes of the registry helpers' usual buffer.
constexpr std::size_t kPathBufferSize = 4096;

com::TypeLibRecord KavelLib() {
  return com::TypeLibRecord{LIBID_KavelLib,
                            "KavelLib",
                            1,
                            0,
                            0,
                            {{IID_DKavel, "_DKavel"},
                             {DIID_DKavelEvents, "_DKavelEvents"},
                             {IID_ISinkObject, "ISinkObject"}}};
}

// Only the control record carries the control flag, misc status, toolbox bitmap, type library and
// version; the page record has just its identity and module path.
std::vector<com::ClassRecord> ModuleClasses(const std::string& modulePath) {
  com::ClassRecord control;
  control.clsid = CLSID_KavelCtrl;
  control.progId = kControlProgId;
  control.typeName = "Kavel Control";
  control.modulePath = modulePath;
  control.control = true;
  control.miscStatus = kControlMiscStatus;
  control.toolboxBitmap = 1;
  control.typeLib = LIBID_KavelLib;
  control.version = "1.0";
  com::ClassRecord page;
  page.clsid = CLSID_KavelPropPage;
  page.progId = kPropPageProgId;
  page.typeName = "Kavel Property Page";
  page.modulePath = modulePath;
  return {control, page};
}

std::string FolderOf(const std::string& path) {
  // For example "/opt/k/lib.so" gives "/opt/k", a bare "lib.so" gives ".", and "/lib.so" gives an
  // empty string because the slash is at index 0.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Null when the host's add-on manager is not there.
ComPtr<host::IAddOnManager> CreateAddOnManager() {
  ComPtr<host::IAddOnManager> manager;
  // Any failure, including a host that is not installed, leaves a null pointer, so the callers
  // skip the add-on work.
  if (com::Failed(com::CoCreateInstance(host::CLSID_AddOnManager, nullptr, host::IID_IAddOnManager,
                                        manager.PutVoid())))
    manager.Reset();
  return manager;
}

void RemoveExisting(host::IAddOnManager& manager) {
  ComPtr<host::IAddOn> existing;
  // Find leaves existing null when there is no add-on of that name, so Remove runs only on one
  // that exists and Add then starts from none.
  CheckHostCall(manager.Find(com::AnsiToBstr(kAddOnName), existing.Put()), "IAddOnManager");
  if (existing) CheckHostCall(existing->Remove(), "IAddOn");
}

// Best effort: a failed host call ends it where it failed, and nothing is undone.
void AddToHost() {
  // The HRESULT is dropped: whatever happens to the add-on, RegisterServer returns the type
  // library's result.
  GuardEntry([] {
    const ComPtr<host::IAddOnManager> manager = CreateAddOnManager();
    // With no add-on manager there is nothing to add, and that counts as success.
    if (!manager) return com::S_OK;
    RemoveExisting(*manager);
    const std::string installPath = ReadInstallPath();
    ComPtr<host::IAddOn> addOn;
    CheckHostCall(
        manager->Add(com::AnsiToBstr(kAddOnName), kAddOnNumber,
                     com::AnsiToBstr(InstallFile(installPath, "Ziduz.html")),
                     com::AnsiToBstr(InstallFile(installPath, "Music32.bmp")), addOn.Put()),
        "IAddOnManager");
    com::RequireHostObject(addOn.Get(), "IAddOn");
    CheckHostCall(addOn->SetMenuText(com::AnsiToBstr(kAddOnMenuText)), "IAddOn");
    CheckHostCall(addOn->SetDisplayName(com::AnsiToBstr(kAddOnDisplayName)), "IAddOn");
    CheckHostCall(
        addOn->SetSmallBitmapPath(com::AnsiToBstr(InstallFile(installPath, "Music16.bmp"))),
        "IAddOn");
    return com::S_OK;
  });
}

void RemoveFromHost() {
  GuardEntry([] {
    const ComPtr<host::IAddOnManager> manager = CreateAddOnManager();
    if (manager) RemoveExisting(*manager);
    return com::S_OK;
  });
}

}  // namespace

std::string ReadInstallPath() {
  char installFolder[kPathBufferSize] = {};
  int size = sizeof installFolder;
  // installFolder is the default handed to GetProductString, and it is emptied when the host's
  // folder cannot be read.
  if (hostusers::GetInstallDirectory(installFolder, &size) != 0) installFolder[0] = '\0';
  char path[kPathBufferSize] = {};
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kInstallPathValue,
                   installFolder, path, sizeof path);
  return path;
}

std::string InstallFile(const std::string& installPath, const char* name) {
  // Adds a slash only when one is missing: "/opt/k" and "/opt/k/" both give "/opt/k/Music16.bmp",
  // and an empty path gives just "Music16.bmp".
  if (installPath.empty() || installPath.back() == '/') return installPath + name;
  return installPath + "/" + name;
}

HRESULT RegisterServer(const std::string& modulePath) {
  const com::TypeLibRecord library = KavelLib();
  if (com::Failed(com::RegisterTypeLib(library, modulePath, std::string())))
    return com::SELFREG_E_TYPELIB;
  for (const com::ClassRecord& record : ModuleClasses(modulePath))
    if (com::Failed(com::RegisterClassRecord(record))) return com::SELFREG_E_CLASS;
  // The result of this second registration is the function's result, so another success code such
  // as S_FALSE is returned but skips AddToHost.
  const HRESULT result = com::RegisterTypeLib(library, modulePath, FolderOf(modulePath));
  if (result == com::S_OK) AddToHost();
  return result;
}

HRESULT UnregisterServer() {
  const com::TypeLibRecord library = KavelLib();
  if (com::Failed(com::UnRegisterTypeLib(library.libid, library.major, library.minor, 0)))
    return com::SELFREG_E_TYPELIB;
  // An empty module path is enough here, because unregistering uses only each record's CLSID and
  // ProgID.
  for (const com::ClassRecord& record : ModuleClasses(std::string()))
    if (com::Failed(com::UnregisterClassRecord(record.clsid, record.progId)))
      return com::SELFREG_E_CLASS;
  // The system's own unregistration once more; it finds nothing left, and its result is not
  // looked at.
  com::UnRegisterTypeLib(library.libid, library.major, library.minor, 0);
  // Add-on removal cannot change the outcome: once the classes are gone, the answer is S_OK.
  RemoveFromHost();
  return com::S_OK;
}

}  // namespace kavel
