/*
 * Wraps POSIX file calls so each reports 0 or a Windows error code through win::LastError.
 * Attribute, existence and readability checks follow symbolic links, while SetReadOnly and
 * DeleteFile act on a link itself. CopyFile and ReadFilePrefix open their source through
 * File::Open with kShareAll, so they take no lock. IsInsideFolder builds on CanonicalPath, and
 * FlushFileSystem asks the fault seam before it syncs.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/WinError.h"

namespace platform {

int GetFileAttributes(const std::string& path, FileAttributes& out) {
  out = {};
  struct stat info {};
  // An empty path is reported as not found without asking the system.
  if (path.empty()) return win::kErrorPathNotFound;
  if (::stat(path.c_str(), &info) != 0) return win::LastError();
  out.directory = S_ISDIR(info.st_mode);
  // The attribute is set only when no one has a write bit: mode 0644 is not read-only, 0444 is.
  out.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return 0;
}

bool FileExists(const std::string& path) {
  FileAttributes attributes;
  return GetFileAttributes(path, attributes) == 0;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsReadable(const std::string& path) {
  // Tried, not worked out from the mode bits: the owner, groups, ACLs and privileges all count.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int SetReadOnly(const std::string& path, bool readOnly) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return win::LastError();
  // A link has no attributes of its own; changing its target's would reach outside the folder.
  if (S_ISLNK(info.st_mode)) return 0;
  // Keeps the permission, setuid, setgid and sticky bits. Making it read-only clears all three
  // write bits, and making it writable adds back only the owner's: 0664 becomes 0444, then 0644.
  mode_t mode = info.st_mode & 07777;
  mode = readOnly ? (mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH}) : (mode | S_IWUSR);
  if (::chmod(path.c_str(), mode) != 0) return win::LastError();
  return 0;
}

int CreateDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) != 0) return win::LastError();
  return 0;
}

int DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return win::LastError();
  return 0;
}

int CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  File source;
  if (const int error = File::Open(from, FileAccess::kRead, FileShare::kShareAll,
                                   FileCreate::kOpenExisting, source))
    return error;
  // O_EXCL makes the existence check and the creation one step. Without failIfExists, an existing
  // destination is truncated.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
  const int target = ::open(to.c_str(), flags, 0644);
  if (target < 0) return errno == EEXIST ? win::kErrorFileExists : win::LastError();
  std::byte buffer[1 << 16];
  int result = 0;
  for (;;) {
    std::size_t got = 0;
    // A read that returns 0 bytes means the end of the file and stops the copy.
    if ((result = source.Read(buffer, got)) != 0 || got == 0) break;
    std::size_t done = 0;
    while (done < got) {
      const ssize_t n = ::write(target, buffer + done, got - done);
      // An interrupted write is retried without moving `done`.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = win::LastError();
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    if (result != 0) break;
  }
  if (::close(target) != 0 && result == 0) result = win::LastError();
  // On any failure the destination is unlinked, so no partial copy is left under `to`. A
  // destination that was truncated is removed as well.
  if (result != 0) ::unlink(to.c_str());
  return result;
}

int ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::byte>& out) {
  out.clear();
  File file;
  if (const int error = File::Open(path, FileAccess::kRead, FileShare::kShareAll,
                                   FileCreate::kOpenExisting, file))
    return error;
  std::uint64_t size = 0;
  if (const int error = file.Size(size)) return error;
  // At most maxBytes are read: a 10-byte file with maxBytes 4 yields 4. LoadUsers passes its limit
  // plus one, so a result longer than the limit shows that the file is too large.
  out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)));
  std::size_t got = 0;
  const int error = file.Read(out, got);
  out.resize(got);
  return error;
}

std::string CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  // A path that does not exist cannot be resolved and gives an empty string.
  if (::realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  const std::string root = CanonicalPath(folder);
  if (root.empty() || path.empty()) return false;
  // Resolve the parent only: the entry itself may be a link, which is deleted, not followed.
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string name = trimmed.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  const std::string parent = CanonicalPath(slash == 0 ? "/" : trimmed.substr(0, slash));
  if (parent.empty()) return false;
  // Both sides end in a slash, so "/data2/x" is not inside "/data". A path equal to the folder
  // itself has its parent above the folder and is rejected.
  const std::string prefix = root == "/" ? root : root + "/";
  const std::string parentSlash = parent == "/" ? parent : parent + "/";
  return parentSlash.compare(0, prefix.size(), prefix) == 0;
}

int FlushFileSystem(const std::string& folder) {
  // The injected fault is checked before anything is opened, so a test can fail this step on its
  // own.
  if (const int fault = InjectedFileFault(FileStep::kFlush)) return fault;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return win::LastError();
  const int error = ::syncfs(fd) != 0 ? win::LastError() : 0;
  ::close(fd);
  return error;
}

}  // namespace platform
