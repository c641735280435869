#pragma once

#include <string>

// The desktop's Synchronize between the view's release and reload of the library: one sync of a
// user's library with the default device folder, told in a line for the status bar. Kept apart
// from the Qt headers, whose keywords the sync's names would meet.
namespace desktopsync {

struct SyncOutcome {
  bool synced = false;
  std::string text;
};

SyncOutcome SyncWithDefaultDevice(const std::string& userName);

}  // namespace desktopsync
