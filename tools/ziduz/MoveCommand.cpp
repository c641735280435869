// `ziduz move`: the view's Change Location, without a window, for scripts.
#include <cstdio>
#include <memory>

#include "import/ImportLocation.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/SongCommand.h"
#include "view/logic/SongCommands.h"

namespace ziduz {
namespace {

// Declared ahead so the registration below can name it.
int RunMove(const std::vector<std::string>& args);

const CommandRegistration kMove({
    "move",
    "move [--user NAME] --location console|1|2 SELECTOR...",
    "usage: ziduz move [--user NAME] --location console|1|2 SELECTOR...\n\n"
    "Moves songs of the library of a user of the desktop host (the host's first user when none\n"
    "is named) to the console or to the first or second card choice of the library's last sync,\n"
    "as the view's Change Location does: the songs wait there for the next sync. A SELECTOR is a\n"
    "library position, as `ziduz library` prints it, or --source PATH for every song of that\n"
    "source file. The library is saved once at the end.\n\n"
    "Prints one JSON object per song: position, sourcePath and outcome, which is \"moved\",\n"
    "\"already-there\", \"duplicate\" (the same source file is there already), \"on-handheld\"\n"
    "(a song on its way to the handheld stays) or \"save-error\", with a message when it did not\n"
    "move; and one per selector that names no song, with the outcome \"not-found\".\n\n"
    "Exit status: 0 when every song was moved or already there, 1 when some were not or the\n"
    "library could not be used (another program writing it, or a view holding it), 2 for wrong\n"
    "usage. The library held by another writer is waited for up to two seconds.\n",
    RunMove,
});

// Maps a move status to the printed outcome. Only "moved" and "already-there" count as succeeded,
// so any other outcome turns the exit status to 1.
SongOutcome MoveOutcome(MoveStatus status, const std::string& sourcePath) {
  switch (status) {
    case MoveStatus::kMoved:
      return {"moved", true, {}};
    case MoveStatus::kAlreadyThere:
      return {"already-there", true, {}};
    case MoveStatus::kDuplicate:
      return {"duplicate", false, sourcePath + LoadString(kIdsAlreadyInLocation)};
    case MoveStatus::kOnHandheld:
      return {"on-handheld", false, "the song is on its way to the handheld and stays where it is"};
    // kNoSuchSong falls through to the not-found outcome after the switch, as does any value the
    // switch does not list.
    case MoveStatus::kNoSuchSong:
      break;
  }
  return {"not-found", false, "no song of the library is at this position"};
}

int RunMove(const std::vector<std::string>& args) {
  SongCommandArguments arguments;
  // Passing true makes --location accepted and required, so locationIndex holds a value whenever
  // parsing succeeds.
  if (!ParseSongCommandArguments("move", args, true, arguments)) return kExitUsage;
  const int index = *arguments.locationIndex;
  return RunSongCommand("move", arguments, [index](CPlaylistDB& db) -> std::optional<SongChange> {
    LibraryInfo info;
    db.GetLibraryInfo(&info);
    const std::vector<std::string> choices = LocationChoices(info.cardSlots);
    // An index beyond the choices the library's last sync left is rejected before any song is
    // touched. Returning nothing makes RunSongCommand close the library and exit with 1.
    if (static_cast<std::size_t>(index) >= choices.size()) {
      std::fprintf(stderr,
                   "ziduz move: the library has no card choice %d (the last sync reported %zu "
                   "usable cards); nothing was changed\n",
                   index, choices.size() - 1);
      return std::nullopt;
    }
    const ImportLocation target = LocationForIndex(info.cardSlots, index);
    // The LocationChange is built once per run and kept in a shared_ptr. Every copy of the
    // returned callback therefore uses the same object for each selected song.
    auto change = std::make_shared<LocationChange>(db, target.Key(), target.label);
    // RunSongCommand calls this once per selected position, from the highest position down.
    return [change](CPlaylistDB& db, int position, const std::string& sourcePath) {
      return MoveOutcome(change->Move(db, position), sourcePath);
    };
  });
}

}  // namespace
}  // namespace ziduz
