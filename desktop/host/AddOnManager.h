#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"

// The host's add-on manager. Its add-on list lives in the registry stand-in, one key per add-on
// under HKEY_LOCAL_MACHINE\Software\ZiduzDesktop\AddOns, so registration programs and the
// desktop share it.
namespace desktophost {

inline constexpr char kAddOnsKey[] = "Software\\ZiduzDesktop\\AddOns";

struct AddOnRecord {
  std::string name;
  std::uint32_t number = 0;
  std::string pagePath;
  std::string largeBitmapPath;
  std::string smallBitmapPath;
  std::string menuText;
  std::string displayName;
};

// Every add-on in the list, in the order they were added.
std::vector<AddOnRecord> ReadAddOns();

class AddOnManager final : public host::IAddOnManager {
 public:
  AddOnManager();
  com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  // Adding a name already listed replaces its entry.
  com::HRESULT Add(const com::Bstr& name, std::uint32_t number, const com::Bstr& pagePath,
                   const com::Bstr& largeBitmapPath, host::IAddOn** addOn) override;
  com::HRESULT Find(const com::Bstr& name, host::IAddOn** addOn) override;

 private:
  ~AddOnManager();
  com::RefCount m_refs;
};

// The manager's class object, for the host's module and for hosts that register it in-process.
com::IClassFactory* AddOnManagerFactory();
// Live add-on objects and locks of the host's module.
bool AddOnObjectsInUse();

}  // namespace desktophost
