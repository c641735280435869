#include "platform/com/TypeLib.h"

#include "platform/Registry.h"
#include "platform/com/ClassRegistry.h"

namespace com {

namespace {

using platform::RegistryRoot;

std::string LibraryKey(const GUID& libid) {
  return std::string(kClassesRoot) + "\\TypeLib\\" + FormatGuid(libid);
}

std::string VersionText(std::uint16_t major, std::uint16_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

// The value goes under HKEY_LOCAL_MACHINE; callers here treat any non-zero answer as a failure.
int Set(const std::string& path, std::string_view name, std::string_view value) {
  return platform::RegistrySetString({RegistryRoot::kLocalMachine, path}, name, value);
}

}  // namespace

HRESULT RegisterTypeLib(const TypeLibRecord& record, const std::string& modulePath,
                        const std::string& helpDir) {
  const std::string version = VersionText(record.major, record.minor);
  // For version 1.0 and locale 0 this gives ...\TypeLib\{libid}\1.0, with the module path under
  // ...\1.0\0\linux.
  const std::string key = LibraryKey(record.libid) + "\\" + version;
  int error = Set(key, "", record.name);
  if (!error) error = Set(key + "\\" + std::to_string(record.lcid) + "\\linux", "", modulePath);
  if (!error) error = Set(key + "\\FLAGS", "", "0");
  if (!error && !helpDir.empty()) error = Set(key + "\\HELPDIR", "", helpDir);
  // Each write after the first failure is skipped, and any failure becomes TYPE_E_REGISTRYACCESS.
  for (const TypeLibInterface& entry : record.interfaces) {
    if (error) break;
    const std::string interfaceKey =
        std::string(kClassesRoot) + "\\Interface\\" + FormatGuid(entry.iid);
    error = Set(interfaceKey, "", entry.name);
    if (!error) error = Set(interfaceKey + "\\TypeLib", "", FormatGuid(record.libid));
    if (!error) error = Set(interfaceKey + "\\TypeLib", "Version", version);
  }
  return error ? TYPE_E_REGISTRYACCESS : S_OK;
}

HRESULT UnRegisterTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor,
                          std::uint32_t /*lcid*/) {
  const std::string libidText = FormatGuid(libid);
  const std::string interfaces = std::string(kClassesRoot) + "\\Interface";
  std::vector<std::string> names;
  if (platform::RegistrySubKeys(RegistryRoot::kLocalMachine, interfaces, names) != 0)
    return TYPE_E_REGISTRYACCESS;
  // Interfaces are matched by comparing their TypeLib default value as text with FormatGuid's
  // upper-case form, whatever version they point to; the lcid argument is not used.
  for (const std::string& name : names) {
    std::string owner;
    platform::RegistryGetString(
        {RegistryRoot::kLocalMachine, interfaces + "\\" + name + "\\TypeLib"}, "", owner);
    if (owner == libidText &&
        platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, interfaces + "\\" + name) != 0)
      return TYPE_E_REGISTRYACCESS;
  }
  const std::string key = LibraryKey(libid);
  // Only the requested version's key is removed; other versions of the library stay.
  if (platform::RegistryDeleteKey(RegistryRoot::kLocalMachine,
                                  key + "\\" + VersionText(major, minor)) != 0)
    return TYPE_E_REGISTRYACCESS;
  // The library's key goes with its last version.
  if (platform::RegistrySubKeys(RegistryRoot::kLocalMachine, key, names) == 0 && names.empty() &&
      platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, key) != 0)
    return TYPE_E_REGISTRYACCESS;
  return S_OK;
}

}  // namespace com
