#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sync/DeviceSpace.h"

// What the pending songs need on the device against the space the last sync found, as the view
// shows it: for the storage Show is on, or for every storage under All.
struct SpaceLine {
  std::string text;      // empty when nothing waits to be copied there
  bool wontFit = false;  // a sync now would leave songs behind for want of room
};

// `shownCardId`: the card ID Show is on ("0" for the console), or empty for All. A line that will
// not fit starts "Will not fit: ", so that it warns before the sync, not after.
SpaceLine SpaceLineFor(const std::vector<devicesync::SpaceNeed>& needs,
                       std::string_view shownCardId);

// The line for a library: its pending songs weighed against the space the last sync kept in
// `libraryFolder`. Storages no sync has measured are left out, so a library never synced shows
// nothing.
SpaceLine SpaceLineForLibrary(const RecordArray& records, const std::string& libraryFolder,
                              std::string_view shownCardId);
