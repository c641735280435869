/*
 * Reads and writes the flat "key = value" files. Reading asks for one byte more than the size cap,
 * so an oversized file is recognised without being read whole, then splits the text on newlines
 * and stores trimmed pairs. Writing builds the whole text from the map and hands it to the
 * platform's safe writer in one call.
 */
#include "sync/IniFile.h"

#include <span>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"

namespace devicesync {

namespace {

constexpr std::size_t kMaxIniBytes = 64 * 1024;
constexpr int kErrorInvalidData = 13;

}  // namespace

int ReadIniFile(const std::string& path, IniValues& out) {
  out.clear();
  std::vector<std::byte> bytes;
  // Asking for the cap plus one byte is what lets the next line tell a file of exactly 64 KiB from
  // a larger one.
  if (const int error = platform::ReadFilePrefix(path, kMaxIniBytes + 1, bytes)) return error;
  if (bytes.size() > kMaxIniBytes) return kErrorInvalidData;
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view line = text::TrimBlanks(content.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Assignment, not insertion, makes a repeated key keep its last value. Only the first '='
    // splits, so "a = b = c" gives key "a" the value "b = c".
    out[std::string(text::TrimBlanks(line.substr(0, equals)))] =
        std::string(text::TrimBlanks(line.substr(equals + 1)));
  }
  return 0;
}

int WriteIniFile(const std::string& path, const IniValues& values) {
  std::string content;
  for (const auto& [key, value] : values) content += key + " = " + value + "\n";
  return platform::WriteFileSafely(path, std::as_bytes(std::span(content.data(), content.size())));
}

}  // namespace devicesync
