#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/WinError.h"

enum class CopyStatus {
  kCopied,       // the song is at `path`
  kNoFreeName,   // the wanted name and all 1000 numbered names are taken; `path` is the last
  kPathTooLong,  // the next free name would not fit a record's path field; `path` is that name
  kFailed,       // nothing is at `path`, the name that was chosen; `detail` says why
};

struct LibraryCopyResult {
  CopyStatus status = CopyStatus::kFailed;
  std::string path;
  // kFailed: the step that failed, on which file (the source or the copy), and the Windows error.
  win::ErrorDetail detail;
};

// Called as the bytes of a song are copied: so far, and the size of the source.
using CopyProgress = std::function<void(std::uint64_t copied, std::uint64_t total)>;

struct CopyOptions {
  CopyProgress progress;
  // Told each name as soon as it is claimed, before any byte is copied to it.
  std::function<void(const std::string&)> claimed;
  // The copy is renamed into place without waiting for the disk; the caller flushes a group of
  // copies at once (platform::FlushFileSystem) before any record names them.
  bool flushLater = false;
};

// Copies `source` into the library under `wantedPath`, or under the first free numbered name
// (song1.mp3 … song1000.mp3) when that is taken. The name is claimed by creating it exclusively,
// so a file that appears meanwhile is never overwritten (the next number is taken instead); the
// bytes go to a temporary file in the same folder that is flushed and renamed onto the claimed
// name only when complete, so a failed copy leaves neither a torn song nor the claim behind. The
// source is opened without blocking and only when it is a regular file. The copy is readable and
// writable by its owner, whatever the source's attributes were.
LibraryCopyResult CopyIntoLibrary(const std::string& source, const std::string& wantedPath,
                                  const CopyOptions& options = {});
