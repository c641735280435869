/*
 * Keeps the host's add-on list as registry keys under kAddOnsKey and serves it through COM-style
 * objects. AddOnManager writes and finds entries, AddOnEntry objects set values on or remove one
 * named key, and ReadAddOns reads every key back into records. Entry objects hold only a name, so
 * each call reopens the key and sees changes made by others. A shared counter of live objects,
 * factory references and locks tells the module whether it may be unloaded.
 */
#include "desktop/host/AddOnManager.h"

#include <atomic>

#include "platform/Registry.h"
#include "platform/com/Bstr.h"

namespace desktophost {

namespace {

using com::HRESULT;
using platform::RegistryRoot;

// Counts live AddOnEntry and AddOnManager objects, references taken on the static Factory, and
// LockServer locks; AddOnObjectsInUse reports whether it is nonzero.
std::atomic<long> g_objects{0};

std::string AddOnKey(const std::string& name) {
  return std::string(kAddOnsKey) + "\\" + name;
}

// A name that is empty or holds a key separator would name another key.
bool ValidName(const std::string& name) {
  return !name.empty() && name.find('\\') == std::string::npos;
}

class AddOnEntry final : public host::IAddOn {
 public:
  explicit AddOnEntry(std::string name) : m_name(std::move(name)) { ++g_objects; }
  HRESULT QueryInterface(const com::IID& iid, void** out) override {
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (iid != com::IID_IUnknown && iid != host::IID_IAddOn) return com::E_NOINTERFACE;
    *out = static_cast<host::IAddOn*>(this);
    AddRef();
    return com::S_OK;
  }
  std::uint32_t AddRef() override { return m_refs.Increment(); }
  std::uint32_t Release() override {
    const std::uint32_t left = m_refs.Decrement();
    // The entry deletes itself on its last Release; its destructor is private, so outside code can
    // end it only through Release.
    if (left == 0) delete this;
    return left;
  }
  HRESULT SetMenuText(const com::Bstr& text) override { return Set("MenuText", text); }
  HRESULT SetDisplayName(const com::Bstr& name) override { return Set("DisplayName", name); }
  HRESULT SetSmallBitmapPath(const com::Bstr& path) override { return Set("SmallBitmap", path); }
  HRESULT Remove() override {
    return com::HresultFromWin32(
        platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, AddOnKey(m_name)));
  }

 private:
  ~AddOnEntry() { --g_objects; }
  HRESULT Set(const char* valueName, const com::Bstr& text) {
    // An entry removed meanwhile is not brought back by a late setter.
    platform::RegistryKey key;
    if (platform::RegistryOpenKey(RegistryRoot::kLocalMachine, AddOnKey(m_name), key) != 0)
      return com::E_UNEXPECTED;
    return com::HresultFromWin32(
        platform::RegistrySetString(key, valueName, com::BstrToAnsi(text)));
  }

  com::RefCount m_refs;
  std::string m_name;
};

class Factory final : public com::IClassFactory {
 public:
  HRESULT QueryInterface(const com::IID& iid, void** out) override {
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (iid != com::IID_IUnknown && iid != com::IID_IClassFactory) return com::E_NOINTERFACE;
    *out = static_cast<com::IClassFactory*>(this);
    AddRef();
    return com::S_OK;
  }
  std::uint32_t AddRef() override {
    ++g_objects;
    // The factory is a static object that is never deleted, so its reference calls only feed the
    // module counter and return fixed values.
    return 2;
  }
  std::uint32_t Release() override {
    --g_objects;
    return 1;
  }
  HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out) override {
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return com::CLASS_E_NOAGGREGATION;
    AddOnManager* manager = new AddOnManager();
    // On success QueryInterface takes its own reference, and this Release drops the one the new
    // object began with. The manager then lives as long as the pointer handed out, and on failure
    // this Release ends it.
    const HRESULT result = manager->QueryInterface(iid, out);
    manager->Release();
    return result;
  }
  HRESULT LockServer(bool lock) override {
    lock ? ++g_objects : --g_objects;
    return com::S_OK;
  }
};

}  // namespace

