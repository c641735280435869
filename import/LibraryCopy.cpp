#include "import/LibraryCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "import/ImportPaths.h"
#include "platform/File.h"
#include "platform/SafeFileWriter.h"
#include "platform/WinError.h"

namespace {

// Large enough that a song of a few megabytes takes a handful of system calls and reports its
// progress a few times.
constexpr std::size_t kChunkSize = 1 << 20;

constexpr char kClaiming[] = "creating the copy";
constexpr char kReading[] = "reading the song";
constexpr char kWriting[] = "writing the copy";

// Claims a name by creating it empty and exclusively; a link of that name is taken, never
// followed. Code 0, kErrorFileExists when taken, or another Windows error.
win::ErrorDetail ClaimName(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return win::Detail(errno == EEXIST ? win::kErrorFileExists : win::LastError(), kClaiming, path);
  // The copy takes over these permissions whatever the umask made of them.
  const int error = ::fchmod(fd, 0644) != 0 ? win::LastError() : 0;
  ::close(fd);
  if (error == 0) return {};
  ::unlink(path.c_str());
  return win::Detail(error, kClaiming, path);
}

// Copies the source's bytes into the writer; a failure names the side it happened on.
win::ErrorDetail CopyBytes(const std::string& source, platform::SafeFileWriter& target,
                           const std::string& claimed, const CopyProgress& progress) {
  platform::File in;
  if (const int error =
          platform::File::Open(source, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                               platform::FileCreate::kOpenExisting, in))
    return win::Detail(error, kReading, source);
  std::uint64_t total = 0;
  if (const int error = in.Size(total)) return win::Detail(error, kReading, source);
  const auto buffer = std::make_unique_for_overwrite<std::byte[]>(kChunkSize);
  std::uint64_t copied = 0;
  for (;;) {
    std::size_t got = 0;
    if (const int error = in.Read(std::span(buffer.get(), kChunkSize), got))
      return win::Detail(error, kReading, source);
    if (got == 0) break;
    if (const int error = target.Write(std::span(buffer.get(), got)))
      return win::Detail(error, kWriting, claimed);
    copied += got;
    if (progress) progress(copied, std::max(total, copied));
  }
  return {};
}

// Copies into the claimed name through a temporary file, flushed before the rename unless the
// caller flushes a group of copies later: either way the copy is on the disk before the record
// that names it. On failure both are removed.
win::ErrorDetail CopyOnto(const std::string& source, const std::string& claimed,
                          const CopyOptions& options) {
  platform::SafeFileWriter writer;
  win::ErrorDetail detail;
  if (const int error = writer.Begin(claimed)) detail = win::Detail(error, kWriting, claimed);
  if (!detail.Failed()) detail = CopyBytes(source, writer, claimed, options.progress);
  if (!detail.Failed()) {
    const int error = options.flushLater ? writer.CommitUnflushed() : writer.Commit();
    if (error != 0) detail = win::Detail(error, kWriting, claimed);
  }
  writer.Abandon();
  if (detail.Failed()) ::unlink(claimed.c_str());
  return detail;
}

}  // namespace

LibraryCopyResult CopyIntoLibrary(const std::string& source, const std::string& wantedPath,
                                  const CopyOptions& options) {
  LibraryCopyResult result;
  for (int n = 0; n <= kLastCopyNumber; ++n) {
    result.path = n == 0 ? wantedPath : NumberedCopyPath(wantedPath, n);
    if (!FitsPathField(result.path)) {
      result.status = CopyStatus::kPathTooLong;
      return result;
    }
    win::ErrorDetail claim = ClaimName(result.path);
    if (claim.code == win::kErrorFileExists) continue;
    if (claim.Failed()) {
      result.detail = std::move(claim);
      return result;
    }
    if (options.claimed) options.claimed(result.path);
    result.detail = CopyOnto(source, result.path, options);
    result.status = result.detail.Failed() ? CopyStatus::kFailed : CopyStatus::kCopied;
    return result;
  }
  result.status = CopyStatus::kNoFreeName;
  return result;
}
