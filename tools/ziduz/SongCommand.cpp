/*
 * Shared machinery of the song commands. ParseSongCommandArguments turns the arguments into a user
 * option, selectors and optionally a location index. RunSongCommand resolves the user and opens
 * the library for writing, then clears leftover copies and asks the command's prepare callback for
 * a per-song change. It applies that change to the positions SelectSongs found, saves once and
 * closes. Only then does it print one JSON line per song and per unmatched selector, so a failed
 * save can still be reported on every song's line.
 */
#include "tools/ziduz/SongCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "store/CopyJournal.h"
#include "import/ImportLocation.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "tools/ziduz/HostUser.h"
#include "tools/ziduz/Json.h"
#include "tools/ziduz/UserLibrary.h"

namespace ziduz {
namespace {

// Accepts only a whole decimal number of 0 or more. "12" gives 12, while "12a", "-1", "+3", an
// empty text or a number beyond int range give nothing.
std::optional<int> ParsePosition(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

bool ParseSongCommandArguments(const char* command, const std::vector<std::string>& args,
                               bool takesLocation, SongCommandArguments& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options that take a value are checked for one first, so args[++i] never reads past the end.
    const bool valued =
        arg == "--user" || arg == "--source" || (takesLocation && arg == "--location");
    if (valued && i + 1 == args.size()) {
      std::fprintf(stderr, "ziduz %s: %s needs a value\n", command, arg.c_str());
      return false;
    }
    if (arg == "--user") {
      // Stored as an argument list so UserFromArgs can parse it as it stands. A later --user
      // replaces an earlier one.
      out.userArgs = {arg, args[++i]};
    } else if (arg == "--source") {
      const std::string& path = args[++i];
      // A source selector keeps its display text and no position. SelectSongs finds its songs by
      // source path.
      out.selectors.push_back({"--source " + path, std::nullopt, path});
    } else if (takesLocation && arg == "--location") {
      const std::string& value = args[++i];
      if (value == "console") {
        // A later --location replaces an earlier one.
        out.locationIndex = kConsoleIndex;
      } else if (value == "1" || value == "2") {
        out.locationIndex = value == "1" ? kFirstCardIndex : kSecondCardIndex;
      } else {
        std::fprintf(stderr, "ziduz %s: --location is console, 1 or 2, not '%s'\n", command,
                     value.c_str());
        return false;
      }
    } else if (const std::optional<int> position = ParsePosition(arg)) {
      out.selectors.push_back({arg, position, {}});
    } else {
      std::fprintf(stderr,
                   "ziduz %s: '%s' is neither a library position nor --source PATH\n", command,
                   arg.c_str());
      return false;
    }
  }
  if (takesLocation && !out.locationIndex) {
    std::fprintf(stderr, "ziduz %s: --location is needed\n", command);
    return false;
  }
  if (out.selectors.empty()) {
    std::fprintf(stderr, "ziduz %s: no songs named\n", command);
    return false;
  }
  return true;
}

SelectedSongs SelectSongs(const CPlaylistDB& db, const std::vector<SongSelector>& selectors) {
  SelectedSongs selected;
  const int count = db.GetCount();
  for (const SongSelector& selector : selectors) {
    bool matched = false;
    if (selector.position) {
      // A position is checked only against db.GetCount(). With a count of 5, position 4 matches
      // and 5 is unmatched.
      matched = *selector.position < count;
      if (matched) selected.positions.push_back(*selector.position);
    } else {
      // Walks every record but counts positions among live ones only, the numbering `ziduz
      // library` prints. Every live record with that source path matches.
      int position = 0;
      for (const SongRecord& record : db.Records()) {
        if (!IsLive(record)) continue;
        if (text::AreaText(record.sourcePath) == selector.sourcePath) {
          selected.positions.push_back(position);
          matched = true;
        }
        ++position;
      }
    }
    if (!matched) selected.unmatched.push_back(selector.text);
  }
  // Sorting and dropping duplicates means a song named twice, such as by "3" and by its source, is
  // changed only once. It also gives the ascending order that the bottom-up loop relies on.
  std::sort(selected.positions.begin(), selected.positions.end());
  selected.positions.erase(std::unique(selected.positions.begin(), selected.positions.end()),
                           selected.positions.end());
  return selected;
}

int RunSongCommand(const char* command, const SongCommandArguments& arguments,
                   const std::function<std::optional<SongChange>(CPlaylistDB&)>& prepare) {
  int status = 0;
  const std::optional<std::string> user = UserFromArgs(command, arguments.userArgs, status);
  if (!user) return status;
  // UserFromArgs leaves status at kExitUsage on success, so it is reset before the outcomes decide
  // it.
  status = 0;
  CPlaylistDB db(*user);
  // OpenLibraryForWriting prints its own message with the given note; here a failure only yields
  // exit status 1.
  if (OpenLibraryForWriting(command, db, "nothing was changed") != 0) return 1;
  // What an add that was killed left in the song folders goes first, as at every batch.
  LibraryInfo info;
  // Leftover copies are cleared only when the library info reads and names a folder.
  if (db.GetLibraryInfo(&info) == kDbOk && !info.libraryFolder.empty())
    CopyJournal(info.libraryFolder).RemoveUnrecorded(db);
  const std::optional<SongChange> change = prepare(db);
  // A prepare that gives nothing has already printed its reason. The library is closed without
  // saving.
  if (!change) {
    db.Close();
    return 1;
  }

  const SelectedSongs selected = SelectSongs(db, arguments.selectors);
  struct Line {
    int position;
    std::string sourcePath;
    SongOutcome outcome;
  };
  std::vector<Line> lines(selected.positions.size());
  // From the bottom up: a song removed never moves the position of one still to come.
  for (std::size_t i = selected.positions.size(); i-- > 0;) {
    const int position = selected.positions[i];
    SongRecord record{};
    // The record is read before the change, so a removed song's source path can still be printed.
    db.GetRecord(position, &record);
    std::string sourcePath(text::AreaText(record.sourcePath));
    SongOutcome outcome = (*change)(db, position, sourcePath);
    lines[i] = {position, std::move(sourcePath), std::move(outcome)};
  }
  // One save for the whole command; the songs' lines tell what it holds.
  const int saved = db.Save();
  db.Close();

  for (Line& line : lines) {
    JsonObject json;
    json.Add("position", std::int64_t{line.position}).AddPath("sourcePath", line.sourcePath);
    // When the save failed, every outcome that claimed success becomes save-error with the save's
    // description. Outcomes that already failed keep their own reason.
    if (saved != kDbOk && line.outcome.succeeded) {
      line.outcome = {"save-error", false, DescribeDbResult(saved)};
    }
    json.Add("outcome", line.outcome.outcome);
    if (!line.outcome.message.empty()) json.Add("message", line.outcome.message);
    std::puts(json.Str().c_str());
    if (!line.outcome.succeeded) status = 1;
  }
  // Unmatched selectors are printed after all songs, and each one makes the exit status 1.
  for (const std::string& selector : selected.unmatched) {
    std::puts(JsonObject()
                  .AddPath("selector", selector)
                  .Add("outcome", "not-found")
                  .Add("message", "no song of the library is named so")
                  .Str()
                  .c_str());
    status = 1;
  }
  if (saved != kDbOk)
    std::fprintf(stderr, "ziduz %s: saving the library %s failed: %s (%d)\n", command,
                 db.Path().c_str(), DescribeDbResult(saved), saved);
  // 1 when any song failed or any selector matched nothing, otherwise 0.
  return status;
}

}  // namespace ziduz
