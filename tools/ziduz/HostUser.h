#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's users as the `ziduz` commands see them.
namespace ziduz {

struct HostUserEntry {
  std::uint32_t id = 0;
  std::string name;
  std::string directory;
};

std::vector<HostUserEntry> ListHostUsers();

// The user named by "--user NAME", the only option `args` may hold, or the host's first user.
// Prints a message for `command` and gives nothing when an argument is unexpected, the option
// lacks its value, the name is unknown or the host has no user.
std::optional<std::string> UserFromArgs(const char* command, const std::vector<std::string>& args);

}  // namespace ziduz
