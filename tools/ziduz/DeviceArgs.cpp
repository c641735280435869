/*
 * Takes the --device option out of a command's arguments, and falls back to the default device
 * folder when the option is absent.
 */
#include "tools/ziduz/DeviceArgs.h"

#include <cstdio>

#include "sync/DeviceFolder.h"

namespace ziduz {

std::optional<std::string> TakeDeviceOption(const char* command, std::vector<std::string>& args) {
  std::optional<std::string> root;
  // i only moves past arguments that are not --device, because erasing the pair shifts the next
  // argument into place. With several --device options, the last one wins.
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] != "--device") {
      ++i;
      continue;
    }
    if (i + 1 == args.size() || args[i + 1].empty()) {
      std::fprintf(stderr, "ziduz %s: --device needs a folder\n", command);
      return std::nullopt;
    }
    root = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  }
  if (!root) root = devicesync::DeviceFolder::DefaultRoot();
  if (root->empty()) {
    std::fprintf(stderr, "ziduz %s: no device folder: name one with --device DIR\n", command);
    return std::nullopt;
  }
  return root;
}

}  // namespace ziduz
