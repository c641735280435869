#include "tools/ziduz/UserLibrary.h"

#include <cstdio>

#include "tools/ziduz/Command.h"
#include "tools/ziduz/HostUser.h"

namespace ziduz {

namespace {

// Commands are often run one after another, or beside the view's short saves: a library held by
// another program is waited for this long before the sharing violation is reported.
constexpr std::chrono::seconds kLockPatience{2};

int Fail(const char* command, const char* step, int result, const CPlaylistDB& db) {
  std::fprintf(stderr, "ziduz %s: %s %s failed: %s (%d)\n", command, step,
               db.Path().empty() ? "the library" : db.Path().c_str(), DescribeDbResult(result),
               result);
  return 1;
}

}  // namespace

int LoadUserLibrary(const char* command, const std::vector<std::string>& args,
                    std::unique_ptr<CPlaylistDB>& db) {
  const std::optional<std::string> user = UserFromArgs(command, args);
  if (!user) return kExitUsage;

  db = std::make_unique<CPlaylistDB>(*user);
  if (const int result = db->OpenWhenFree(kLockPatience))
    return Fail(command, "opening", result, *db);
  const int loaded = db->Load();
  db->Close();
  if (loaded != kDbOk) return Fail(command, "loading", loaded, *db);
  return 0;
}

}  // namespace ziduz
