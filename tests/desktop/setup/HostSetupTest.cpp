// The first start's set-up of the host with the built modules and the real registration
// program: what is copied, what is registered, and what is left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/com/ClassRegistry.h"
#include "tests/desktop/InstallModules.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

namespace {

using desktopsetup::SetUpHost;
using desktopsetup::SetupOutcome;
using desktoptest::BuiltBundle;
using Names = std::vector<std::string>;

// Every file a set-up into a fresh home copies. They are compared after sorting, so the copy order
// is not checked.
const Names kAllFiles = {"HELPMUSIC.HLP",  "Music16.bmp",         "Music32.bmp", "Ziduz.html",
                         "HELPMUSIC.html", "ZiduzDesktopHost.so", "Kavel.so"};
// Compared without sorting, so registration order matters: the host module before Kavel.so.
const Names kBothModules = {"ZiduzDesktopHost.so", "Kavel.so"};

// The module path the registry holds for the class of "Kavel.KavelCtrl.1". An empty string when
// either lookup fails, so a missing registration shows as "" against the expected path.
std::string ControlModule() {
  com::CLSID clsid;
  std::string path;
  if (com::Failed(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid)) ||
      com::Failed(com::ClassModulePath(clsid, path)))
    return {};
  return path;
}

// Points that class's in-process server at `path`, as a registration by hand would, without
// touching any file.
void SetControlModule(const std::string& path) {
  com::CLSID clsid;
  ASSERT_FALSE(com::Failed(com::CLSIDFromProgID("Kavel.KavelCtrl.1", clsid)));
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryCreateKey(platform::RegistryRoot::kLocalMachine,
                                        std::string(com::kClassesRoot) + "\\CLSID\\" +
                                            com::FormatGuid(clsid) + "\\InprocServer32",
                                        key),
            0);
  // The empty value name sets the key's default value; 0 means success.
  ASSERT_EQ(platform::RegistrySetString(key, "", path), 0);
}

// A first run copies all seven files and registers both modules. A second run over the same home
// finds nothing to do and reports nothing.
TEST(HostSetupTest, AFreshHomeGetsEverythingOnceAndSaysSo) {
  TempDesktopHome home;
  SetupOutcome first = SetUpHost(home.Path(), BuiltBundle());
  EXPECT_EQ(first.problem, "");
  Names copied = first.copied;
  std::sort(copied.begin(), copied.end());
  Names expected = kAllFiles;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(copied, expected);
  EXPECT_EQ(first.registered, kBothModules);
  // The class names the copy inside the home, not the built module it came from.
  EXPECT_EQ(ControlModule(), home.Path() + "/install/Kavel.so");
  EXPECT_NE(desktopsetup::OutcomeText(first, home.Path()).find("registered"), std::string::npos);

  const SetupOutcome again = SetUpHost(home.Path(), BuiltBundle());
  EXPECT_EQ(again.problem, "");
  EXPECT_TRUE(again.copied.empty());
  EXPECT_TRUE(again.registered.empty());
  // With nothing copied or registered, the outcome text is empty.
  EXPECT_EQ(desktopsetup::OutcomeText(again, home.Path()), "");
}

// What is missing or stale is put back; registration follows only when the registry does not
// name the module there.
TEST(HostSetupTest, RepairsWhatIsMissingOrStale) {
  // `spoil` damages a freshly set-up home; `copied` and `registered` are what the second run must
  // then report, in order.
  struct Case {
    const char* what;
    void (*spoil)(const std::string& home);
    Names copied;
    Names registered;
  };
  // A replaced module keeps its path, so its class still names it and it is not registered again.
  // Losing registry.ini loses both classes, so both modules are registered again.
  const Case cases[] = {
      {"a removed page",
       [](const std::string& h) { std::filesystem::remove(h + "/install/Ziduz.html"); },
       {"Ziduz.html"},
       {}},
      {"a changed module is replaced, not registered again",
       [](const std::string& h) { WriteText(h + "/install/Kavel.so", "old"); },
       {"Kavel.so"},
       {}},
      {"a removed module",
       [](const std::string& h) { std::filesystem::remove(h + "/install/Kavel.so"); },
       {"Kavel.so"},
       {}},
      {"the add-on's entry gone",
       [](const std::string&) {
         // No file is touched here, yet Kavel.so is registered again, so this entry counts toward
         // whether registration is needed.
         platform::RegistryDeleteKey(platform::RegistryRoot::kLocalMachine,
                                     "Software\\ZiduzDesktop\\AddOns\\Kavel");
       },
       {},
       {"Kavel.so"}},
      {"a registry without the module's class",
       [](const std::string& h) { std::filesystem::remove(h + "/registry.ini"); },
       {},
       {"ZiduzDesktopHost.so", "Kavel.so"}},
      {"the class naming a module that is gone",
       [](const std::string& h) { SetControlModule(h + "/install/old/Kavel.so"); },
       {},
       {"Kavel.so"}},
  };
  // Each case gets its own home, so one case's damage never reaches the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDesktopHome home;
    // The first set-up must succeed, so any failure below comes from the repair run.
    ASSERT_EQ(SetUpHost(home.Path(), BuiltBundle()).problem, "");
    c.spoil(home.Path());
    const SetupOutcome outcome = SetUpHost(home.Path(), BuiltBundle());
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.copied, c.copied);
    EXPECT_EQ(outcome.registered, c.registered);
    // After every repair, the class names the home's own Kavel.so again.
    EXPECT_EQ(ControlModule(), home.Path() + "/install/Kavel.so");
  }
}

// A module registered by hand stays registered, and its file is not touched.
TEST(HostSetupTest, LeavesAModuleRegisteredByHandElsewhere) {
  // The class is made to name a module at another path, and the home's own Kavel.so is deleted.
  TempDesktopHome home;
  ASSERT_EQ(SetUpHost(home.Path(), BuiltBundle()).problem, "");
  const std::string own = home.Path() + "/install/mine/Kavel.so";
  std::filesystem::create_directories(home.Path() + "/install/mine");
  WriteText(own, "a module of my own");
  SetControlModule(own);
  std::filesystem::remove(home.Path() + "/install/Kavel.so");

  // Kavel.so is reported as left alone. It is neither registered nor copied back, and the module
  // registered by hand keeps both its registration and its contents.
  const SetupOutcome outcome = SetUpHost(home.Path(), BuiltBundle());
  EXPECT_EQ(outcome.problem, "");
  EXPECT_EQ(outcome.leftAlone, Names{"Kavel.so"});
  EXPECT_TRUE(outcome.registered.empty());
  EXPECT_FALSE(std::filesystem::exists(home.Path() + "/install/Kavel.so"));
  EXPECT_EQ(ControlModule(), own);
  EXPECT_EQ(ReadText(own), "a module of my own");
}

// The registrar is replaced by /bin/false, which always exits with a failure status.
TEST(HostSetupTest, AFailedRegistrationIsReported) {
  TempDesktopHome home;
  desktopsetup::Bundle bundle = BuiltBundle();
  bundle.registrar = "/bin/false";
  const SetupOutcome outcome = SetUpHost(home.Path(), bundle);
  // The problem names the full path of the host module, the first one registered.
  EXPECT_NE(outcome.problem.find("registering " + home.Path() + "/install/ZiduzDesktopHost.so"),
            std::string::npos)
      << outcome.problem;
  // The same failure is also worded in the outcome text.
  EXPECT_NE(desktopsetup::OutcomeText(outcome, home.Path()).find("failed"), std::string::npos);
}

}  // namespace
