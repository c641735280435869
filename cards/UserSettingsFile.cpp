#include "cards/UserSettingsFile.h"

#include <cstddef>
#include <span>
#include <vector>

#include "metadata/LegacyEncoding.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "platform/WinError.h"

namespace {

constexpr std::string_view kLegacyTagEncodingKey = "LegacyTagEncoding";
// A settings file is a few lines; anything beyond this is not ours to read whole.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string SettingsPath(const std::string& libraryFolder) {
  // Without a folder there is no path: a bare name would land in the working folder.
  if (libraryFolder.empty()) return {};
  return libraryFolder + kUserSettingsFileName;
}

// The file's text, empty when it cannot be read.
std::string ReadSettings(const std::string& path, int& error) {
  std::vector<std::byte> bytes;
  error =
      path.empty() ? win::kErrorPathNotFound : platform::ReadFilePrefix(path, kMaxFileBytes, bytes);
  if (error != 0) return {};
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Calls `line` with each line's name and value (blanks at either end removed); false stops.
template <typename Visit>
void ForEachLine(std::string_view content, Visit line) {
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    const std::string_view text = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    const std::size_t equals = text.find('=');
    const std::string_view name = text::TrimBlanks(text.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos
                                       ? std::string_view{}
                                       : text::TrimBlanks(text.substr(equals + 1));
    if (!line(text, name, value)) return;
  }
}

}  // namespace

std::optional<std::string> ReadUserSetting(const std::string& libraryFolder,
                                           std::string_view key) {
  int error = 0;
  const std::string content = ReadSettings(SettingsPath(libraryFolder), error);
  std::optional<std::string> found;
  ForEachLine(content, [&](std::string_view, std::string_view name, std::string_view value) {
    if (!text::EqualsNoCase(name, key)) return true;
    found = std::string(value);
    return false;
  });
  return found;
}

int WriteUserSetting(const std::string& libraryFolder, std::string_view key,
                     std::string_view value) {
  // One line each: a name or value that could end the line or start another is refused.
  if (key.empty() || key.find_first_of("=\r\n") != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos)
    return win::kErrorInvalidParameter;
  const std::string path = SettingsPath(libraryFolder);
  if (path.empty()) return win::kErrorPathNotFound;
  int error = 0;
  const std::string old = ReadSettings(path, error);
  // Lines of a file that exists but cannot be read would be lost by writing it anew.
  if (error != 0 && error != win::kErrorFileNotFound) return error;
  std::string content;
  ForEachLine(old, [&](std::string_view line, std::string_view name, std::string_view) {
    if (!text::EqualsNoCase(name, key)) {
      content += line;
      content += '\n';
    }
    return true;
  });
  content += std::string(key) + "=" + std::string(value) + "\n";
  return platform::WriteFileSafely(path, std::as_bytes(std::span(content.data(), content.size())));
}

std::string ReadLegacyTagEncoding(const std::string& libraryFolder) {
  const std::optional<std::string> value = ReadUserSetting(libraryFolder, kLegacyTagEncodingKey);
  const std::string_view known = value ? FindLegacyEncoding(*value) : std::string_view{};
  return std::string(known.empty() ? kDefaultLegacyEncoding : known);
}

int WriteLegacyTagEncoding(const std::string& libraryFolder, std::string_view name) {
  const std::string_view known = FindLegacyEncoding(name);
  if (known.empty()) return win::kErrorInvalidParameter;
  return WriteUserSetting(libraryFolder, kLegacyTagEncodingKey, known);
}
