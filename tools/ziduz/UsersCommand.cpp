// `ziduz users`: the host's users.
#include <cstdio>

#include "platform/HostUsers.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

// Declared ahead so that the registration can name it.
int RunUsers(const std::vector<std::string>& args);

const CommandRegistration kUsers({
    "users",
    "users",
    "usage: ziduz users\n\n"
    "Prints the desktop host's users, one JSON object per line: id, name and directory\n"
    "(the user's folder under the host's data directory). Exits with 1, saying which line and\n"
    "why, when the host's users.ini cannot be used.\n",
    RunUsers,
});

// Takes no arguments: the first extra one is named and gives the usage status. A listing failure
// prints the detail's message and exits with 1. Otherwise each user becomes one JSON line, its id
// widened to the 64-bit type the writer takes.
int RunUsers(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "ziduz users: unexpected argument '%s'\n", args[0].c_str());
    return kExitUsage;
  }
  std::vector<hostusers::HostUser> users;
  win::ErrorDetail detail;
  if (hostusers::ListUsers(users, detail) != 0) {
    std::fprintf(stderr, "ziduz users: %s\n", detail.Message().c_str());
    return 1;
  }
  for (const hostusers::HostUser& user : users) {
    JsonObject line;
    line.Add("id", static_cast<std::int64_t>(user.id))
        .Add("name", user.name)
        .Add("directory", user.directory);
    std::puts(line.Str().c_str());
  }
  return 0;
}

}  // namespace
}  // namespace ziduz
