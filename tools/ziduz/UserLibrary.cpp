#include "tools/ziduz/UserLibrary.h"

#include <cstdio>

#include "tools/ziduz/Command.h"
#include "tools/ziduz/HostUser.h"

namespace ziduz {

namespace {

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
  if (const int result = db->Open()) return Fail(command, "opening", result, *db);
  const int loaded = db->Load();
  db->Close();
  if (loaded != kDbOk) return Fail(command, "loading", loaded, *db);
  return 0;
}

}  // namespace ziduz
