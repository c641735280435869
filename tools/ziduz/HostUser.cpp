#include "tools/ziduz/HostUser.h"

#include <cstdio>

#include "platform/HostUsers.h"
#include "platform/Text.h"

namespace ziduz {

std::vector<HostUserEntry> ListHostUsers() {
  std::vector<HostUserEntry> users;
  const int count = host::GetUserCount();
  for (int i = 0; i < count; ++i) {
    HostUserEntry user;
    if (host::GetUserIdAt(i, &user.id) != 0) continue;
    char name[256] = {};
    int size = sizeof name;
    host::GetUserName(user.id, name, &size);
    char directory[64] = {};
    size = sizeof directory;
    host::GetUserDirectory(user.id, directory, &size);
    user.name = text::AreaText(name);
    user.directory = text::AreaText(directory);
    users.push_back(std::move(user));
  }
  return users;
}

std::optional<std::string> UserFromArgs(const char* command, const std::vector<std::string>& args) {
  std::optional<std::string> wanted;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--user") {
      std::fprintf(stderr, "ziduz %s: unexpected argument '%s'\n", command, args[i].c_str());
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      std::fprintf(stderr, "ziduz %s: --user needs a user name\n", command);
      return std::nullopt;
    }
    wanted = args[++i];
  }
  const std::vector<HostUserEntry> users = ListHostUsers();
  if (!wanted) {
    if (users.empty()) {
      std::fprintf(stderr, "ziduz %s: the host has no users\n", command);
      return std::nullopt;
    }
    return users.front().name;
  }
  for (const HostUserEntry& user : users)
    if (user.name == *wanted) return wanted;
  std::fprintf(stderr, "ziduz %s: the host has no user named '%s'\n", command, wanted->c_str());
  return std::nullopt;
}

}  // namespace ziduz
