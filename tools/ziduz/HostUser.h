#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's users as the `ziduz` commands see them.
namespace ziduz {

// The user named by "--user NAME", the only option `args` may hold, or the host's first user.
// Prints a message for `command` and gives nothing when an argument is unexpected, the option
// lacks its value, the name is unknown, the host has no user or its users.ini cannot be used;
// `status` is then the exit status to return.
std::optional<std::string> UserFromArgs(const char* command, const std::vector<std::string>& args,
                                        int& status);

}  // namespace ziduz
