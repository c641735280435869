/*
 * These tests check that registering the module writes its class, ProgID, type library and
 * interface keys into a temporary desktop home's registry, and that unregistering removes them. A
 * test that needs the host's add-on manager registers a class object for the length of the test
 * with InstalledHost, and the add-on list is then read back. FailingAddOnManager shows that
 * failing manager calls do not change the registration result. The ModuleEntryTest cases cover the
 * class-object entry point and the unload count kept by live objects, held class objects and
 * server locks.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/ProductRegistry.h"
#include "desktop/host/AddOnManager.h"
#include "host/ClassFactory.h"
#include "host/KavelIds.h"
#include "host/ModuleState.h"
#include "host/Registration.h"
#include "platform/Registry.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/HostedControl.h"
#include "tests/support/TempDesktopHome.h"

namespace {

using com::HRESULT;
using platform::RegistryRoot;

// The keys the tests read after registering and probe after unregistering.
constexpr char kControlClassKey[] =
    "Software\\Classes\\CLSID\\{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE}";
constexpr char kLibraryKey[] = "Software\\Classes\\TypeLib\\{7E3C8A40-2D5B-4C61-A04F-6B1D9E20BABE}";

std::string Value(const std::string& key, const char* name = "") {
  std::string value;
  if (platform::RegistryGetString({RegistryRoot::kLocalMachine, key}, name, value) != 0)
    return "<none>";
  return value;
}

// True only when the key opens, which the registry call reports with 0.
bool KeyExists(const std::string& key) {
  platform::RegistryKey out;
  return platform::RegistryOpenKey(RegistryRoot::kLocalMachine, key, out) == 0;
}

// The host's add-on manager, installed for the length of a test.
class InstalledHost {
 public:
  // Registers the factory, by default the desktop host's own, as the add-on manager's class
  // object. The destructor revokes it with the cookie, so the next test starts without a manager.
  explicit InstalledHost(com::IClassFactory* factory = desktophost::AddOnManagerFactory()) {
    com::CoRegisterClassObject(host::CLSID_AddOnManager, factory, &m_cookie);
  }
  ~InstalledHost() { com::CoRevokeClassObject(m_cookie); }

 private:
  std::uint32_t m_cookie = 0;
};

class RegistrationTest : public ::testing::Test {
 protected:
  // The tests never create this file; only its path is written into the keys.
  std::string ModulePath() const { return home.Path() + "/install/Kavel.so"; }
  TempDesktopHome home;
};

TEST_F(RegistrationTest, WithoutTheHostRegistersTheClassesAndNoAddOn) {
  // No add-on manager is registered here, so the classes are written but no add-on appears.
  ASSERT_EQ(kavel::RegisterServer(ModulePath()), com::S_OK);
  EXPECT_TRUE(desktophost::ReadAddOns().empty());

  const std::string key = kControlClassKey;
  EXPECT_EQ(Value(key), "Kavel Control");
  // The in-process server value holds the exact module path, and HELPDIR below holds its folder
  // without a trailing slash.
  EXPECT_EQ(Value(key + "\\InprocServer32"), ModulePath());
  EXPECT_EQ(Value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(Value(key + "\\ProgID"), "Kavel.KavelCtrl.1");
  EXPECT_EQ(Value(key + "\\MiscStatus\\1"), "131473");
  EXPECT_EQ(Value(key + "\\ToolboxBitmap32"), ModulePath() + ", 1");
  EXPECT_EQ(Value(key + "\\TypeLib"), "{7E3C8A40-2D5B-4C61-A04F-6B1D9E20BABE}");
  EXPECT_EQ(Value(key + "\\Version"), "1.0");
  EXPECT_TRUE(KeyExists(key + "\\Control"));
  EXPECT_FALSE(KeyExists(key + "\\Insertable"));
  EXPECT_EQ(Value("Software\\Classes\\Kavel.KavelPropPage.1\\CLSID"),
            "{7E3C8A42-2D5B-4C61-A04F-6B1D9E20BABE}");
  EXPECT_EQ(Value("Software\\Classes\\CLSID\\{7E3C8A42-2D5B-4C61-A04F-6B1D9E20BABE}"),
            "Kavel Property Page");
  EXPECT_EQ(Value(std::string(kLibraryKey) + "\\1.0"), "KavelLib");
  EXPECT_EQ(Value(std::string(kLibraryKey) + "\\1.0\\HELPDIR"), home.Path() + "/install");
  EXPECT_EQ(Value("Software\\Classes\\Interface\\{7E3C8A45-2D5B-4C61-A04F-6B1D9E20BABE}"),
            "ISinkObject");

  com::CLSID clsid;
  ASSERT_EQ(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid), com::S_OK);
  EXPECT_EQ(clsid, kavel::CLSID_KavelCtrl);
}

// Registering a second time leaves one add-on entry. With no install path stored, its files are
// named under the module's own folder, home/install.
TEST_F(RegistrationTest, RegisteringTwiceLeavesOneAddOnUnderTheDefaultInstallPath) {
  InstalledHost installed;
  ASSERT_EQ(kavel::RegisterServer(ModulePath()), com::S_OK);
  ASSERT_EQ(kavel::RegisterServer(ModulePath()), com::S_OK);
  const auto addOns = desktophost::ReadAddOns();
  ASSERT_EQ(addOns.size(), 1u);
  const std::string install = home.Path() + "/install/";
  EXPECT_EQ(addOns[0].name, "Kavel");
  EXPECT_EQ(addOns[0].number, 0xBABE0004u);
  EXPECT_EQ(addOns[0].pagePath, install + "Ziduz.html");
  EXPECT_EQ(addOns[0].largeBitmapPath, install + "Music32.bmp");
  EXPECT_EQ(addOns[0].smallBitmapPath, install + "Music16.bmp");
  EXPECT_EQ(addOns[0].menuText, "&Ziduz");
  EXPECT_EQ(addOns[0].displayName, "Ziduz");
}

TEST_F(RegistrationTest, InstallPathFromTheRegistryNamesTheFiles) {
  // An install path stored in the product's registry entry takes the place of the module's folder
  // in every file the add-on names; the call answers 1 when it stores the value.
  ASSERT_EQ(SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey,
                             kInstallPathValue, "/opt/host"),
            1);
  InstalledHost installed;
  ASSERT_EQ(kavel::RegisterServer(ModulePath()), com::S_OK);
  const auto addOns = desktophost::ReadAddOns();
  ASSERT_EQ(addOns.size(), 1u);
  EXPECT_EQ(addOns[0].pagePath, "/opt/host/Ziduz.html");
  EXPECT_EQ(addOns[0].smallBitmapPath, "/opt/host/Music16.bmp");
}

// Answers S_OK both without and with an add-on manager.
TEST_F(RegistrationTest, UnregisteringWhatWasNeverRegisteredSucceeds) {
  EXPECT_EQ(kavel::UnregisterServer(), com::S_OK);
  InstalledHost installed;
  EXPECT_EQ(kavel::UnregisterServer(), com::S_OK);
}

// The class, ProgID, type library and interface keys are all gone, and the ProgID lookup then
// answers CO_E_CLASSSTRING.
TEST_F(RegistrationTest, UnregisteringRemovesClassesLibraryAndAddOn) {
  InstalledHost installed;
  ASSERT_EQ(kavel::RegisterServer(ModulePath()), com::S_OK);
  ASSERT_EQ(kavel::UnregisterServer(), com::S_OK);
  EXPECT_TRUE(desktophost::ReadAddOns().empty());
  EXPECT_FALSE(KeyExists(kControlClassKey));
  EXPECT_FALSE(KeyExists("Software\\Classes\\Kavel.KavelCtrl.1"));
  EXPECT_FALSE(KeyExists(kLibraryKey));
  EXPECT_FALSE(KeyExists("Software\\Classes\\Interface\\{7E3C8A43-2D5B-4C61-A04F-6B1D9E20BABE}"));
  com::CLSID clsid;
  EXPECT_EQ(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid), com::CO_E_CLASSSTRING);
}

TEST_F(RegistrationTest, DamagedRegistryFailsAtTheTypeLibrary) {
  // A registry file that cannot be read is set aside, and the first write reports it.
  FILE* file = std::fopen((home.Path() + "/registry.ini").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("not a registry\n", file);
  std::fclose(file);
  // The failure surfaces at the type-library step, which answers SELFREG_E_TYPELIB.
  EXPECT_EQ(kavel::RegisterServer(ModulePath()), com::SELFREG_E_TYPELIB);
}

// An add-on manager whose every call fails: registration is best effort.
class FailingAddOnManager final : public host::IAddOnManager, public com::IClassFactory {
 public:
  // Any interface it is asked for other than IClassFactory, IAddOnManager or IUnknown nulls the
  // out pointer and answers E_NOINTERFACE; IUnknown maps to the IAddOnManager base.
  HRESULT QueryInterface(const com::IID& iid, void** out) override {
    if (iid == com::IID_IClassFactory) {
      *out = static_cast<com::IClassFactory*>(this);
    } else if (iid == host::IID_IAddOnManager || iid == com::IID_IUnknown) {
      *out = static_cast<host::IAddOnManager*>(this);
    } else {
      *out = nullptr;
      return com::E_NOINTERFACE;
    }
    return com::S_OK;
  }
  // The counts are fixed because each test owns the object on its stack, so Release never deletes
  // it.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  // Ignores the outer object and hands out itself, so the same object serves as both the class
  // object and the manager.
  HRESULT CreateInstance(com::IUnknown*, const com::IID& iid, void** out) override {
    return QueryInterface(iid, out);
  }
  HRESULT LockServer(bool) override { return com::S_OK; }
  HRESULT Add(const com::Bstr&, std::uint32_t, const com::Bstr&, const com::Bstr&,
              host::IAddOn**) override {
    ++calls;
    return com::E_ACCESSDENIED;
  }
  // Empties the out pointer before answering findResult, so an S_OK answer comes with no add-on.
  HRESULT Find(const com::Bstr&, host::IAddOn** addOn) override {
    ++calls;
    *addOn = nullptr;
    return findResult;
  }
  HRESULT findResult = com::S_OK;
  // Counts Find and Add calls together.
  int calls = 0;
};

TEST_F(RegistrationTest, FailingHostCallsLeaveTheResultUnchanged) {
  // Each pass makes a new manager and a new InstalledHost, so the call count starts again from 0
  // and the class object is revoked before the manager goes out of scope.
  for (const HRESULT findResult : {com::S_OK, com::E_FAIL}) {
    FailingAddOnManager manager;
    manager.findResult = findResult;
    InstalledHost installed(&manager);
    EXPECT_EQ(kavel::RegisterServer(ModulePath()), com::S_OK);
    // A failed find ends the step before the add.
    EXPECT_EQ(manager.calls, findResult == com::S_OK ? 2 : 1);
    EXPECT_EQ(kavel::UnregisterServer(), com::S_OK);
  }
}

// An unknown class answers CLASS_E_CLASSNOTAVAILABLE and nulls the out pointer. A null out pointer
// answers E_POINTER.
TEST(ModuleEntryTest, ClassObjectsOfTheModuleOnly) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(kavel::GetClassObject(com::GUID_NULL, com::IID_IClassFactory, &out),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(kavel::GetClassObject(kavel::CLSID_KavelCtrl, com::IID_IClassFactory, nullptr),
            com::E_POINTER);
  // The sink is never created through the class registry.
  EXPECT_EQ(kavel::GetClassObject(kavel::CLSID_SinkObject, com::IID_IClassFactory, &out),
            com::CLASS_E_CLASSNOTAVAILABLE);
}

// Unloading is refused while a class object is held, while a control is alive, or while a server
// lock is held. The lock outlives the factory that took it and is released through a second
// factory.
TEST(ModuleEntryTest, CanUnloadOnlyWithoutLiveObjectsOrLocks) {
  EXPECT_EQ(kavel::CanUnloadNow(), com::S_OK);
  com::ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(
      kavel::GetClassObject(kavel::CLSID_KavelCtrl, com::IID_IClassFactory, factory.PutVoid()),
      com::S_OK);
  // A class object held keeps the module.
  EXPECT_EQ(kavel::CanUnloadNow(), com::S_FALSE);
  com::ComPtr<com::IUnknown> control;
  ASSERT_EQ(factory->CreateInstance(nullptr, com::IID_IHostedControl, control.PutVoid()),
            com::S_OK);
  factory.Reset();
  EXPECT_EQ(kavel::CanUnloadNow(), com::S_FALSE);
  control.Reset();
  EXPECT_EQ(kavel::CanUnloadNow(), com::S_OK);

  ASSERT_EQ(
      kavel::GetClassObject(kavel::CLSID_KavelPropPage, com::IID_IClassFactory, factory.PutVoid()),
      com::S_OK);
  factory->LockServer(true);
  factory.Reset();
  EXPECT_EQ(kavel::CanUnloadNow(), com::S_FALSE);
  ASSERT_EQ(
      kavel::GetClassObject(kavel::CLSID_KavelPropPage, com::IID_IClassFactory, factory.PutVoid()),
      com::S_OK);
  factory->LockServer(false);
  factory.Reset();
  EXPECT_EQ(kavel::CanUnloadNow(), com::S_OK);
}

// Passing an outer object answers CLASS_E_NOAGGREGATION and leaves the out pointer null.
TEST(ModuleEntryTest, NoAggregation) {
  com::ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(
      kavel::GetClassObject(kavel::CLSID_KavelCtrl, com::IID_IClassFactory, factory.PutVoid()),
      com::S_OK);
  void* out = nullptr;
  EXPECT_EQ(factory->CreateInstance(factory.Get(), com::IID_IUnknown, &out),
            com::CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
