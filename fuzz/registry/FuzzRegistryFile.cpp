// Feeds arbitrary registry files to the registry's reads and writes. The input's first line is the
// look-up "KEY=NAME" (the key under HKEY_LOCAL_MACHINE; it may name HKCU with "HKCU:" first); the
// rest is registry.ini. A read never changes the file, and a value written is read back while every
// other value keeps what it held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/ScratchHome.h"
#include "platform/Registry.h"
#include "platform/WinError.h"

namespace {

struct Lookup {
  platform::RegistryRoot root = platform::RegistryRoot::kLocalMachine;
  std::string key;
  std::string name;
};

Lookup SplitLookup(std::string_view line) {
  Lookup lookup;
  if (line.starts_with("HKCU:")) {
    lookup.root = platform::RegistryRoot::kCurrentUser;
    line.remove_prefix(5);
  }
  const std::size_t equals = line.find('=');
  lookup.key = line.substr(0, equals);
  if (equals != std::string_view::npos) lookup.name = line.substr(equals + 1);
  return lookup;
}

// The result of one read, and the value when there is one.
struct Answer {
  int result = 0;
  std::string value;
  bool operator==(const Answer&) const = default;
};

Answer Read(const Lookup& lookup) {
  Answer answer;
  platform::RegistryKey key;
  answer.result = platform::RegistryOpenKey(lookup.root, lookup.key, key);
  if (answer.result == 0)
    answer.result = platform::RegistryGetString(key, lookup.name, answer.value);
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& home = fuzzsupport::ScratchHome();
  fuzzsupport::ClearFolder(home);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const Lookup lookup = SplitLookup(input.substr(0, end));
  const std::string_view content =
      end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  const std::string path = platform::RegistryFilePath();
  fuzzsupport::WriteWhole(path, reinterpret_cast<const std::uint8_t*>(content.data()),
                          content.size());

  const auto names = fuzzsupport::FolderNames(home);
  const Answer before = Read(lookup);
  if (fuzzsupport::ReadWhole(path) != content || fuzzsupport::FolderNames(home) != names)
    std::abort();  // a read changed the registry

  // A probe value beside the looked-up one; its name differs from any name of the look-up.
  platform::RegistryKey key;
  const std::string probeName = lookup.name + "~probe";
  if (!lookup.key.empty() && platform::RegistryCreateKey(lookup.root, lookup.key, key) != 0) {
    // Only a damaged file, or a key the registry refuses, stops the creation.
    if (before.result != win::kErrorBadDatabase && before.result != win::kErrorInvalidParameter)
      std::abort();
    return 0;
  }
  key = platform::RegistryKey{lookup.root, lookup.key};
  const int set = platform::RegistrySetString(key, probeName, "probe\n\"value\"\\");
  if (before.result == win::kErrorBadDatabase) {
    // The damaged file went aside and the write failed; nothing else may have happened.
    if (set != win::kErrorBadDatabase && set != win::kErrorInvalidParameter) std::abort();
    return 0;
  }
  if (set == win::kErrorInvalidParameter) return 0;
  if (set != 0) std::abort();
  std::string probe;
  platform::RegistryKey opened;
  if (platform::RegistryOpenKey(lookup.root, lookup.key, opened) != 0 ||
      platform::RegistryGetString(opened, probeName, probe) != 0 || probe != "probe\n\"value\"\\")
    std::abort();  // the written value did not come back
  const Answer after = Read(lookup);
  // The looked-up value is unchanged; a key that was missing exists now.
  if (before.result == 0 && !(after == before)) std::abort();
  return 0;
}