std::vector<AddOnRecord> ReadAddOns() {
  std::vector<AddOnRecord> addOns;
  std::vector<std::string> names;
  // If the add-ons key cannot be listed, the result is empty rather than an error.
  if (platform::RegistrySubKeys(RegistryRoot::kLocalMachine, kAddOnsKey, names) != 0) return addOns;
  for (const std::string& name : names) {
    const platform::RegistryKey key{RegistryRoot::kLocalMachine, AddOnKey(name)};
    AddOnRecord record;
    record.name = name;
    std::string number;
    platform::RegistryGetString(key, "Number", number);
    // The read results are not checked. Number is parsed with base 0, so decimal, 0x hex and
    // leading-zero octal text all work, and text with no digits gives 0.
    record.number = static_cast<std::uint32_t>(std::strtoul(number.c_str(), nullptr, 0));
    platform::RegistryGetString(key, "Page", record.pagePath);
    platform::RegistryGetString(key, "LargeBitmap", record.largeBitmapPath);
    platform::RegistryGetString(key, "SmallBitmap", record.smallBitmapPath);
    platform::RegistryGetString(key, "MenuText", record.menuText);
    platform::RegistryGetString(key, "DisplayName", record.displayName);
    addOns.push_back(std::move(record));
  }
  return addOns;
}

AddOnManager::AddOnManager() {
  ++g_objects;
}
AddOnManager::~AddOnManager() {
  --g_objects;
}

HRESULT AddOnManager::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  if (iid != com::IID_IUnknown && iid != host::IID_IAddOnManager) return com::E_NOINTERFACE;
  *out = static_cast<host::IAddOnManager*>(this);
  AddRef();
  return com::S_OK;
}

std::uint32_t AddOnManager::AddRef() {
  return m_refs.Increment();
}

std::uint32_t AddOnManager::Release() {
  const std::uint32_t left = m_refs.Decrement();
  if (left == 0) delete this;
  return left;
}

HRESULT AddOnManager::Add(const com::Bstr& name, std::uint32_t number, const com::Bstr& pagePath,
                          const com::Bstr& largeBitmapPath, host::IAddOn** addOn) {
  if (addOn == nullptr) return com::E_POINTER;
  *addOn = nullptr;
  const std::string ansiName = com::BstrToAnsi(name);
  if (!ValidName(ansiName)) return com::E_INVALIDARG;
  // Deleting the existing key first is what makes Add replace an entry, leaving no MenuText,
  // DisplayName or SmallBitmap from an earlier registration. A deletion error ends the call as its
  // HRESULT.
  if (const int error =
          platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, AddOnKey(ansiName)))
    return com::HresultFromWin32(error);
  const platform::RegistryKey key{RegistryRoot::kLocalMachine, AddOnKey(ansiName)};
  // Values are written in order and the first error stops the rest, so a failed Add can leave a
  // key with only some values and hands back no entry.
  int error = platform::RegistrySetString(key, "Number", std::to_string(number));
  if (!error) error = platform::RegistrySetString(key, "Page", com::BstrToAnsi(pagePath));
  if (!error)
    error = platform::RegistrySetString(key, "LargeBitmap", com::BstrToAnsi(largeBitmapPath));
  if (error) return com::HresultFromWin32(error);
  *addOn = new AddOnEntry(ansiName);
  return com::S_OK;
}

HRESULT AddOnManager::Find(const com::Bstr& name, host::IAddOn** addOn) {
  if (addOn == nullptr) return com::E_POINTER;
  *addOn = nullptr;
  const std::string ansiName = com::BstrToAnsi(name);
  // A name that is empty or holds a backslash is reported as not found: success with a null entry.
  if (!ValidName(ansiName)) return com::S_OK;
  platform::RegistryKey key;
  const int error = platform::RegistryOpenKey(RegistryRoot::kLocalMachine, AddOnKey(ansiName), key);
  // Open error 2 is likewise answered as not found; any other error becomes an HRESULT.
  if (error == 2) return com::S_OK;
  if (error != 0) return com::HresultFromWin32(error);
  *addOn = new AddOnEntry(ansiName);
  return com::S_OK;
}

com::IClassFactory* AddOnManagerFactory() {
  static Factory factory;
  return &factory;
}

bool AddOnObjectsInUse() {
  return g_objects != 0;
}

}  // namespace desktophost
