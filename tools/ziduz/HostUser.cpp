/*
 * Resolves which host user a `ziduz` command works on. It reads "--user NAME" from the arguments
 * and checks that name against the host's users, or falls back to the first user listed. Every
 * failure prints a message naming the command and reports its exit status through `status`.
 */
#include "tools/ziduz/HostUser.h"

#include <cstdio>

#include "platform/HostUsers.h"
#include "tools/ziduz/Command.h"

namespace ziduz {

namespace {

// Sets status 1, which sets an unusable users file apart from usage errors, and returns nothing so
// callers can return its result directly.
std::optional<std::string> UsersFileFailure(const char* command, const win::ErrorDetail& detail,
                                            int& status) {
  std::fprintf(stderr, "ziduz %s: %s\n", command, detail.Message().c_str());
  status = 1;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> UserFromArgs(const char* command, const std::vector<std::string>& args,
                                        int& status) {
  // Every argument error keeps kExitUsage. Status is also left at kExitUsage on success, so
  // callers must not read it when a name is returned.
  status = kExitUsage;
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
    // A repeated --user keeps the last name given.
    wanted = args[++i];
  }
  if (!wanted) {
    std::vector<hostusers::HostUser> users;
    win::ErrorDetail detail;
    if (hostusers::ListUsers(users, detail) != 0) return UsersFileFailure(command, detail, status);
    if (users.empty()) {
      std::fprintf(stderr, "ziduz %s: the host has no users\n", command);
      return std::nullopt;
    }
    return users.front().name;
  }
  std::uint32_t id = 0;
  win::ErrorDetail detail;
  const int found = hostusers::FindUserId(*wanted, id, detail);
  if (found == 0) return wanted;
  // Only kUsersFileUnusable gives status 1. Any other nonzero result counts as an unknown name and
  // keeps the usage status.
  if (found == hostusers::kUsersFileUnusable) return UsersFileFailure(command, detail, status);
  std::fprintf(stderr, "ziduz %s: the host has no user named '%s'\n", command, wanted->c_str());
  return std::nullopt;
}

}  // namespace ziduz
