// `ziduz add`: the import of the Add Song command, without a window, for scripts.
#include <cstdio>
#include <filesystem>

#include "import/ImportLocation.h"
#include "import/ImportSession.h"
#include "platform/WinError.h"
#include "store/CPlaylistDB.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/HostUser.h"
#include "tools/ziduz/Json.h"
#include "tools/ziduz/UserLibrary.h"

namespace ziduz {
namespace {

// Declared ahead so that the registration below can name it.
int RunAdd(const std::vector<std::string>& args);

// Built during static initialization, so the subcommand is listed as soon as the program starts.
const CommandRegistration kAdd({
    "add",
    "add [--user NAME] [--location console|1|2] FILE...",
    "usage: ziduz add [--user NAME] [--location console|1|2] FILE...\n\n"
    "Adds MP3 files to the library of a user of the desktop host (the host's first user when\n"
    "none is named), as the Add Song command does: each file is copied into the Location's\n"
    "folder of the library and recorded at the top of the library, which is saved a few times a\n"
    "second and at the end. The Location is the console (the default) or the first or second\n"
    "card choice of the library's last sync. Files are taken in descending order of their paths,\n"
    "so they end up in ascending order from the top.\n\n"
    "Prints one JSON object per file: path and outcome, which is \"added\" (with libraryPath),\n"
    "\"duplicate\", \"skipped\" (with the reason), \"bad-mp3\", \"copy-error\" (recorded, but the\n"
    "copy could not be made) or \"save-error\" (not added). A path that is not UTF-8 also\n"
    "comes as pathBytes (libraryPathBytes, ...): its bytes, \\xHH for each one outside\n"
    "printable ASCII.\n\n"
    "Exit status: 0 when every file was added, 1 when some were not or the library could not be\n"
    "used (another program writing it, or a view holding it), 2 for wrong usage. The library\n"
    "held by another writer is waited for up to two seconds.\n",
    RunAdd,
});

// What ParseArguments gathers. The location starts as the console, so --location may be left out.
struct AddArguments {
  std::vector<std::string> userArgs;  // "--user NAME", for UserFromArgs
  int locationIndex = kConsoleIndex;
  std::vector<std::string> files;
};

// Options and files may be mixed until "--"; after that every argument is a file, even one that
// starts with a dash. A lone "-" is also taken as a file. A repeated --user or --location keeps
// its last value. Returns false, after a message, for an unknown option, a missing or wrong value,
// or no files at all.
bool ParseArguments(const std::vector<std::string>& args, AddArguments& out) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--user" || arg == "--location")) {
      // An option given as the last argument has no value to take.
      if (i + 1 == args.size()) {
        std::fprintf(stderr, "ziduz add: %s needs a value\n", arg.c_str());
        return false;
      }
      const std::string& value = args[++i];
      if (arg == "--user") {
        out.userArgs = {arg, value};
      } else if (value == "console") {
        out.locationIndex = kConsoleIndex;
      } else if (value == "1" || value == "2") {
        out.locationIndex = value == "1" ? kFirstCardIndex : kSecondCardIndex;
      } else {
        std::fprintf(stderr, "ziduz add: --location is console, 1 or 2, not '%s'\n", value.c_str());
        return false;
      }
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "ziduz add: unknown option '%s'\n", arg.c_str());
      return false;
    } else {
      out.files.push_back(arg);
    }
  }
  if (out.files.empty()) std::fprintf(stderr, "ziduz add: no files to add\n");
  return !out.files.empty();
}

// The record keeps the full path of the file added.
std::string FullPath(const std::string& path) {
  // The overload that reports through error_code keeps the path as typed when it fails, instead of
  // throwing. Otherwise "a/../b.mp3" typed from /home becomes /home/b.mp3.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

const char* OutcomeName(ImportStatus status) {
  switch (status) {
    case ImportStatus::kAdded:
      return "added";
    case ImportStatus::kDuplicate:
      return "duplicate";
    case ImportStatus::kSkipped:
      return "skipped";
    case ImportStatus::kBadMp3:
      return "bad-mp3";
    case ImportStatus::kCopyError:
      return "copy-error";
    case ImportStatus::kSaveError:
      return "save-error";
  }
  // Reached only for a value that is not one of the listed statuses.
  return "unknown";
}

const char* SkipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::kPathTooLong:
      return "the path is too long for the library";
    case SkipReason::kNotMp3:
      return "the name does not end in .mp3";
    case SkipReason::kCannotOpen:
      return "the file cannot be opened as a regular file";
    case SkipReason::kNoCardFolder:
      return "the card has no ID";
    case SkipReason::kNone:
      break;
  }
  // kNone, or any unlisted value, gives an empty reason.
  return "";
}

