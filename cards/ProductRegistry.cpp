/*
 * Reads and writes string values in the registry under keys built as "software\level\level...".
 * Product keys sit under the local machine root; the shell folder reader uses the current user
 * root with "CurrentVersion\Explorer" between its levels. Readers first try the value and fall
 * back to the caller's default, creating the key only when it is missing. Writers open or create
 * the sub key and report 1 or 0.
 */
#include "cards/ProductRegistry.h"

#include <initializer_list>
#include <string>

#include "platform/Text.h"
#include "platform/WinError.h"

namespace {

// Joins the levels with "\". A level that itself holds "\" opens the nested keys, as the
// registry does.
std::string KeyPath(std::initializer_list<std::string_view> levels) {
  // For example, levels "A" and "B" give "software\A\B".
  std::string path = "software";
  for (const std::string_view level : levels) {
    path += '\\';
    path += level;
  }
  return path;
}

std::optional<platform::RegistryKey> CreateKey(platform::RegistryRoot root,
                                               const std::string& path) {
  platform::RegistryKey key;
  // Any nonzero result from the create call means no key.
  if (platform::RegistryCreateKey(root, path, key) != 0) return std::nullopt;
  return key;
}

void CopyOut(std::string_view text, char* buffer, std::size_t bufferSize) {
  // A null buffer or zero size receives nothing, but the caller still gets the return value.
  if (buffer == nullptr || bufferSize == 0) return;
  text::CopyToArea(buffer, bufferSize, text);
}

int ReadString(platform::RegistryRoot root, const std::string& path, std::string_view valueName,
               const char* defaultText, char* buffer, std::size_t bufferSize) {
  std::string value;
  // The value is read first: when it is there, the file is read once. Reading writes nothing
  // while the key exists; a damaged file then stays as it is and the default is used. Only a
  // missing key is created, as opening it would.
  const platform::RegistryKey key{root, path};
  const int read = platform::RegistryGetString(key, valueName, value);
  // 1 only when the value was read; the buffer then holds it instead of the default.
  if (read == 0) {
    CopyOut(value, buffer, bufferSize);
    return 1;
  }
  platform::RegistryKey existing;
  // The key is created only when the value is missing and opening the key also reports it missing.
  // Any other error leaves the registry untouched. The created key is not kept.
  if (read == win::kErrorFileNotFound &&
      platform::RegistryOpenKey(root, path, existing) == win::kErrorFileNotFound)
    CreateKey(root, path);
  // A null default copies empty text, so the buffer is still set on the 0 path.
  CopyOut(defaultText == nullptr ? "" : defaultText, buffer, bufferSize);
  return 0;
}

}  // namespace

std::optional<platform::RegistryKey> OpenProductKey(std::string_view company,
                                                    std::string_view product) {
  return CreateKey(platform::RegistryRoot::kLocalMachine, KeyPath({company, product}));
}

std::optional<platform::RegistryKey> OpenProductSubKey(std::string_view company,
                                                       std::string_view product,
                                                       std::string_view subKey) {
  return CreateKey(platform::RegistryRoot::kLocalMachine, KeyPath({company, product, subKey}));
}

int SetProductString(std::string_view company, std::string_view product, std::string_view subKey,
                     std::string_view valueName, std::string_view text) {
  const std::optional<platform::RegistryKey> key = OpenProductSubKey(company, product, subKey);
  // 0 when the sub key can be neither opened nor created; otherwise 1 only when the set call
  // returns 0.
  if (!key) return 0;
  return platform::RegistrySetString(*key, valueName, text) == 0 ? 1 : 0;
}

int GetProductString(std::string_view company, std::string_view product, std::string_view subKey,
                     std::string_view valueName, const char* defaultText, char* buffer,
                     std::size_t bufferSize) {
  return ReadString(platform::RegistryRoot::kLocalMachine, KeyPath({company, product, subKey}),
                    valueName, defaultText, buffer, bufferSize);
}

int GetShellFolderString(std::string_view firstLevel, std::string_view secondLevel,
                         std::string_view subKey, std::string_view valueName,
                         const char* defaultText, char* buffer, std::size_t bufferSize) {
  // The path becomes "software\first\second\CurrentVersion\Explorer\subKey" under the current
  // user.
  return ReadString(platform::RegistryRoot::kCurrentUser,
                    KeyPath({firstLevel, secondLevel, "CurrentVersion", "Explorer", subKey}),
                    valueName, defaultText, buffer, bufferSize);
}
