/*
 * Tests the class layer built on the registry store, using a fresh TempDesktopHome fixture member
 * for each test, with every file path built under home.Path(). It registers and removes class
 * records with their ProgID and resolves ProgIDs. It checks that modules are refused unless they
 * are regular files inside home.Path() + "/install/", and that in-process class objects are
 * consulted before the registry. It also covers type library records and the recursive,
 * case-insensitive deletion of registry keys.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/DesktopHome.h"
#include "platform/Registry.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/TypeLib.h"
#include "tests/support/TempDesktopHome.h"

namespace {

using platform::RegistryRoot;

// The three IDs differ only in data3, which makes their registry forms easy to tell apart. data4's
// first two bytes form the fourth group and the other six the fifth, so {0,1,...,7} is written as
// 0001-020304050607.
constexpr com::CLSID kClass{0xA1B2C3D4, 0x0001, 0x0002, {0, 1, 2, 3, 4, 5, 6, 7}};
constexpr com::GUID kLibrary{0xA1B2C3D4, 0x0001, 0x0003, {0, 1, 2, 3, 4, 5, 6, 7}};
constexpr com::IID kInterface{0xA1B2C3D4, 0x0001, 0x0004, {0, 1, 2, 3, 4, 5, 6, 7}};

std::string Value(const std::string& key) {
  std::string value;
  if (platform::RegistryGetString({RegistryRoot::kLocalMachine, key}, "", value) != 0)
    return "<none>";
  return value;
}

class ClassRegistryTest : public ::testing::Test {
 protected:
  // ASSERT_EQ in a void helper only leaves the helper; the calling test goes on with its next
  // step.
  void Register(const std::string& modulePath) {
    com::ClassRecord record;
    record.clsid = kClass;
    record.progId = "Test.Thing.1";
    record.typeName = "Test Thing";
    record.modulePath = modulePath;
    ASSERT_EQ(com::RegisterClassRecord(record), com::S_OK);
  }
  void Write(const std::string& path, const char* content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(content, file);
    std::fclose(file);
  }
  // out starts as the non-null value 1, so the check proves that CoCreateInstance clears the out
  // pointer on failure; every call in these tests fails.
  com::HRESULT Create() {
    void* out = reinterpret_cast<void*>(1);
    const com::HRESULT result = com::CoCreateInstance(kClass, nullptr, com::IID_IUnknown, &out);
    EXPECT_EQ(out, nullptr);
    return result;
  }
  TempDesktopHome home;
};

TEST_F(ClassRegistryTest, ProgIdLeadsToTheClassAndUnregisteringRemovesBoth) {
  Register(home.Path() + "/install/thing.so");
  com::CLSID clsid;
  ASSERT_EQ(com::CLSIDFromProgID("Test.Thing.1", clsid), com::S_OK);
  EXPECT_EQ(clsid, kClass);
  // The ProgID's CLSID value is stored in the braced, upper-case registry form.
  EXPECT_EQ(Value("Software\\Classes\\Test.Thing.1\\CLSID"),
            "{A1B2C3D4-0001-0002-0001-020304050607}");
  std::string path;
  ASSERT_EQ(com::ClassModulePath(kClass, path), com::S_OK);
  EXPECT_EQ(path, home.Path() + "/install/thing.so");

  // Removes both the ProgID and the class record. After that, the ProgID lookup gives
  // CO_E_CLASSSTRING and the class lookup gives REGDB_E_CLASSNOTREG.
  EXPECT_EQ(com::UnregisterClassRecord(kClass, "Test.Thing.1"), com::S_OK);
  EXPECT_EQ(com::CLSIDFromProgID("Test.Thing.1", clsid), com::CO_E_CLASSSTRING);
  EXPECT_EQ(com::ClassModulePath(kClass, path), com::REGDB_E_CLASSNOTREG);
  // Again, with nothing left.
  EXPECT_EQ(com::UnregisterClassRecord(kClass, "Test.Thing.1"), com::S_OK);
}

// A ProgID whose stored CLSID does not parse, and an empty ProgID, both fail exactly like an
// unknown ProgID.
TEST_F(ClassRegistryTest, ProgIdWithADamagedClassIdIsNotAClass) {
  ASSERT_EQ(platform::RegistrySetString(
                {RegistryRoot::kLocalMachine, "Software\\Classes\\Test.Bad.1\\CLSID"}, "",
                "{not-a-guid}"),
            0);
  com::CLSID clsid;
  EXPECT_EQ(com::CLSIDFromProgID("Test.Bad.1", clsid), com::CO_E_CLASSSTRING);
  EXPECT_EQ(com::CLSIDFromProgID("", clsid), com::CO_E_CLASSSTRING);
}

TEST_F(ClassRegistryTest, LoadsOnlyModulesInTheHostsInstallationFolder) {
  // Before any Register the class is unknown, which shows the fixture's home starts with no record
  // for kClass.
  EXPECT_EQ(Create(), com::REGDB_E_CLASSNOTREG);
  const std::string outside = home.Path() + "/elsewhere/thing.so";
  Write(outside, "not a library");
  const std::string inside = home.Path() + "/install/thing.so";
  Write(inside, "not a library");
  const std::string link = home.Path() + "/install/link.so";
  // The link lies inside the installation folder but points outside it, so the path has to be
  // resolved before the folder test.
  ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
  // A pipe and a folder of a module's name: refused at once, never waited on.
  const std::string pipe = home.Path() + "/install/pipe.so";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string folder = home.Path() + "/install/folder.so";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  struct Case {
    std::string path;
    com::HRESULT result;
    const char* reason;  // what people are told, after the module's path
  };
  const std::string outsideTheFolder =
      "is outside the host's installation folder " + home.Path() + "/install/";
  // The order of checks shows in the codes. A relative path is refused before any existence check,
  // a ".." that leads out is refused like a plain outside path, and a missing file gives
  // CO_E_DLLNOTFOUND. A file inside the folder that is not a library passes the path checks and
  // only fails at load time with CO_E_ERRORINDLL.
  const Case cases[] = {
      {outside, com::E_ACCESSDENIED, outsideTheFolder.c_str()},
      {link, com::E_ACCESSDENIED, outsideTheFolder.c_str()},  // a link inside that leads out
      {home.Path() + "/install/../elsewhere/thing.so", com::E_ACCESSDENIED,
       outsideTheFolder.c_str()},
      // relative: dlopen would search for it
      {"install/thing.so", com::CO_E_DLLNOTFOUND, "is not an absolute path"},
      {"thing.so", com::CO_E_DLLNOTFOUND, "is not an absolute path"},
      {home.Path() + "/install/missing.so", com::CO_E_DLLNOTFOUND, "does not exist"},
      {inside, com::CO_E_ERRORINDLL, "cannot be loaded: "},
      {pipe, com::E_ACCESSDENIED, "is not a regular file"},
      {folder, com::E_ACCESSDENIED, "is not a regular file"},
  };
  for (const Case& c : cases) {
    // Each round registers the same class again with a new module path, so Create sees only the
    // latest path.
    Register(c.path);
    EXPECT_EQ(Create(), c.result) << c.path;
    const std::string problem = com::ClassLoadProblem(kClass);
    // ClassLoadProblem reports the last failure for the class, naming the module in quotes
    // followed by the reason text.
    EXPECT_NE(problem.find("the module \"" + c.path + "\""), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
  // None of the failed attempts leaves a module counted as loaded.
  EXPECT_EQ(com::LoadedModuleCount(), 0u);
}

// A class object registered in the process, found before the registry.
class Factory final : public com::IClassFactory {
 public:
  // Counts every reference it hands out so the test can check that the registry returns each one.
  com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
    *out = nullptr;
    if (iid != com::IID_IUnknown && iid != com::IID_IClassFactory) return com::E_NOINTERFACE;
    *out = static_cast<com::IClassFactory*>(this);
    ++refs;
    return com::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs; }
  // Only decrements, never deletes, because the factory lives on the test's stack.
  std::uint32_t Release() override { return --refs; }
  // Returns E_NOTIMPL, a code the registry path never gives, so Create's result shows which path
  // answered.
  com::HRESULT CreateInstance(com::IUnknown*, const com::IID&, void** out) override {
    *out = nullptr;
    ++created;
    return com::E_NOTIMPL;
  }
  com::HRESULT LockServer(bool) override { return com::S_OK; }
  std::uint32_t refs = 0;
  int created = 0;
};

TEST_F(ClassRegistryTest, ClassObjectsRegisteredInTheProcessComeFirst) {
  Factory factory;
  std::uint32_t cookie = 0;
  ASSERT_EQ(com::CoRegisterClassObject(kClass, &factory, &cookie), com::S_OK);
  EXPECT_EQ(Create(), com::E_NOTIMPL);
  EXPECT_EQ(factory.created, 1);
  EXPECT_EQ(com::CoRevokeClassObject(cookie), com::S_OK);
  // A count of zero after revoking shows that every reference the registration took was released.
  EXPECT_EQ(factory.refs, 0u);
  // A revoked cookie is no longer known, so revoking it again is an invalid argument.
  EXPECT_EQ(com::CoRevokeClassObject(cookie), com::E_INVALIDARG);
  // With the in-process object gone, the lookup falls through to the registry, which has no record
  // for the class.
  EXPECT_EQ(Create(), com::REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistryTest, TypeLibraryRecordsComeAndGo) {
  // The 1, 0, 0 in the record show up as the version key "1.0" and its sub-key "0"; the pair names
  // the interface that gets an Interface key pointing back at the library.
  const com::TypeLibRecord record{kLibrary, "TestLib", 1, 0, 0, {{kInterface, "ITest"}}};
  ASSERT_EQ(com::RegisterTypeLib(record, "/x/thing.so", "/x"), com::S_OK);
  const std::string key = "Software\\Classes\\TypeLib\\{A1B2C3D4-0001-0003-0001-020304050607}";
  EXPECT_EQ(Value(key + "\\1.0"), "TestLib");
  EXPECT_EQ(Value(key + "\\1.0\\0\\linux"), "/x/thing.so");
  EXPECT_EQ(Value(key + "\\1.0\\HELPDIR"), "/x");
  const std::string interfaceKey =
      "Software\\Classes\\Interface\\{A1B2C3D4-0001-0004-0001-020304050607}";
  EXPECT_EQ(Value(interfaceKey + "\\TypeLib"), "{A1B2C3D4-0001-0003-0001-020304050607}");

  // Unregistering removes the version key and the interface's own key, and also prunes the
  // library's now-empty key, so TypeLib is left with no sub-keys.
  EXPECT_EQ(com::UnRegisterTypeLib(kLibrary, 1, 0, 0), com::S_OK);
  EXPECT_EQ(Value(key + "\\1.0"), "<none>");
  EXPECT_EQ(Value(interfaceKey), "<none>");
  std::vector<std::string> left;
  ASSERT_EQ(
      platform::RegistrySubKeys(RegistryRoot::kLocalMachine, "Software\\Classes\\TypeLib", left),
      0);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(com::UnRegisterTypeLib(kLibrary, 1, 0, 0), com::S_OK);
}

TEST_F(ClassRegistryTest, RegistryKeysAreDeletedWithWhatIsBelowThem) {
  const auto set = [](const char* path) {
    return platform::RegistrySetString({RegistryRoot::kLocalMachine, path}, "v", "1");
  };
  // "A\\B\\C" and "A\\b\\D" name the same B because key names fold case.
  ASSERT_EQ(set("A\\B\\C"), 0);
  ASSERT_EQ(set("A\\Bx"), 0);
  ASSERT_EQ(set("A\\b\\D"), 0);
  std::vector<std::string> names;
  ASSERT_EQ(platform::RegistrySubKeys(RegistryRoot::kLocalMachine, "a", names), 0);
  // "B" is named by its sub-keys although it was never written itself; case folds.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "Bx"}));
  // Deleting A\B takes C and D with it but leaves the sibling Bx, so matching stops at the
  // separator rather than at any shared prefix.
  ASSERT_EQ(platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, "A\\B"), 0);
  ASSERT_EQ(platform::RegistrySubKeys(RegistryRoot::kLocalMachine, "A", names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"Bx"});
  // Deleting a key that is already gone succeeds, while the empty root path is refused.
  EXPECT_EQ(platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, "A\\B"), 0);
  EXPECT_NE(platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, ""), 0);
}

}  // namespace
