#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/WinError.h"

// The registry stand-in: "registry.ini" in the desktop home, two roots, keys as paths separated
// by "\" (compared without regard to case, like value names), REG_SZ values only. Every write
// re-reads the file under an exclusive lock, so two processes writing at once both keep their
// values; the file is replaced whole, never torn. Results are 0 or a Windows error code.
namespace platform {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

struct RegistryKey {
  RegistryRoot root = RegistryRoot::kLocalMachine;
  std::string path;  // components joined by "\", without a leading or trailing one
};

// Opens a key, creating it and its missing parents.
int RegistryCreateKey(RegistryRoot root, std::string_view path, RegistryKey& out);
// Opens an existing key; 2 when it does not exist.
int RegistryOpenKey(RegistryRoot root, std::string_view path, RegistryKey& out);
// Reads a REG_SZ value; 2 when the key or the value does not exist.
int RegistryGetString(const RegistryKey& key, std::string_view name, std::string& value);
// Stores a REG_SZ value, creating the key when it is missing.
int RegistrySetString(const RegistryKey& key, std::string_view name, std::string_view value);
// Removes a key with all its values and sub-keys; 0 also when it did not exist.
int RegistryDeleteKey(RegistryRoot root, std::string_view path);
// The names of the direct sub-keys of a key, in the order they were created.
int RegistrySubKeys(RegistryRoot root, std::string_view path, std::vector<std::string>& names);

// "HKEY_LOCAL_MACHINE" / "HKLM", "HKEY_CURRENT_USER" / "HKCU"; false for anything else.
bool ParseRegistryRoot(std::string_view name, RegistryRoot& out);

// The path of the registry file.
std::string RegistryFilePath();

// The same calls with the same results, also handing back what a failed one ran into: the step,
// the file or key, and the cause (a damaged file names its line and where it was kept aside).
// `detail.code` is the result; 0 with nothing else when the call succeeded.
int RegistryCreateKey(RegistryRoot root, std::string_view path, RegistryKey& out,
                      win::ErrorDetail& detail);
int RegistryOpenKey(RegistryRoot root, std::string_view path, RegistryKey& out,
                    win::ErrorDetail& detail);
int RegistryGetString(const RegistryKey& key, std::string_view name, std::string& value,
                      win::ErrorDetail& detail);
int RegistrySetString(const RegistryKey& key, std::string_view name, std::string_view value,
                      win::ErrorDetail& detail);
int RegistryDeleteKey(RegistryRoot root, std::string_view path, win::ErrorDetail& detail);
int RegistrySubKeys(RegistryRoot root, std::string_view path, std::vector<std::string>& names,
                    win::ErrorDetail& detail);

}  // namespace platform
