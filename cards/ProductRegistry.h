#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/Registry.h"

// The registry values of the extension and of the shell. Every level below "software" is opened
// with create-if-missing; a key that cannot be opened makes reads give their defaults and writes
// do nothing, without a message.

// What every caller passes.
inline constexpr char kRegistryCompany[] = "HalVane";
inline constexpr char kRegistryProduct[] = "RERO";
inline constexpr char kRegistryInstallKey[] = "Install";
inline constexpr char kShellFirstLevel[] = "Microsoft";
inline constexpr char kShellSecondLevel[] = "Windows";
inline constexpr char kShellFoldersKey[] = "Shell Folders";
inline constexpr std::size_t kRegistryBufferSize = 260;

// Value names under HKEY_LOCAL_MACHINE\software\HalVane\RERO\Install, and the shell's.
inline constexpr char kInstallPathValue[] = "Path";
inline constexpr char kInstallPathDefault[] = "c:\\palm";
inline constexpr char kCurrentUserNameValue[] = "CurrentUserName";
inline constexpr char kDefaultCardLabelValue[] = "DefaultCardLabel";
inline constexpr char kMusicAddFilePathValue[] = "MusicAddFilePath";
inline constexpr char kPersonalFolderValue[] = "Personal";

// HKEY_LOCAL_MACHINE\software\company\product, created when missing.
std::optional<platform::RegistryKey> OpenProductKey(std::string_view company,
                                                    std::string_view product);
// HKEY_LOCAL_MACHINE\software\company\product\subKey, created when missing.
std::optional<platform::RegistryKey> OpenProductSubKey(std::string_view company,
                                                       std::string_view product,
                                                       std::string_view subKey);

// 1 when `text` was stored as the value, else 0.
int SetProductString(std::string_view company, std::string_view product, std::string_view subKey,
                     std::string_view valueName, std::string_view text);

// 1 when the value was read into `buffer`; 0 otherwise, with `defaultText` (an empty text when it
// is null) there instead. At most bufferSize bytes are written, always NUL-terminated: a longer
// text is cut at a whole UTF-8 sequence.
int GetProductString(std::string_view company, std::string_view product, std::string_view subKey,
                     std::string_view valueName, const char* defaultText, char* buffer,
                     std::size_t bufferSize);

// Like GetProductString, under the key
// HKEY_CURRENT_USER\software\first\second\CurrentVersion\Explorer\subKey.
int GetShellFolderString(std::string_view firstLevel, std::string_view secondLevel,
                         std::string_view subKey, std::string_view valueName,
                         const char* defaultText, char* buffer, std::size_t bufferSize);
