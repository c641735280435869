#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/CPlaylistDB.h"

// What the last sync found free on each storage, kept in the library folder ("DeviceSpace.ini")
// so that the view can weigh pending songs against it while the device is away.
namespace devicesync {

struct KnownSpace {
  std::string cardId;  // "0" for the console
  std::string label;
  std::uint64_t bytesFree = 0;
};

// The figures kept in `libraryFolder` (which ends with "/"); 0, or a Windows error code (2 when
// no sync has kept any). Entries that cannot be read are left out.
int ReadKnownSpace(const std::string& libraryFolder, std::vector<KnownSpace>& out);
// Replaces the figures of the storages measured now and keeps those of cards that were not in
// the device; written safely. 0 or a Windows error code.
int KeepKnownSpace(const std::string& libraryFolder, const std::vector<KnownSpace>& measured);

// The bytes the live songs of a card that are not on the device yet need: each song's library
// copy when it is inside the library folder, else the file the user added. Files that are gone
// count nothing (the sync will not copy them either).
std::uint64_t PendingBytes(const RecordArray& records, std::string_view cardId,
                           const std::string& libraryFolder);

struct SpaceNeed {
  std::string cardId;
  std::string name;  // the card's label, or "Console"
  std::uint64_t toCopy = 0;
  std::optional<std::uint64_t> bytesFree;  // none: no sync has measured it yet
  bool WillNotFit() const { return bytesFree && toCopy > *bytesFree; }
};

// One need per storage that has live songs waiting to be copied, the console first, then cards in
// the order their first pending song comes; each named by its label (the kept one, else the
// record's, else its card ID) and weighed against the space kept for it, when there is one.
std::vector<SpaceNeed> SpaceNeeds(const RecordArray& records, const std::string& libraryFolder,
                                  const std::vector<KnownSpace>& known);

// "Blue 256MB: 31 MB to copy, 12 MB free"; "..., free space not known yet" before any sync
// measured it. Megabytes of 2^20 bytes; what is to copy rounds up, what is free rounds down, so
// that a song that does not fit never reads as fitting.
std::string SpaceNeedText(const SpaceNeed& need);

}  // namespace devicesync
