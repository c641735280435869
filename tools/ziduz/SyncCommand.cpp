// `ziduz sync`: the sync stand-in; copies a user's pending songs to the device folder.
#include <cstdio>

#include "sync/SyncRun.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/DeviceArgs.h"
#include "tools/ziduz/HostUser.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

// The sync ran but something failed; the summary says what.
constexpr int kExitFailed = 1;
// The sync changed nothing: the library is in use, or could not be read.
constexpr int kExitRefused = 3;

// Declared ahead so that the registration below can name it before its body appears.
int RunSyncCommand(const std::vector<std::string>& args);

// Registers the command under "sync" with its one-line synopsis, its full help text and its
// runner. The exit statuses in the help match kExitFailed, kExitRefused and the 0 that
// RunSyncCommand returns.
const CommandRegistration kSync({
    "sync",
    "sync [--user NAME] [--device DIR]",
    "usage: ziduz sync [--user NAME] [--device DIR]\n\n"
    "Syncs the library of a user of the desktop host (the host's first user when none is named)\n"
    "with the device folder (default $ZIDUZ_DESKTOP_HOME/device; see 'ziduz device'), as the\n"
    "console's sync does: the library's card slots become the cards in the slots; deleted songs\n"
    "leave their storage and the library; pending songs are copied; each storage whose songs or\n"
    "order changed gets its playlist.m3u; songs found on the device without a record are added\n"
    "at the bottom. Songs of one storage get distinct device names (base name + n when taken),\n"
    "in a form the storage accepts. Prints a JSON summary; a device name that is not UTF-8 also\n"
    "comes as deviceFileNameBytes (\\xHH for each byte outside printable ASCII). Exit status: 0\n"
    "when nothing failed, 1 when a song or a file failed, 3 when nothing was synced because the\n"
    "library is in use by another program or held by a view, or cannot be read, or the device\n"
    "folder is in use by another sync (each waited for up to two seconds) or cannot be used.\n",
    RunSyncCommand,
});

// Builds the JSON array of song objects by hand. The comma goes before every object but the first,
// known by the text being longer than the opening bracket. An empty storage becomes null rather
// than an empty string. The reason is written only when `withReason` is set, which SummaryJson
// does for the failed list alone. Two songs give "[{...},{...}]"; none give "[]".
std::string SongsJson(const std::vector<devicesync::SongOutcome>& songs, bool withReason) {
  std::string json = "[";
  for (const devicesync::SongOutcome& song : songs) {
    JsonObject object;
    if (song.storage.empty())
      object.AddNull("storage");
    else
      object.Add("storage", song.storage);
    object.Add("cardId", song.cardId)
        .AddPath("deviceFileName", song.deviceFileName)
        .Add("title", song.title)
        .Add("syncState", std::int64_t{song.syncState});
    if (withReason) object.Add("reason", song.reason);
    json += (json.size() > 1 ? "," : "") + object.Str();
  }
  return json + "]";
}

// The same array pattern for plain strings, each escaped through JsonString.
std::string TextsJson(const std::vector<std::string>& texts) {
  std::string json = "[";
  for (const std::string& text : texts) json += (json.size() > 1 ? "," : "") + JsonString(text);
  return json + "]";
}

// One object with a fixed key for each summary list. The storages array is built in place with the
// same comma rule, its free bytes cast to a signed 64-bit value for the JSON writer.
std::string SummaryJson(const devicesync::SyncSummary& summary) {
  std::string storages = "[";
  for (const devicesync::StorageSpace& space : summary.storages) {
    storages += (storages.size() > 1 ? "," : "") +
                JsonObject()
                    .Add("storage", space.storage)
                    .Add("cardId", space.cardId)
                    .Add("label", space.label)
                    .Add("readOnly", space.readOnly)
                    .Add("bytesFree", static_cast<std::int64_t>(space.bytesFree))
                    .Str();
  }
  storages += "]";
  return JsonObject()
      .AddRaw("copied", SongsJson(summary.copied, false))
      .AddRaw("removed", SongsJson(summary.removed, false))
      .AddRaw("dropped", SongsJson(summary.dropped, false))
      .AddRaw("waiting", SongsJson(summary.waiting, false))
      .AddRaw("failed", SongsJson(summary.failed, true))
      .AddRaw("found", SongsJson(summary.found, false))
      .AddRaw("playlists", TextsJson(summary.playlists))
      .AddRaw("errors", TextsJson(summary.errors))
      .AddRaw("notes", TextsJson(summary.notes))
      .AddRaw("storages", storages)
      .Str();
}

int RunSyncCommand(const std::vector<std::string>& arguments) {
  // A copy, because the option readers below work on a list they can change, while the parameter
  // is const.
  std::vector<std::string> args = arguments;
  const std::optional<std::string> device = TakeDeviceOption("sync", args);
  if (!device) return kExitUsage;
  // Passed to UserFromArgs, and returned as it stands when no user comes back; if the reader
  // leaves it alone, the result is kExitUsage.
  int usageStatus = kExitUsage;
  const std::optional<std::string> user = UserFromArgs("sync", args, usageStatus);
  if (!user) return usageStatus;

  devicesync::SyncRequest request;
  request.userName = *user;
  request.deviceRoot = *device;
  const devicesync::SyncReport report = devicesync::RunSync(request);
  // Only a finished sync and a sync whose save failed carry a summary worth printing. Any other
  // status changed nothing, so only its message goes to stderr and the exit status is 3.
  if (report.status != devicesync::SyncStatus::kSynced &&
      report.status != devicesync::SyncStatus::kSaveFailed) {
    std::fprintf(stderr, "ziduz sync: %s\n", report.message.c_str());
    return kExitRefused;
  }
  // The JSON goes to stdout before any verdict, so even a failed save still reports what was done
  // on the device.
  std::puts(SummaryJson(report.summary).c_str());
  const devicesync::SyncSummary& summary = report.summary;
  // For people: what happened, on stderr so that the JSON stays clean.
  std::fprintf(stderr, "ziduz sync: %zu copied, %zu removed, %zu waiting, %zu failed, %zu found\n",
               summary.copied.size(), summary.removed.size(), summary.waiting.size(),
               summary.failed.size(), summary.found.size());
  for (const devicesync::SongOutcome& song : summary.failed)
    std::fprintf(stderr, "ziduz sync: %s: %s\n", song.deviceFileName.c_str(), song.reason.c_str());
  for (const std::string& error : summary.errors)
    std::fprintf(stderr, "ziduz sync: %s\n", error.c_str());
  // A failed save outranks the summary: the run exits with 1 after the save's message, even when
  // no song failed.
  if (report.status == devicesync::SyncStatus::kSaveFailed) {
    std::fprintf(stderr, "ziduz sync: %s\n", report.message.c_str());
    return kExitFailed;
  }
  return summary.Failed() ? kExitFailed : 0;
}

}  // namespace
}  // namespace ziduz
