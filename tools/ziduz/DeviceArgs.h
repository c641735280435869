#pragma once

#include <optional>
#include <string>
#include <vector>

// The "--device DIR" option of the commands that work on the device folder.
namespace ziduz {

// Takes "--device DIR" out of `args` and gives the folder (the default one when the option is
// absent); nothing, after a message for `command`, when the option lacks its value or there is no
// default folder.
std::optional<std::string> TakeDeviceOption(const char* command, std::vector<std::string>& args);

}  // namespace ziduz
