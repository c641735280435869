// `ziduz registry`: reads or writes a value of the desktop host's registry.
#include <cstdio>

#include "platform/Registry.h"
#include "platform/WinError.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

// Declared ahead so the registration below can name it.
int RunRegistry(const std::vector<std::string>& args);

const CommandRegistration kRegistry({
    "registry",
    "registry get|set KEYPATH VALUE-NAME [TEXT]",
    "usage: ziduz registry get KEYPATH VALUE-NAME\n"
    "       ziduz registry set KEYPATH VALUE-NAME TEXT\n\n"
    "Reads or writes a text value of the desktop host's registry (registry.ini in its home).\n"
    "KEYPATH starts with the root, HKLM or HKCU (or HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER),\n"
    "followed by the key's levels separated by '\\', for example\n"
    "  ziduz registry get 'HKLM\\software\\HalVane\\RERO\\Install' Path\n"
    "'set' creates missing keys. 'get' prints one JSON object (key, name, value) and exits with 1\n"
    "when the key or the value does not exist.\n",
    RunRegistry,
});

// The registry's own detail names the step, the file or key, and the cause.
int Fail(const char* what, const std::string& keyPath, int error, const win::ErrorDetail& detail) {
  // When the detail records the same code that was returned, its message already names the step
  // and the key. Otherwise a line is built from `what`, the key path and the error's description.
  // Either way the exit status is 1.
  if (detail.code == error) {
    std::fprintf(stderr, "ziduz registry: %s\n", detail.Message().c_str());
  } else {
    std::fprintf(stderr, "ziduz registry: %s %s failed: %s (error %d)\n", what, keyPath.c_str(),
                 win::DescribeError(error), error);
  }
  return 1;
}

int RunRegistry(const std::vector<std::string>& args) {
  const bool get = !args.empty() && args[0] == "get";
  const bool set = !args.empty() && args[0] == "set";
  // get takes exactly 3 arguments and set exactly 4, so "get KEY NAME extra" is a usage error.
  if ((!get && !set) || args.size() != (get ? 3u : 4u)) {
    std::fprintf(stderr, "usage: ziduz registry get|set KEYPATH VALUE-NAME [TEXT]\n");
    return kExitUsage;
  }
  const std::string& keyPath = args[1];
  const std::string& name = args[2];
  // The root is the text before the first backslash, or the whole key path when there is none.
  const std::size_t slash = keyPath.find('\\');
  platform::RegistryRoot root;
  if (!platform::ParseRegistryRoot(keyPath.substr(0, slash), root)) {
    std::fprintf(stderr, "ziduz registry: '%s' does not start with HKLM or HKCU\n",
                 keyPath.c_str());
    return kExitUsage;
  }
  // For example, "HKCU\software\x" gives the root text "HKCU" and the path "software\x", while
  // "HKLM" alone gives an empty path.
  const std::string path = slash == std::string::npos ? std::string() : keyPath.substr(slash + 1);

  platform::RegistryKey key;
  win::ErrorDetail detail;
  if (set) {
    // set creates the key before writing the value and prints nothing when both steps succeed.
    if (const int error = platform::RegistryCreateKey(root, path, key, detail))
      return Fail("creating", keyPath, error, detail);
    if (const int error = platform::RegistrySetString(key, name, args[3], detail))
      return Fail("writing to", keyPath, error, detail);
    return 0;
  }
  // get only opens the key, so a missing key ends with exit status 1 through Fail.
  if (const int error = platform::RegistryOpenKey(root, path, key, detail))
    return Fail("opening", keyPath, error, detail);
  std::string value;
  if (const int error = platform::RegistryGetString(key, name, value, detail))
    return Fail("reading from", keyPath, error, detail);
  // The value goes through JsonString, so bytes that are not UTF-8 appear as U+FFFD.
  std::puts(JsonObject().Add("key", keyPath).Add("name", name).Add("value", value).Str().c_str());
  return 0;
}

}  // namespace
}  // namespace ziduz
