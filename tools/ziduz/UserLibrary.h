#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/CPlaylistDB.h"

namespace ziduz {

// For commands that take "[--user NAME]" and nothing else: opens, loads and closes that user's
// library (the host's first user by default) as the view does at start, waiting briefly for a
// library that another program holds. Returns 0 with `db` loaded, or the exit status after
// telling why on stderr.
int LoadUserLibrary(const char* command, const std::vector<std::string>& args,
                    std::unique_ptr<CPlaylistDB>& db);

}  // namespace ziduz
