/*
 * Extracts local file paths from a text/uri-list. ForEachLocalPath cuts the list into trimmed
 * lines, skips blank and "#" lines and hands each line to LocalPath. LocalPath keeps file URIs of
 * the local machine and percent-decodes their paths. The two public functions differ only in their
 * callback: one collects every path, the other stops at the first.
 */
#include "grid/UriList.h"

#include "platform/Text.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False for a malformed escape or a zero byte, escaped or not: a path holding one would open as a
// shorter one.
bool PercentDecode(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') return false;
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Two hex digits must follow: "%4" at the end has i + 2 equal to the size and is refused.
    if (i + 2 >= text.size()) return false;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
    // "%41" gives 4 * 16 + 1 = 65.
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return true;
}

bool LocalPath(std::string_view uri, std::string& path) {
  if (!text::StartsWithNoCase(uri, "file:")) return false;
  uri.remove_prefix(5);
  if (uri.starts_with("//")) {
    uri.remove_prefix(2);
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && !text::EqualsNoCase(host, "localhost")) return false;
    uri.remove_prefix(slash);
  }
  if (!uri.starts_with('/')) return false;
  // A query or fragment is not part of a file's path.
  uri = uri.substr(0, uri.find_first_of("?#"));
  // A path of "/" alone is refused.
  return PercentDecode(uri, path) && path.size() > 1;
}

// Calls `take` with each local path in order until it answers false.
template <typename Take>
void ForEachLocalPath(std::string_view list, Take take) {
  std::string path;
  while (!list.empty()) {
    const std::size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    // Without a newline the rest is consumed whole, so the loop ends after the last line.
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    // A line that names no local file is skipped; only the callback ends the scan early.
    if (LocalPath(line, path) && !take(path)) return;
  }
}

}  // namespace

std::vector<std::string> LocalPathsFromUriList(std::string_view list) {
  std::vector<std::string> paths;
  ForEachLocalPath(list, [&paths](const std::string& path) {
    paths.push_back(path);
    return true;
  });
  return paths;
}

bool HasLocalPath(std::string_view list) {
  bool found = false;
  ForEachLocalPath(list, [&found](const std::string&) {
    found = true;
    return false;
  });
  return found;
}
