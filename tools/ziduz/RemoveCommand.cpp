// `ziduz remove`: the view's Remove, without a window, for scripts.
#include "tools/ziduz/Command.h"
#include "tools/ziduz/SongCommand.h"
#include "view/logic/SongCommands.h"

namespace ziduz {
namespace {

// Declared ahead so the registration below can name it.
int RunRemove(const std::vector<std::string>& args);

const CommandRegistration kRemove({
    "remove",
    "remove [--user NAME] SELECTOR...",
    "usage: ziduz remove [--user NAME] SELECTOR...\n\n"
    "Removes songs from the library of a user of the desktop host (the host's first user when\n"
    "none is named), as the view's Remove does: a song on the handheld is marked deleted and\n"
    "kept until the next sync removes it there; any other song goes, with its copy in the\n"
    "library folder. A SELECTOR is a library position, as `ziduz library` prints it, or\n"
    "--source PATH for every song of that source file. The library is saved once at the end.\n\n"
    "Prints one JSON object per song: position, sourcePath and outcome, which is \"removed\",\n"
    "\"marked-deleted\" or \"save-error\" (with a message); and one per selector that names no\n"
    "song, with the outcome \"not-found\".\n\n"
    "Exit status: 0 when every song was removed, 1 when some were not or the library could not\n"
    "be used (another program writing it, or a view holding it), 2 for wrong usage. The library\n"
    "held by another writer is waited for up to two seconds.\n",
    RunRemove,
});

int RunRemove(const std::vector<std::string>& args) {
  SongCommandArguments arguments;
  // Passing false means --location is not an option here. It is then tried as a position and
  // rejected as neither a position nor --source.
  if (!ParseSongCommandArguments("remove", args, false, arguments)) return kExitUsage;
  // Remove needs no preparation, so prepare always gives a change and never stops the run. The
  // source path argument goes unused.
  return RunSongCommand("remove", arguments, [](CPlaylistDB&) -> std::optional<SongChange> {
    return [](CPlaylistDB& db, int position, const std::string&) -> SongOutcome {
      switch (RemoveSong(db, position)) {
        // Both kinds of removal succeed, so a song only marked deleted still counts toward exit
        // status 0.
        case RemoveStatus::kRemoved:
          return {"removed", true, {}};
        case RemoveStatus::kMarkedDeleted:
          return {"marked-deleted", true, {}};
        // Falls through to the not-found outcome after the switch, as does any value the switch
        // does not list.
        case RemoveStatus::kNoSuchSong:
          break;
      }
      return {"not-found", false, "no song of the library is at this position"};
    };
  });
}

}  // namespace
}  // namespace ziduz
