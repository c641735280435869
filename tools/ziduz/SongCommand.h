#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPlaylistDB;

// The songs that `ziduz remove` and `ziduz move` work on, named on the command line by library
// position (as `ziduz library` prints it) or by "--source PATH".
namespace ziduz {

struct SongSelector {
  std::string text;             // as given, for messages
  std::optional<int> position;  // a position, or
  std::string sourcePath;       // every live song of this source file
};

struct SongCommandArguments {
  std::vector<std::string> userArgs;  // "--user NAME", for UserFromArgs
  std::optional<int> locationIndex;   // "--location console|1|2"
  std::vector<SongSelector> selectors;
};

// Parses "[--user NAME] [--location console|1|2] SELECTOR..."; --location only when
// `takesLocation`. False after telling why on stderr.
bool ParseSongCommandArguments(const char* command, const std::vector<std::string>& args,
                               bool takesLocation, SongCommandArguments& out);

struct SelectedSongs {
  std::vector<int> positions;               // each named song once, top to bottom
  std::vector<std::string> unmatched;       // selectors that name no song
};

SelectedSongs SelectSongs(const CPlaylistDB& db, const std::vector<SongSelector>& selectors);

// What a command did to one song, for its JSON line.
struct SongOutcome {
  const char* outcome = "";
  bool succeeded = false;
  std::string message;  // why, when it did not
};
// Changes the song at `position`; `sourcePath` is its source as it was before.
using SongChange =
    std::function<SongOutcome(CPlaylistDB& db, int position, const std::string& sourcePath)>;

// Runs a song command on the library of the named user: opens it for writing as `ziduz add`
// does, makes `prepare` the change (or nothing after telling why on stderr), applies it to the
// named songs from the bottom up as the view does, saves once, and prints one JSON line per song
// and per selector that names none. The exit status: 0 when every song succeeded, 1 otherwise.
int RunSongCommand(const char* command, const SongCommandArguments& arguments,
                   const std::function<std::optional<SongChange>(CPlaylistDB&)>& prepare);

}  // namespace ziduz
