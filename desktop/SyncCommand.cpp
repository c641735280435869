/*
 * Runs one sync of the named user's library against the default device folder and turns the report
 * into one status-bar sentence. A run that is not synced gives false with its message; a synced
 * run gives true with the counts.
 */
#include "desktop/SyncCommand.h"

#include "desktop/logic/SyncWording.h"
#include "sync/DeviceFolder.h"
#include "sync/SyncRun.h"

namespace desktopsync {

SyncOutcome SyncWithDefaultDevice(const std::string& userName) {
  devicesync::SyncRequest request;
  request.userName = userName;
  request.deviceRoot = devicesync::DeviceFolder::DefaultRoot();
  const devicesync::SyncReport report = devicesync::RunSync(request);
  // Any status other than kSynced counts as not synchronized, whatever the summary holds.
  if (report.status != devicesync::SyncStatus::kSynced)
    return {false, "Synchronize: " + desktoplogic::InMenuWords(report.message)};
  const devicesync::SyncSummary& summary = report.summary;
  std::string text = "Synchronized: " + std::to_string(summary.copied.size()) + " copied, " +
                     std::to_string(summary.removed.size()) + " removed, " +
                     std::to_string(summary.waiting.size()) + " waiting for a card";
  if (summary.Failed()) {
    // The failed count adds per-song failures and general errors, so 2 failed songs and 1 error
    // read "3 failed (" followed by the first song's file name and reason.
    text += ", " + std::to_string(summary.failed.size() + summary.errors.size()) + " failed (";
    // The first failure says what to look at; the rest are usually alike.
    // A song's file name is a name, not words.
    text += summary.failed.empty() ? desktoplogic::InMenuWords(summary.errors.front())
                                   : summary.failed.front().deviceFileName + ": " +
                                         desktoplogic::InMenuWords(summary.failed.front().reason);
    text += ")";
  }
  return {true, text + "."};
}

}  // namespace desktopsync
