// Feeds arbitrary dropped text/uri-lists to the local-path extraction. Every path taken is an
// absolute path without a zero byte, and the quick check agrees with the full one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "grid/UriList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const auto paths = LocalPathsFromUriList(list);
  if (HasLocalPath(list) == paths.empty()) std::abort();
  for (const std::string& path : paths) {
    if (path.size() < 2 || path.front() != '/') std::abort();
    if (path.find('\0') != std::string::npos) std::abort();
  }
  // No path is longer than the list it came from: decoding only shortens.
  std::size_t total = 0;
  for (const std::string& path : paths) total += path.size();
  if (total > size) std::abort();
  return 0;
}
