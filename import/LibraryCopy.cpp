#include "import/LibraryCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "import/ImportPaths.h"
#include "platform/File.h"
#include "platform/WinError.h"

namespace {

// Large enough that a song of a few megabytes takes a handful of system calls and reports its
// progress a few times.
constexpr std::size_t kChunkSize = 1 << 20;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Claims a name by creating it empty and exclusively; a link of that name is taken, never
// followed. 0, kErrorFileExists when taken, or another Windows error.
int ClaimName(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? win::kErrorFileExists : win::LastError();
  ::close(fd);
  return 0;
}

int WriteAll(int fd, const std::byte* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return win::LastError();
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Copies the source's bytes into the open temporary file and flushes them.
int CopyBytes(const std::string& source, int target, const CopyProgress& progress) {
  platform::File in;
  if (const int error =
          platform::File::Open(source, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                               platform::FileCreate::kOpenExisting, in))
    return error;
  std::uint64_t total = 0;
  if (const int error = in.Size(total)) return error;
  const auto buffer = std::make_unique_for_overwrite<std::byte[]>(kChunkSize);
  std::uint64_t copied = 0;
  for (;;) {
    std::size_t got = 0;
    if (const int error = in.Read(std::span(buffer.get(), kChunkSize), got)) return error;
    if (got == 0) break;
    if (const int error = WriteAll(target, buffer.get(), got)) return error;
    copied += got;
    if (progress) progress(copied, std::max(total, copied));
  }
  // The record that names the copy is flushed to disk next; the copy must be there before it.
  if (::fsync(target) != 0) return win::LastError();
  return 0;
}

// Copies into the claimed name through a temporary file; on failure both are removed.
int CopyOnto(const std::string& source, const std::string& claimed, const CopyProgress& progress) {
  std::string temp = FolderOf(claimed) + "/.import-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  int error = fd < 0 ? win::LastError() : 0;
  if (error == 0) {
    error = CopyBytes(source, fd, progress);
    if (error == 0 && ::fchmod(fd, 0644) != 0) error = win::LastError();
    if (::close(fd) != 0 && error == 0) error = win::LastError();
    if (error == 0 && ::rename(temp.c_str(), claimed.c_str()) != 0) error = win::LastError();
    if (error != 0) ::unlink(temp.c_str());
  }
  if (error != 0) ::unlink(claimed.c_str());
  return error;
}

}  // namespace

LibraryCopyResult CopyIntoLibrary(const std::string& source, const std::string& wantedPath,
                                  const CopyProgress& progress) {
  LibraryCopyResult result;
  for (int n = 0; n <= kLastCopyNumber; ++n) {
    result.path = n == 0 ? wantedPath : NumberedCopyPath(wantedPath, n);
    if (!FitsPathField(result.path)) {
      result.status = CopyStatus::kPathTooLong;
      return result;
    }
    const int claimed = ClaimName(result.path);
    if (claimed == win::kErrorFileExists) continue;
    if (claimed != 0) {
      result.error = claimed;
      return result;
    }
    result.error = CopyOnto(source, result.path, progress);
    result.status = result.error == 0 ? CopyStatus::kCopied : CopyStatus::kFailed;
    return result;
  }
  result.status = CopyStatus::kNoFreeName;
  return result;
}
