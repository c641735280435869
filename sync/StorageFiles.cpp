/*
 * Carries out the storage file operations on descriptors. Each name is resolved from an opened
 * storage root with openat, one folder at a time with O_NOFOLLOW, so neither the root nor any
 * folder on the way may be a link. A copy goes to a temporary file in the destination folder and
 * is renamed over the name only once its bytes are written; later scans delete leftovers by their
 * prefix. Scans recurse through descriptors to a fixed depth and report what they skip. Failures
 * leave as the platform's Windows codes.
 */
#include "sync/StorageFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/Text.h"
#include "platform/WinError.h"
#include "sync/DeviceFolder.h"
#include "sync/DeviceNames.h"

namespace devicesync {

namespace {

// The root is scanned at depth 0 and a folder at nesting level n at depth n, so level 16 is still
// listed and its subfolders are skipped.
constexpr int kMaxDepth = 16;
// Caps a single copy_file_range call; the loop repeats until end of file, so this sizes steps, not
// files.
constexpr std::size_t kCopyChunk = 1 << 20;

// Closes a descriptor when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return m_fd; }
  // OpenParent walks down this way: each opened folder replaces, and closes, its parent.
  void Reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }
  // Gives up ownership without closing, so the caller can check close's own result.
  int Release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

// A storage that is itself a link would take the sync's writes and deletions elsewhere.
int OpenStorageRoot(const std::string& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the folder that holds the last part of `name`, part by part, never through a link;
// missing folders are made when `make` is set.
int OpenParent(const std::string& folder, std::string_view name, bool make, Fd& parent,
               std::string& leaf) {
  parent.Reset(OpenStorageRoot(folder));
  // ELOOP here means the storage root itself is a link.
  if (parent.Get() < 0) return errno == ELOOP ? win::kErrorStoppedOnSymlink : win::LastError();
  const std::vector<std::string_view> parts = DeviceNameParts(name);
  if (parts.empty()) return win::kErrorInvalidName;
  // Every part but the last must be a folder; for parts a, b and song.mp3, a and then b are opened
  // and song.mp3 becomes the leaf.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string part(parts[i]);
    int next =
        ::openat(parent.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && make) {
      // EEXIST is accepted because another process may make the folder between the failed open and
      // mkdirat; the open is retried either way.
      if (::mkdirat(parent.Get(), part.c_str(), 0755) != 0 && errno != EEXIST)
        return win::LastError();
      next = ::openat(parent.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (next < 0) {
      // A link in the way is refused; a file where a folder should be means the song is not there.
      const int error = win::LastError();
      struct stat info {};
      if (::fstatat(parent.Get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(info.st_mode))
        return win::kErrorStoppedOnSymlink;
      return error;
    }
    parent.Reset(next);
  }
  leaf = std::string(parts.back());
  return 0;
}

std::string TempName() {
  // The process ID keeps names apart between processes and the counter keeps them apart between
  // calls; O_EXCL at the caller still catches a collision.
  static std::atomic<unsigned> counter{0};
  char name[64];
  std::snprintf(name, sizeof name, "%s%d-%u", kTempPrefix, static_cast<int>(::getpid()), counter++);
  return name;
}

// Copies in the kernel where it can, else through a buffer.
int CopyBytes(int from, int to) {
  for (;;) {
    // Null offsets use and advance both descriptors' own offsets, so the copy starts at the
    // source's current position.
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kCopyChunk, 0);
    if (n == 0) return 0;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // These mean the kernel route is not available for this pair of files, so the buffered loop
    // takes over from the current offsets.
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
        errno == EBADF)
      break;
    return win::LastError();
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return win::LastError();
    }
    // write may take fewer bytes than asked, so each chunk is written until all of it is out.
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return win::LastError();
      done += n;
    }
  }
}

