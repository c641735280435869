#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "store/CPlaylistDB.h"

namespace ziduz {

// Commands are often run one after another, or beside the view's short saves: a library held by
// another program is waited for this long before the sharing violation is reported.
inline constexpr std::chrono::seconds kLockPatience{2};

// For commands that take "[--user NAME]" and nothing else: opens, loads and closes that user's
// library (the host's first user by default) as the view does at start, waiting briefly for a
// library that another program holds. Returns 0 with `db` loaded, or the exit status after
// telling why on stderr.
int LoadUserLibrary(const char* command, const std::vector<std::string>& args,
                    std::unique_ptr<CPlaylistDB>& db);

// For commands that change a library: opens `db` with the writer lock, waiting as above, refuses
// a library that a view holds (its next save would overwrite what the command writes), and loads
// it. The test of the view's mark runs under the writer lock, which is kept: a view that starts
// meanwhile cannot load the library, so it never writes over the command's work. Returns 0 with
// `db` open and loaded (the caller saves and closes it), or 1 after telling why on stderr, ending
// with `nothingDone` ("nothing was added").
int OpenLibraryForWriting(const char* command, CPlaylistDB& db, const char* nothingDone);

}  // namespace ziduz
