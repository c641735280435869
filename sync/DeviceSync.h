#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/CPlaylistDB.h"
#include "sync/DeviceFolder.h"
#include "sync/StorageFiles.h"

// One sync of a loaded library with the device folder, in memory; the caller saves the library.
namespace devicesync {

// syncState values that only the sync sets; the view shows each with its own picture.
inline constexpr std::uint32_t kCopyFailed = 3;     // a red cross: the copy failed or had no room
inline constexpr std::uint32_t kSourceMissing = 4;  // a question mark: the song's file is gone
inline constexpr std::uint32_t kCardReadOnly = 5;   // a padlock: the card takes no writes

struct SongOutcome {
  std::string storage;  // "console", "slot1" or "slot2"; empty when the card is not in the device
  std::string cardId;
  std::string deviceFileName;
  std::string title;
  std::uint32_t syncState = 0;  // after the sync
  std::string reason;           // why it failed
};

struct StorageSpace {
  std::string storage;
  std::string cardId;
  std::string label;
  bool readOnly = false;
  std::uint64_t bytesFree = 0;
};

struct SyncSummary {
  std::vector<SongOutcome> copied;
  std::vector<SongOutcome> removed;  // from the device, and their records dropped
  std::vector<SongOutcome> dropped;  // records of removed cards' songs, on no device
  std::vector<SongOutcome> waiting;  // for a card that is not in the device
  std::vector<SongOutcome> failed;
  std::vector<SongOutcome> found;      // on the device with no record: added at the bottom
  std::vector<std::string> playlists;  // storages whose playlist file was written
  std::vector<std::string> errors;     // failures that belong to no song
  std::vector<std::string> notes;      // what people should know (cards that could not be read)
  std::vector<StorageSpace> storages;
  // The library copies of the songs removed; deleted only once the library is saved.
  std::vector<std::string> libraryCopies;

  bool Failed() const { return !failed.empty() || !errors.empty(); }
};

// The sync's pass: the header's card slots become the cards in the device; deleted songs leave
// their storage and the library; pending songs are copied; the order of each storage that changed
// is written as its playlist; songs found on the device with no record are added at the bottom.
SyncSummary SyncLibrary(CPlaylistDB& db, const DeviceState& device, const SyncHook& hook = {});

}  // namespace devicesync
