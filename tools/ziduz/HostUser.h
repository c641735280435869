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

// The user named by "--user NAME" in `args`, or the host's first user. Prints a message and gives
// nothing when the name is unknown, the option lacks its value or the host has no user.
std::optional<std::string> UserFromArgs(const std::vector<std::string>& args);

}  // namespace ziduz