int Scan(int folder, const std::string& prefix, int depth, bool removeStale,
         std::vector<StorageFile>& files, std::uint64_t& used, std::vector<std::string>* skipped,
         bool sizes) {
  const auto skip = [&](const std::string& name, const std::string& why) {
    if (skipped != nullptr) skipped->push_back(prefix + name + ": skipped: " + why);
  };
  // closedir closes the descriptor fdopendir was given, and the caller's descriptor must stay open
  // for the fstatat and openat calls below.
  const int listed = ::dup(folder);
  if (listed < 0) return win::LastError();
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return win::LastError();
  }
  int result = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    // The listing's own type spares a stat for each file when no size is wanted.
    if (entry->d_type == DT_DIR) {
      info.st_mode = S_IFDIR;
    } else if (entry->d_type == DT_REG && !sizes) {
      info.st_mode = S_IFREG;
    } else if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      skip(name, "cannot be read (error " + std::to_string(win::LastError()) + ")");
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      if (depth >= kMaxDepth) {
        skip(name + "/", "deeper than " + std::to_string(kMaxDepth) + " folders");
        continue;
      }
      // O_NOFOLLOW again: the entry could become a link between listing and opening.
      Fd sub(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (sub.Get() < 0) {
        skip(name + "/", "cannot be opened (error " + std::to_string(win::LastError()) + ")");
        continue;
      }
      if (const int error = Scan(sub.Get(), prefix + name + "/", depth + 1, removeStale, files,
                                 used, skipped, sizes))
        result = error;
      continue;
    }
    if (S_ISLNK(info.st_mode)) {
      skip(name, "a symbolic link, which the sync does not follow");
      continue;
    }
    // Sockets, pipes and devices are left out without a skipped note.
    if (!S_ISREG(info.st_mode)) continue;
    if (name.starts_with(kTempPrefix)) {
      if (removeStale) ::unlinkat(folder, name.c_str(), 0);
      continue;
    }
    // The card's own file is left out only at the storage root; a file of that name in a subfolder
    // is listed.
    if (depth == 0 && name == kCardFile) continue;
    used += static_cast<std::uint64_t>(info.st_size);
    files.push_back({prefix + name, static_cast<std::uint64_t>(info.st_size)});
  }
  ::closedir(dir);
  return result;
}

}  // namespace

const char* CheckDeviceName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.front() == '/') return "the name starts with \"/\"";
  if (name.back() == '/') return "the name ends with \"/\"";
  for (const char c : name) {
    if (c == '\0') return "the name holds a NUL";
    // Below 0x20 or 0x7F (DEL); a newline in a name would split its playlist line in two.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return "the name holds a control character";
  }
  const std::vector<std::string_view> parts = DeviceNameParts(name);
  for (const std::string_view part : parts) {
    if (part == "..") return "the name holds \"..\"";
    if (part.starts_with(kTempPrefix)) return "the name is one of the sync's temporary names";
  }
  // Without regard to case: a FAT card holds one file for both spellings.
  if (parts.size() == 1 &&
      (text::EqualsNoCase(parts[0], kCardFile) || text::EqualsNoCase(parts[0], kPlaylistFile)))
    return "the name is one of the storage's own files";
  return nullptr;
}

int ScanStorage(const std::string& folder, bool removeStale, std::vector<StorageFile>& files,
                std::uint64_t& usedBytes, std::vector<std::string>* skipped, bool sizes) {
  // Reset first, so a failure never returns an earlier call's list or total.
  files.clear();
  usedBytes = 0;
  Fd root(OpenStorageRoot(folder));
  if (root.Get() < 0) return win::LastError();
  const int result = Scan(root.Get(), "", 0, removeStale, files, usedBytes, skipped, sizes);
  // Recursion follows readdir order, so the list is sorted here, bytewise by whole name.
  std::sort(files.begin(), files.end(),
            [](const StorageFile& a, const StorageFile& b) { return a.name < b.name; });
  return result;
}

