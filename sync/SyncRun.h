#pragma once

#include <chrono>
#include <string>

#include "sync/DeviceSync.h"

// A whole sync of one user's library with the device folder, as a writer of the library: under
// the library's writer lock, never while a view holds the library, one pass, one safe save.
namespace devicesync {

enum class SyncStatus {
  kSynced,        // saved; the summary says whether songs failed
  kSaveFailed,    // the device changed but the library could not be saved: the next sync redoes it
  kBusy,          // another writer holds the library: nothing changed
  kHeldByView,    // a view holds the library in memory: nothing changed
  kLibraryError,  // the library could not be opened or loaded: nothing changed
  kDeviceError,   // the device folder could not be read: nothing changed
  kDeviceBusy,  // another sync (or a card being inserted) holds the device folder: nothing changed
};

struct SyncRequest {
  std::string userName;
  std::string deviceRoot;
  // How long to wait for another writer to let go of the library, and for another sync to let go
  // of the device folder, as command-line programs do.
  std::chrono::milliseconds lockWait{2000};
  SyncHook hook;
};

struct SyncReport {
  SyncStatus status = SyncStatus::kLibraryError;
  int result = 0;       // the store's or the system's result code behind a failure
  std::string message;  // for people, when the status is not kSynced
  SyncSummary summary;
};

SyncReport RunSync(const SyncRequest& request);

}  // namespace devicesync
