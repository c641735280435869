#include "platform/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace platform {

namespace {

// The error of an open with O_NOFOLLOW that just failed: a link in the file's own place is told
// apart from a loop among the folders above it.
int OpenError(const std::string& path) {
  const int error = errno;
  if (error == ELOOP && IsSymbolicLink(path)) return win::kErrorStoppedOnSymlink;
  return win::ErrorFromErrno(error);
}

int OpenLock(const std::string& path, FileShare share, int& lockFd) {
  lockFd = -1;
  if (share == FileShare::kShareAll) return 0;
  int fd = -1;
  if (const int error = OpenLockFile(path + ".lock", fd)) return error;
  const int operation = share == FileShare::kShareRead ? LOCK_EX : LOCK_SH;
  if (::flock(fd, operation | LOCK_NB) != 0) {
    const int error = errno == EWOULDBLOCK ? win::kErrorSharingViolation : win::LastError();
    ::close(fd);
    return error;
  }
  lockFd = fd;
  return 0;
}

int OpenData(const std::string& path, FileAccess access, FileCreate create, int& fd) {
  // Non-blocking only for the open itself: a named pipe must not hang the caller.
  int flags = O_CLOEXEC | O_NONBLOCK | (access == FileAccess::kRead ? O_RDONLY : O_RDWR);
  if (create == FileCreate::kOpenAlways) flags |= O_CREAT;
  // Writing or creating through a link would change, or make, a file outside the folder. Readers
  // may follow one: a song the user added can well be a link.
  if (access == FileAccess::kReadWrite || create == FileCreate::kOpenAlways) flags |= O_NOFOLLOW;
  fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return OpenError(path);
  // Only regular files hold data of ours; pipes, devices and folders are refused.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return win::kErrorAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return 0;
}

}  // namespace

int OpenLockFile(const std::string& lockPath, int& fd) {
  // Never waiting: a pipe in a lock file's place is refused below, not waited on.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // A lock file made by someone else may be read-only to us; flock works on it all the same.
  if (fd < 0 && errno == EACCES) {
    fd = ::open(lockPath.c_str(), O_RDONLY | kFlags);
    // A missing lock file in a folder we may not write to: the refusal is the cause.
    if (fd < 0 && errno == ENOENT) errno = EACCES;
  }
  if (fd < 0) return OpenError(lockPath);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return win::kErrorAccessDenied;
  }
  return 0;
}

File::~File() {
  Close();
}

File::File(File&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_lockFd(std::exchange(other.m_lockFd, -1)),
      m_access(other.m_access),
      m_path(std::move(other.m_path)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_lockFd = std::exchange(other.m_lockFd, -1);
    m_access = other.m_access;
    m_path = std::move(other.m_path);
  }
  return *this;
}

int File::Open(const std::string& path, FileAccess access, FileShare share, FileCreate create,
               File& out) {
  out.Close();
  if (path.empty() || path.find('\0') != std::string::npos) return win::kErrorInvalidName;
  // The lock comes first so that a refused writer never creates or touches the data file.
  int lockFd = -1;
  if (const int error = OpenLock(path, share, lockFd)) return error;
  int fd = -1;
  if (const int error = OpenData(path, access, create, fd)) {
    if (lockFd >= 0) ::close(lockFd);
    return error;
  }
  out.m_fd = fd;
  out.m_lockFd = lockFd;
  out.m_access = access;
  out.m_path = path;
  return 0;
}

int File::Read(std::span<std::byte> buffer, std::size_t& got) {
  got = 0;
  if (m_fd < 0) return win::kErrorInvalidHandle;
  while (got < buffer.size()) {
    const ssize_t n = ::read(m_fd, buffer.data() + got, buffer.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return win::LastError();
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int File::ReadAt(std::uint64_t offset, std::span<std::byte> buffer, std::size_t& got) const {
  got = 0;
  if (m_fd < 0) return win::kErrorInvalidHandle;
  while (got < buffer.size()) {
    const ssize_t n =
        ::pread(m_fd, buffer.data() + got, buffer.size() - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return win::LastError();
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int File::Write(std::span<const std::byte> data) {
  if (m_fd < 0) return win::kErrorInvalidHandle;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return win::LastError();
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int File::Seek(std::uint64_t offset) {
  if (m_fd < 0) return win::kErrorInvalidHandle;
  if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0) return win::LastError();
  return 0;
}

int File::Size(std::uint64_t& size) const {
  size = 0;
  if (m_fd < 0) return win::kErrorInvalidHandle;
  struct stat info {};
  if (::fstat(m_fd, &info) != 0) return win::LastError();
  size = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

int File::Reopen() {
  if (m_fd < 0) return win::kErrorInvalidHandle;
  int fd = -1;
  if (const int error = OpenData(m_path, m_access, FileCreate::kOpenExisting, fd)) return error;
  ::close(m_fd);
  m_fd = fd;
  return 0;
}

int File::Close() {
  int result = 0;
  if (m_fd >= 0 && ::close(m_fd) != 0 && errno != EINTR) result = win::LastError();
  m_fd = -1;
  if (m_lockFd >= 0) ::close(m_lockFd);  // closing releases the flock
  m_lockFd = -1;
  return result;
}

}  // namespace platform
