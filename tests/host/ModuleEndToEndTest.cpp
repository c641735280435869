// The built module registered into a temporary host folder with the registration program, then
// created by ProgID through the class lookup and run against the stand-in host's objects.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/host/AddOnManager.h"
#include "desktop/host/DesktopHost.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/HostedControl.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDesktopHome.h"

namespace {

ProgramRun RegSvr(const std::string& arguments) {
  return RunCaptured(std::string(ZIDUZ_REGSVR) + " " + arguments + " 2>/dev/null");
}

class ModuleEndToEndTest : public ::testing::Test {
 protected:
  // A host has the window system loaded before any module, so unloading a module unloads only
  // the module; this test loads it the same way.
  // The module's view lives in the host's application and window.
  static void SetUpTestSuite() {
    ::dlopen(WINDOW_SYSTEM_LIBRARY, RTLD_NOW | RTLD_NODELETE);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_host_module";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
  }

  void SetUp() override {
    const std::filesystem::path install = home.Path() + "/install";
    std::filesystem::create_directories(install);
    std::filesystem::copy_file(KAVEL_MODULE, install / "Kavel.so");
    std::filesystem::copy_file(DESKTOP_HOST_MODULE, install / "ZiduzDesktopHost.so");
    kavel = (install / "Kavel.so").string();
    hostModule = (install / "ZiduzDesktopHost.so").string();
  }

  // The module registered, and its control created by ProgID as a host creates it.
  void CreateControl(com::ComPtr<com::IHostedControl>& control) const {
    ASSERT_EQ(RegSvr(kavel).status, 0);
    com::CLSID clsid;
    ASSERT_EQ(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid), com::S_OK);
    ASSERT_EQ(com::CoCreateInstance(clsid, nullptr, com::IID_IHostedControl, control.PutVoid()),
              com::S_OK);
  }

  TempDesktopHome home;
  std::string kavel;
  std::string hostModule;
};

TEST_F(ModuleEndToEndTest, ARefusedAddOnManagerIsToldWithItsModuleAndWhy) {
  // The host's own module registered from outside its installation folder: the lookup refuses it.
  const std::string elsewhere = home.Path() + "/elsewhere/ZiduzDesktopHost.so";
  std::filesystem::create_directories(home.Path() + "/elsewhere");
  std::filesystem::copy_file(DESKTOP_HOST_MODULE, elsewhere);
  ASSERT_EQ(RegSvr(elsewhere).status, 0);
  const ProgramRun run = RunCaptured(std::string(ZIDUZ_REGSVR) + " " + kavel + " 2>&1");
  EXPECT_NE(run.out.find("the host's add-on manager cannot be used, so the extension was not "
                         "added to the host: the module \"" +
                         elsewhere + "\" is outside the host's installation folder " + home.Path() +
                         "/install/"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(desktophost::ReadAddOns().empty());
}

TEST_F(ModuleEndToEndTest, RegisteredModuleIsCreatedByProgIdAndRunsInTheHost) {
  ProgramRun run = RegSvr(hostModule);
  ASSERT_EQ(run.status, 0) << run.out;
  run = RegSvr(kavel);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kavel + ": DllRegisterServer returned 0x00000000\n");
  const auto addOns = desktophost::ReadAddOns();
  ASSERT_EQ(addOns.size(), 1u);
  EXPECT_EQ(addOns[0].menuText, "&Ziduz");

  com::CLSID clsid;
  ASSERT_EQ(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid), com::S_OK);
  com::ComPtr<com::IHostedControl> control;
  ASSERT_EQ(com::CoCreateInstance(clsid, nullptr, com::IID_IHostedControl, control.PutVoid()),
            com::S_OK);
  EXPECT_EQ(com::LoadedModuleCount(), 1u);
  {
    desktophost::DesktopHost desktop;
    ASSERT_EQ(control->SetClientSite(desktop.ClientSite()), com::S_OK);
    QWidget parent;
    com::WindowHandle window = nullptr;
    ASSERT_EQ(control->CreateControlWindow(&parent, &window), com::S_OK);
    EXPECT_EQ(desktop.StartedValue(), 1);
    EXPECT_EQ(desktop.AdvisedSinks(desktophost::EventSet::kService), 1u);
    EXPECT_EQ(desktop.AdvisedSinks(desktophost::EventSet::kUser), 1u);
    EXPECT_EQ(desktop.AdvisedSinks(desktophost::EventSet::kUi), 1u);
    using desktophost::CommandIdForKey;
    EXPECT_TRUE(desktop.Menu().IsEnabled(CommandIdForKey(19029)));
    EXPECT_FALSE(desktop.Menu().IsEnabled(CommandIdForKey(19010)));
    EXPECT_FALSE(desktop.Menu().IsEnabled(CommandIdForKey(19060)));
    // Keys outside the view-shown state keep their state; Delete follows the empty view.
    EXPECT_TRUE(desktop.Menu().IsEnabled(CommandIdForKey(18002)));
    EXPECT_FALSE(desktop.Menu().IsEnabled(CommandIdForKey(19025)));
    // Events the module does not handle are ignored.
    desktop.Fire(desktophost::EventSet::kService, 99, {});

    ASSERT_EQ(control->SetClientSite(nullptr), com::S_OK);
    EXPECT_EQ(desktop.AdvisedSinks(desktophost::EventSet::kService), 0u);
    EXPECT_EQ(desktop.AdvisedSinks(desktophost::EventSet::kUi), 0u);
    control.Reset();
  }
  // Nothing of the module is alive any more: it may go.
  com::CoFreeUnusedLibraries();
  EXPECT_EQ(com::LoadedModuleCount(), 0u);

  run = RegSvr("-u " + kavel);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kavel + ": DllUnregisterServer returned 0x00000000\n");
  EXPECT_TRUE(desktophost::ReadAddOns().empty());
  EXPECT_EQ(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid), com::CO_E_CLASSSTRING);
}

