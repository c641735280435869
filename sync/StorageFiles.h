#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Songs in a storage of the device folder. Names come from the library file, which another
// program writes: every operation walks the name's folders one by one without following a
// symbolic link, so that a name never reaches outside its storage.
namespace devicesync {

// The temporary files of a copy in progress start so; the next sync removes a stale one.
inline constexpr char kTempPrefix[] = ".ziduz-sync-";

// Called at named points of the work ("copy-written": a song's bytes are in its temporary file,
// not yet renamed), so that tests can interrupt a sync where they choose.
using SyncHook = std::function<void(std::string_view point)>;

// Why a device file name cannot be used in a storage, or null when it can. Refused: an empty
// name, a leading "/", a trailing "/", a NUL or another control character (the playlist holds
// one name a line), a ".." part, the storage's own files (in any case) and the temporary names of
// a copy.
const char* CheckDeviceName(std::string_view name);

struct StorageFile {
  std::string name;  // relative to the storage, parts separated by "/"
  std::uint64_t size = 0;
};

// The files of a storage, in name order (links are not followed, the card's own description is
// left out); `usedBytes` sums them. Stale temporary files are removed when `removeStale` is set
// and never listed. What is left out for a reason people should know (a link, a folder too deep
// or unreadable) goes to `skipped` as "name: skipped: why". A storage folder that is itself a link
// is refused like a link inside it. Without `sizes` the sizes (and `usedBytes`) are 0, which
// spares a stat for each file. 0 or a Windows error code.
int ScanStorage(const std::string& folder, bool removeStale, std::vector<StorageFile>& files,
                std::uint64_t& usedBytes, std::vector<std::string>* skipped = nullptr,
                bool sizes = true);

// True when the storage's file `name` (reached without links) holds exactly `bytes`.
bool StorageFileHolds(const std::string& folder, std::string_view name, std::string_view bytes);

// What the file system holding `folder` has free for us.
std::uint64_t DiskFreeBytes(const std::string& folder);

// Copies `sourceFd` (read from its current offset to its end) into the storage under `name`:
// written under a temporary name beside it, then renamed, so the name always holds a whole file.
// Missing folders of the name are made. `replaced` gets the size of the file the copy replaced (0
// when there was none). 0 or a Windows error code; a failed copy leaves nothing.
int CopyIntoStorage(const std::string& folder, std::string_view name, int sourceFd,
                    const SyncHook& hook, std::uint64_t& replaced);

// Makes what was written to the storage durable: the songs' bytes and their names. 0 or a
// Windows error code.
int FlushStorage(const std::string& folder);

// Removes the song `name` from the storage; a song that is not there counts as removed. `freed`
// gets its size. 0 or a Windows error code.
int RemoveFromStorage(const std::string& folder, std::string_view name, std::uint64_t& freed);

}  // namespace devicesync
