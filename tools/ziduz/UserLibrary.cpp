#include "tools/ziduz/UserLibrary.h"

#include <cstdio>

#include "tools/ziduz/Command.h"
#include "tools/ziduz/HostUser.h"

namespace ziduz {

namespace {

int Fail(const char* command, const char* step, int result, const CPlaylistDB& db) {
  // The store's detail names the real cause and place when it has one.
  if (db.LastErrorDetail().Failed()) {
    std::fprintf(stderr, "ziduz %s: %s the library failed: %s\n", command, step,
                 db.LastErrorDetail().Message().c_str());
    return 1;
  }
  std::fprintf(stderr, "ziduz %s: %s %s failed: %s (%d)\n", command, step,
               db.Path().empty() ? "the library" : db.Path().c_str(), DescribeDbResult(result),
               result);
  return 1;
}

}  // namespace

int LoadUserLibrary(const char* command, const std::vector<std::string>& args,
                    std::unique_ptr<CPlaylistDB>& db) {
  int status = 0;
  const std::optional<std::string> user = UserFromArgs(command, args, status);
  if (!user) return status;

  db = std::make_unique<CPlaylistDB>(*user);
  if (const int result = db->OpenWhenFree(kLockPatience))
    return Fail(command, "opening", result, *db);
  const int loaded = db->Load();
  db->Close();
  if (loaded != kDbOk) return Fail(command, "loading", loaded, *db);
  return 0;
}

}  // namespace ziduz
