#include "platform/SafeFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/WinError.h"

namespace platform {

namespace {

constexpr char kTempSuffix[] = ".tmp-XXXXXX";
constexpr std::size_t kTempRandomLength = 6;  // the X's that mkstemp fills with letters and digits

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kTempRandomLength || !entry.starts_with(prefix)) return false;
  for (const char c : entry.substr(prefix.size())) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

int LockWaiting(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return win::LastError();
  }
  return 0;
}

// Makes the temporary file and takes its lock. A cleaner may remove a fresh file in the moment
// between the two; such a file is gone from the folder (no links left) and is made anew.
int MakeLockedTemporary(const std::string& path, int& fd, std::string& tempPath) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<char> name(path.begin(), path.end());
    name.insert(name.end(), kTempSuffix, kTempSuffix + sizeof kTempSuffix);
    fd = ::mkstemp(name.data());
    if (fd < 0) return win::LastError();
    struct stat info {};
    int error = LockWaiting(fd);
    if (error == 0 && ::fstat(fd, &info) != 0) error = win::LastError();
    if (error == 0 && info.st_nlink > 0) {
      tempPath = name.data();
      return 0;
    }
    ::close(fd);
    fd = -1;
    if (error != 0) {
      ::unlink(name.data());
      return error;
    }
  }
  return win::kErrorGenFailure;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  Abandon();
}

int SafeFileWriter::Begin(const std::string& path) {
  Abandon();
  m_path = path;
  m_error = 0;
  // The rename would replace a link, not write through it; but the link is someone's choice, and
  // replacing it would quietly part the file from what it points to.
  struct stat info {};
  const bool exists = ::lstat(path.c_str(), &info) == 0;
  if (exists && S_ISLNK(info.st_mode)) return m_error = win::kErrorStoppedOnSymlink;
  // The new file keeps the permissions of the one it replaces, given at Commit: until then the
  // temporary file stays readable to us, so that a cleaner can always tell whether it is held.
  m_mode = exists ? (info.st_mode & 07777) : 0644;
  RemoveStaleTemporaryFiles(path);
  if (const int error = MakeLockedTemporary(path, m_fd, m_tempPath)) return m_error = error;
  return 0;
}

int SafeFileWriter::Write(std::span<const std::byte> data) {
  if (m_fd < 0) return m_error ? m_error : win::kErrorInvalidHandle;
  if (const int fault = InjectedFileFault(FileStep::kWrite)) return m_error = fault;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return m_error = win::LastError();
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SafeFileWriter::Commit() {
  return Finish(true);
}

int SafeFileWriter::CommitUnflushed() {
  return Finish(false);
}

int SafeFileWriter::Finish(bool flush) {
  if (m_fd < 0) return m_error ? m_error : win::kErrorInvalidHandle;
  if (m_error) {
    Abandon();
    return m_error;
  }
  // The file stays open, and so locked, until it has its name: a cleaner never takes it.
  ::fchmod(m_fd, m_mode);
  int error = flush ? InjectedFileFault(FileStep::kFlush) : 0;
  if (error == 0 && flush && ::fsync(m_fd) != 0) error = win::LastError();
  if (error == 0) error = InjectedFileFault(FileStep::kRename);
  if (error == 0 && ::rename(m_tempPath.c_str(), m_path.c_str()) != 0) error = win::LastError();
  if (error != 0) {
    Abandon();
    return error;
  }
  // The bytes are on the disk already (fsync); closing cannot lose them.
  ::close(m_fd);
  m_fd = -1;
  m_tempPath.clear();
  if (!flush) return 0;
  // The rename itself is durable only once the folder is flushed.
  const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return 0;
}

void SafeFileWriter::Abandon() {
  // Removed before it is closed, while it is still ours.
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int WriteFileSafely(const std::string& path, std::span<const std::byte> data) {
  SafeFileWriter writer;
  if (const int error = writer.Begin(path)) return error;
  if (const int error = writer.Write(data)) return error;
  return writer.Commit();
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  const std::string prefix = NameOf(path) + ".tmp-";
  DIR* folder = ::opendir(FolderOf(path).c_str());
  if (folder == nullptr) return;
  const int folderFd = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsTemporaryNameOf(entry->d_name, prefix)) continue;
    const int fd =
        ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // Held means a writer is at work; and only the very file that was tried is removed.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlinkat(folderFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(folder);
}

}  // namespace platform
