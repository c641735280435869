#include "sync/SyncRun.h"

#include <set>

#include "platform/Text.h"
#include "platform/WinError.h"
#include "store/CopyJournal.h"
#include "store/LibraryViewMark.h"
#include "sync/DeviceLock.h"
#include "sync/DeviceSpace.h"

namespace devicesync {

namespace {

SyncReport Refused(SyncStatus status, int result, std::string message) {
  SyncReport report;
  report.status = status;
  report.result = result;
  report.message = std::move(message);
  return report;
}

}  // namespace

SyncReport RunSync(const SyncRequest& request) {
  CPlaylistDB db(request.userName);
  const int opened = db.OpenWhenFree(request.lockWait);
  if (opened == win::kErrorSharingViolation)
    return Refused(SyncStatus::kBusy, opened,
                   "the library " + db.Path() + " is in use by another program; nothing synced");
  if (opened != kDbOk)
    return Refused(SyncStatus::kLibraryError, opened,
                   "opening the library " + db.Path() + " failed: " + DescribeDbResult(opened));
  // Tested under the writer lock: a view that starts later cannot load before this sync is done.
  if (LibraryViewMark::IsHeld(db.Path()))
    return Refused(SyncStatus::kHeldByView, win::kErrorSharingViolation,
                   "the library " + db.Path() +
                       " is open in a view; close it (or let it release the library) first");
  if (const int loaded = db.Load(); loaded != kDbOk)
    return Refused(SyncStatus::kLibraryError, loaded,
                   "loading the library " + db.Path() + " failed: " + DescribeDbResult(loaded));

  const DeviceFolder device(request.deviceRoot);
  if (const int error = device.Prepare())
    return Refused(SyncStatus::kDeviceError, error,
                   "the device folder " + request.deviceRoot + " cannot be made (error " +
                       std::to_string(error) + ")");
  // Held to the end, past the save: the next sync sees this one's songs as the library has them.
  DeviceLock lock;
  if (const int locked = lock.Acquire(device.Root(), request.lockWait)) {
    if (locked == win::kErrorSharingViolation)
      return Refused(
          SyncStatus::kDeviceBusy, locked,
          "the device folder " + request.deviceRoot + " is in use by another sync; nothing synced");
    return Refused(SyncStatus::kDeviceError, locked,
                   "the device folder's lock " + device.Root() + "/" + kDeviceLockFile +
                       " cannot be made (error " + std::to_string(locked) + ")");
  }
  DeviceState state;
  if (const int error = device.Read(state)) {
    std::string message = "the device folder " + request.deviceRoot + " cannot be used (error " +
                          std::to_string(error) + ")";
    for (const std::string& note : state.notes) message += "; " + note;
    return Refused(SyncStatus::kDeviceError, error, std::move(message));
  }

  // What an add that was killed left in the song folders goes first, as at every batch.
  LibraryInfo info;
  if (db.GetLibraryInfo(&info) == kDbOk && !info.libraryFolder.empty())
    CopyJournal(info.libraryFolder).RemoveUnrecorded(db);

  SyncReport report;
  report.summary = SyncLibrary(db, state, request.hook);
  if (request.hook) request.hook("saving");
  if (const int saved = db.Save(); saved != kDbOk) {
    report.status = SyncStatus::kSaveFailed;
    report.result = saved;
    report.message = "saving the library " + db.Path() + " failed: " + DescribeDbResult(saved) +
                     "; the next sync does the same work again";
    return report;
  }
  // For the view, which weighs pending songs against it while the device is away.
  std::vector<KnownSpace> measured;
  for (const StorageSpace& space : report.summary.storages)
    measured.push_back({space.cardId, space.label, space.bytesFree});
  const std::string libraryFolder = db.Path().substr(0, db.Path().rfind('/') + 1);
  if (const int error = KeepKnownSpace(libraryFolder, measured))
    report.summary.notes.push_back("keeping the free space found in " + libraryFolder +
                                   kDeviceSpaceFileName + " failed (error " + std::to_string(error) +
                                   ")");
  db.Close();
  // Only now are the dropped records gone for good; their copies follow them, unless a record
  // that stays names the same file.
  std::set<std::string, std::less<>> kept;
  for (const SongRecord& record : db.Records()) kept.emplace(text::AreaText(record.libraryPath));
  for (const std::string& copy : report.summary.libraryCopies)
    if (kept.count(copy) == 0) db.RemoveLibraryCopy(copy);
  report.status = SyncStatus::kSynced;
  return report;
}

}  // namespace devicesync
