#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The file-system calls the system makes, with Windows-style results (0 or a Windows error code).
namespace platform {

struct FileAttributes {
  bool directory = false;
  bool readOnly = false;  // no write permission bit for anyone
};

// 0 when an entry exists at `path` (links followed); else the error, 2 when it is not found.
int GetFileAttributes(const std::string& path, FileAttributes& out);
bool FileExists(const std::string& path);
// True when the entry at `path` itself is a symbolic link (dangling or not).
bool IsSymbolicLink(const std::string& path);
// True when this process could open the file at `path` for reading now.
bool IsReadable(const std::string& path);
// Sets or clears the read-only attribute (the write permission bits); a symbolic link is left
// alone, never followed.
int SetReadOnly(const std::string& path, bool readOnly);
int CreateDirectory(const std::string& path);
// Removes a file entry; a symbolic link is removed itself, never what it points to.
int DeleteFile(const std::string& path);
// Copies a file's bytes; with failIfExists an existing destination gives error 80.
int CopyFile(const std::string& from, const std::string& to, bool failIfExists);

// Reads at most maxBytes of a file; `out` holds what was read.
int ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::byte>& out);

// The canonical form of a path (".", ".." and links resolved); empty when it cannot be resolved.
std::string CanonicalPath(const std::string& path);
// True when `path` lies strictly inside `folder`, both taken as they are on disk: the folder with
// its links resolved, the path's own final component not followed.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// Flushes everything written to the file system that holds `folder`, file data and folder entries
// alike, in one call: for a group of files written unflushed. 0 or a Windows error code.
int FlushFileSystem(const std::string& folder);

}  // namespace platform
