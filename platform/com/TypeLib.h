#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/Guid.h"
#include "platform/com/Hresult.h"

// Type-library registration records under the classes root: the library with its version,
// locale, file and help folder, and each interface it declares pointing back to it.
namespace com {

struct TypeLibInterface {
  IID iid;
  std::string name;
};

struct TypeLibRecord {
  GUID libid;
  std::string name;
  std::uint16_t major = 1;
  std::uint16_t minor = 0;
  std::uint32_t lcid = 0;
  std::vector<TypeLibInterface> interfaces;
};

// TYPE_E_REGISTRYACCESS when a record cannot be written. `helpDir` empty writes no help folder.
HRESULT RegisterTypeLib(const TypeLibRecord& record, const std::string& modulePath,
                        const std::string& helpDir);
// Removes the version's records and the interfaces that point to the library; S_OK also when the
// library was not registered, so unregistering twice is harmless.
HRESULT UnRegisterTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor,
                          std::uint32_t lcid);

}  // namespace com