std::uint64_t DiskFreeBytes(const std::string& folder) {
  struct statvfs info {};
  // A failed statvfs answers 0, the same as a full disk.
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  // Blocks free to unprivileged users times the fragment size: 1000 blocks of 4096 bytes give
  // 4,096,000.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int CopyIntoStorage(const std::string& folder, std::string_view name, int sourceFd,
                    const SyncHook& hook, std::uint64_t& replaced) {
  replaced = 0;
  Fd parent;
  std::string leaf;
  if (const int error = OpenParent(folder, name, true, parent, leaf)) return error;
  struct stat info {};
  // Only a regular file counts as replaced; nothing there, or anything else, leaves 0.
  if (::fstatat(parent.Get(), leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(info.st_mode))
    replaced = static_cast<std::uint64_t>(info.st_size);

  std::string temp;
  Fd target;
  // EEXIST means the name is taken and another is tried, up to 100 times; any other error ends the
  // copy.
  for (int attempt = 0; attempt < 100 && target.Get() < 0; ++attempt) {
    temp = TempName();
    target.Reset(::openat(parent.Get(), temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (target.Get() < 0 && errno != EEXIST) return win::LastError();
  }
  if (target.Get() < 0) return win::kErrorFileExists;

  // Flushing every song on its own would cost more than the copy; the pass flushes each storage
  // once instead, before the library records a song as on the device (FlushStorage).
  int error = CopyBytes(sourceFd, target.Get());
  // Writing back starts now, while the next song is copied; FlushStorage then waits less.
  if (error == 0) ::sync_file_range(target.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  // close can report a delayed write error, so its result counts unless an earlier error already
  // does.
  if (::close(target.Release()) != 0 && error == 0) error = win::LastError();
  // Before the rename, so a test stopping here finds the temporary file and the name still holding
  // its old content.
  if (error == 0 && hook) hook("copy-written");
  // Both names are in the same folder, so the rename replaces the old file in one step.
  if (error == 0 && ::renameat(parent.Get(), temp.c_str(), parent.Get(), leaf.c_str()) != 0)
    error = win::LastError();
  // On any failure the temporary file goes and the name keeps what it held.
  if (error != 0) {
    ::unlinkat(parent.Get(), temp.c_str(), 0);
    return error;
  }
  return 0;
}

bool StorageFileHolds(const std::string& folder, std::string_view name, std::string_view bytes) {
  Fd parent;
  std::string leaf;
  // Any failure, including a missing folder or a link on the way, answers false.
  if (OpenParent(folder, name, false, parent, leaf) != 0) return false;
  Fd file(::openat(parent.Get(), leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.Get() < 0) return false;
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uint64_t>(info.st_size) != bytes.size())
    return false;
  // Only as many bytes as expected are read: the file's own size is not trusted.
  std::string held(bytes.size(), '\0');
  std::size_t done = 0;
  while (done < held.size()) {
    const ssize_t n = ::read(file.Get(), held.data() + done, held.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  char extra = 0;
  // A further read must find the end, which catches a file that grew after fstat.
  return ::read(file.Get(), &extra, 1) == 0 && held == bytes;
}

int FlushStorage(const std::string& folder) {
  Fd root(OpenStorageRoot(folder));
  if (root.Get() < 0) return win::LastError();
  // syncfs flushes the whole file system holding the root, not only this storage.
  if (::syncfs(root.Get()) != 0) return win::LastError();
  return 0;
}

int RemoveFromStorage(const std::string& folder, std::string_view name, std::uint64_t& freed) {
  freed = 0;
  Fd parent;
  std::string leaf;
  const int opened = OpenParent(folder, name, false, parent, leaf);
  // A missing folder on the way means the song is not there, which counts as removed.
  if (opened == win::kErrorFileNotFound || opened == win::kErrorPathNotFound) return 0;
  if (opened != 0) return opened;
  struct stat info {};
  if (::fstatat(parent.Get(), leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? 0 : win::LastError();
  // Only a song is removed: a folder of that name is not one.
  if (S_ISDIR(info.st_mode)) return win::kErrorAccessDenied;
  if (::unlinkat(parent.Get(), leaf.c_str(), 0) != 0) return win::LastError();
  // Only a regular file frees bytes; a link is removed itself, not its target, and frees 0.
  if (S_ISREG(info.st_mode)) freed = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

}  // namespace devicesync