// Builds one JSON line: the path and outcome always, then the fields of that outcome. Paths go
// through AddPath, so a name that is not UTF-8 also gets its bytes.
std::string OutcomeLine(const ImportOutcome& outcome) {
  JsonObject line;
  line.AddPath("path", outcome.sourcePath).Add("outcome", OutcomeName(outcome.status));
  switch (outcome.status) {
    case ImportStatus::kAdded:
      line.AddPath("libraryPath", outcome.libraryPath);
      break;
    case ImportStatus::kDuplicate:
      line.Add("message", outcome.sourcePath + " already exists in this location.");
      break;
    case ImportStatus::kSkipped:
      line.Add("reason", SkipReasonText(outcome.reason));
      if (!outcome.copyPath.empty()) line.AddPath("copyPath", outcome.copyPath);
      break;
    case ImportStatus::kBadMp3:
      line.Add("message", "The format of MP3 is invalid.");
      break;
    case ImportStatus::kCopyError:
      // A copy error still names the library path the record points to. Its reason tells a name
      // clash that ran out of numbered names apart from a system error, which is described from
      // its code.
      line.AddPath("libraryPath", outcome.libraryPath)
          .AddPath("copyPath", outcome.copyPath)
          .Add("error", std::int64_t{outcome.error})
          .Add("reason", outcome.noFreeName
                             ? "every numbered name is taken"
                             : std::string("the copy could not be made: ") +
                                   win::DescribeError(outcome.error));
      break;
    case ImportStatus::kSaveError:
      line.Add("error", std::int64_t{outcome.error}).Add("reason", DescribeDbResult(outcome.error));
      break;
  }
  return line.Str();
}

// Steps run in order: parse, find the user, open the library for writing, check the folder and
// location, then import. Returns kExitUsage for bad arguments, the user lookup's own status when
// no user is found, 1 when the library cannot be used or any file was not added, and 0 otherwise.
int RunAdd(const std::vector<std::string>& args) {
  AddArguments parsed;
  if (!ParseArguments(args, parsed)) return kExitUsage;
  int usageStatus = kExitUsage;
  const std::optional<std::string> user = UserFromArgs("add", parsed.userArgs, usageStatus);
  if (!user) return usageStatus;

  CPlaylistDB db(*user);
  if (OpenLibraryForWriting("add", db, "nothing was added") != 0) return 1;
  // Stays 1 unless the import runs, so every failure before it exits with 1.
  int status = 1;
  LibraryInfo info;
  const int folder = db.GetLibraryInfo(&info);
  // The choices count the console as well as the cards, which is why the message below reports one
  // fewer usable card than there are choices.
  const std::vector<std::string> choices = LocationChoices(info.cardSlots);
  if (folder != kDbOk || info.libraryFolder.empty()) {
    std::fprintf(stderr, "ziduz add: the library folder is not available: %s (%d)\n",
                 DescribeDbResult(folder), folder);
  } else if (static_cast<std::size_t>(parsed.locationIndex) >= choices.size()) {
    std::fprintf(stderr,
                 "ziduz add: the library has no card choice %d (the last sync reported %zu "
                 "usable cards); nothing was added\n",
                 parsed.locationIndex, choices.size() - 1);
  } else {
    ImportSession session(db, info.libraryFolder,
                          LocationForIndex(info.cardSlots, parsed.locationIndex));
    // A line once the library holds what it says, group by group.
    session.onSaved = [](std::span<const ImportOutcome> group) {
      // puts adds the newline, and the flush lets a reader on a pipe see each group as soon as it
      // is saved.
      for (const ImportOutcome& outcome : group) std::puts(OutcomeLine(outcome).c_str());
      std::fflush(stdout);
    };
    std::vector<std::string> files;
    // The paths are made absolute here, before the session sees them.
    for (const std::string& file : parsed.files) files.push_back(FullPath(file));
    const std::vector<ImportOutcome> outcomes = session.Run(std::move(files));
    status = 0;
    // Any outcome other than added, duplicates and skips included, makes the exit status 1.
    for (const ImportOutcome& outcome : outcomes)
      if (outcome.status != ImportStatus::kAdded) status = 1;
  }
  // Reached on every path after a successful open, whether or not anything was imported.
  db.Close();
  return status;
}

}  // namespace
}  // namespace ziduz