// The host's events fired through the desktop's own objects reach the loaded module's control.
TEST_F(ModuleEndToEndTest, HostEventsThroughTheDesktopsObjects) {
  com::ComPtr<com::IHostedControl> control;
  ASSERT_NO_FATAL_FAILURE(CreateControl(control));
  {
    desktophost::DesktopHost desktop;
    ASSERT_EQ(control->SetClientSite(desktop.ClientSite()), com::S_OK);
    QWidget parent;
    com::WindowHandle window = nullptr;
    ASSERT_EQ(control->CreateControlWindow(&parent, &window), com::S_OK);
    using desktophost::CommandIdForKey;
    using desktophost::EventSet;

    // The command state: handled for 19029 (enabled) and 19051 (grayed), not for Delete.
    struct Query {
      std::int32_t key, handled, enabled;
    };
    for (const Query q : {Query{19029, 1, 1}, Query{19051, 1, 0}, Query{19025, 0, -7}}) {
      std::int32_t handled = -7;
      std::int32_t enabled = -7;
      std::vector<com::Variant> args = {CommandIdForKey(q.key), &handled, &enabled, std::int32_t{0},
                                        std::int32_t{0}};
      desktop.Fire(EventSet::kService, 5, args);
      EXPECT_EQ(handled, q.handled) << q.key;
      EXPECT_EQ(enabled, q.enabled) << q.key;
    }
    std::int32_t handled = -7;
    std::vector<com::Variant> run = {CommandIdForKey(19027), &handled};
    desktop.Fire(EventSet::kService, 4, run);
    EXPECT_EQ(handled, 0);

    // The view is free for the host's library work.
    std::int32_t answer = -7;
    std::vector<com::Variant> ask = {com::Bstr(u"anyone"), &answer, std::int32_t{0}};
    desktop.Fire(EventSet::kUser, 5, ask);
    EXPECT_EQ(answer, 1);

    // UI event 2 while current offers the four commands the view-shown state grayed.
    EXPECT_FALSE(desktop.Menu().IsEnabled(CommandIdForKey(19010)));
    std::vector<com::Variant> cleared = {std::int32_t{0}, std::int32_t{0}};
    desktop.Fire(EventSet::kUi, 2, cleared);
    EXPECT_TRUE(desktop.Menu().IsEnabled(CommandIdForKey(19010)));
    ASSERT_EQ(control->SetClientSite(nullptr), com::S_OK);
    control.Reset();
  }
  com::CoFreeUnusedLibraries();
}

TEST_F(ModuleEndToEndTest, LiveControlKeepsTheModuleLoaded) {
  com::ComPtr<com::IHostedControl> control;
  ASSERT_NO_FATAL_FAILURE(CreateControl(control));
  com::CoFreeUnusedLibraries();
  EXPECT_EQ(com::LoadedModuleCount(), 1u);
  control.Reset();
  com::CoFreeUnusedLibraries();
  EXPECT_EQ(com::LoadedModuleCount(), 0u);
}

TEST_F(ModuleEndToEndTest, EntryPointsOfTheBuiltModule) {
  void* module = ::dlopen(kavel.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  const auto getClassObject =
      reinterpret_cast<com::DllGetClassObjectFunction>(::dlsym(module, "DllGetClassObject"));
  const auto canUnloadNow =
      reinterpret_cast<com::DllCanUnloadNowFunction>(::dlsym(module, "DllCanUnloadNow"));
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnloadNow, nullptr);
  const auto control = com::ParseGuid("{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE}");
  ASSERT_TRUE(control.has_value());

  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(com::GUID_NULL, com::IID_IClassFactory, &out),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(getClassObject(*control, com::IID_IClassFactory, nullptr), com::E_POINTER);
  EXPECT_EQ(canUnloadNow(), com::S_OK);
  com::ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(getClassObject(*control, com::IID_IClassFactory, factory.PutVoid()), com::S_OK);
  EXPECT_EQ(canUnloadNow(), com::S_FALSE);
  factory.Reset();
  EXPECT_EQ(canUnloadNow(), com::S_OK);
  ::dlclose(module);
}

TEST_F(ModuleEndToEndTest, RegistrationProgramRunsOnlyTheFileItIsGiven) {
  // A bare name would let the loader search for a module of that name.
  EXPECT_EQ(RegSvr("Kavel.so").status, 1);
  EXPECT_EQ(RegSvr(home.Path() + "/install/missing.so").status, 1);
  EXPECT_EQ(RegSvr("").status, 2);
  EXPECT_EQ(RegSvr("-u").status, 2);
  EXPECT_EQ(RegSvr("-x " + kavel).status, 2);
}

}  // namespace
