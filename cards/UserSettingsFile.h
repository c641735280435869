#pragma once

#include <optional>
#include <string>
#include <string_view>

// "usersettings.ini" in the user's library folder: the port's own per-user choices, which the
// 12 bytes of userinfo.dat (read by others too) have no room for. Lines "Name=Value", written
// whole and safely; lines it does not know are kept.
inline constexpr char kUserSettingsFileName[] = "usersettings.ini";

// The value of line `key` (its name compared without case), or nothing without the file or the
// line.
std::optional<std::string> ReadUserSetting(const std::string& libraryFolder, std::string_view key);
// Sets line `key` to `value`, keeping the other lines; 0 or a Windows error code (87 for a key or
// value that would not stay one line).
int WriteUserSetting(const std::string& libraryFolder, std::string_view key,
                     std::string_view value);

// The "Legacy tag encoding" the user chose (a name of LegacyEncodings()); the default without a
// file, without the line, or for a name the list does not hold.
std::string ReadLegacyTagEncoding(const std::string& libraryFolder);

// Stores the choice (a name of LegacyEncodings(), else error 87); 0 or a Windows error code.
int WriteLegacyTagEncoding(const std::string& libraryFolder, std::string_view name);
