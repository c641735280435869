#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class FileAccess { kRead, kReadWrite };

// How others may use the file while it is open. Locks never sit on the data file itself (a safe
// write replaces it by rename); they sit on the companion "<path>.lock" beside it.
enum class FileShare {
  kShareAll,         // no lock: others may read and write
  kShareRead,        // others may only read: an exclusive lock; a second one gets error 32
  kShareReadLocked,  // a reader that wants a consistent view: a shared lock
};

enum class FileCreate { kOpenExisting, kOpenAlways };

// An open file with Windows-style results: every operation returns 0 or a Windows error code.
// A file opened for writing or created, and every lock file, is never reached through a symbolic
// link in its own name (error 681); folders above it may be links.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  static int Open(const std::string& path, FileAccess access, FileShare share, FileCreate create,
                  File& out);

  bool IsOpen() const { return m_fd >= 0; }
  const std::string& Path() const { return m_path; }
  int Descriptor() const { return m_fd; }

  // Reads up to buffer.size() bytes at the current position; `got` is smaller only at the end.
  int Read(std::span<std::byte> buffer, std::size_t& got);
  int ReadAt(std::uint64_t offset, std::span<std::byte> buffer, std::size_t& got) const;
  // Writes all bytes at the current position or fails.
  int Write(std::span<const std::byte> data);
  int Seek(std::uint64_t offset);
  int Size(std::uint64_t& size) const;
  // Opens the data file at the same path again (after a safe write replaced it), keeping the lock.
  int Reopen();
  // Releases the file and its lock.
  int Close();

 private:
  int m_fd = -1;
  int m_lockFd = -1;
  FileAccess m_access = FileAccess::kRead;
  std::string m_path;
};

// Opens, creating it when missing, the lock file at `lockPath`, never through a symbolic link
// (error 681). Every lock file of ours is opened here. 0 with `fd` set, or the error.
int OpenLockFile(const std::string& lockPath, int& fd);

}  // namespace platform
