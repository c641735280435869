#include "store/LibraryViewMark.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/File.h"
#include "platform/WinError.h"

namespace {

// A writer's test holds the mark exclusively for an instant; a view that meets it tries again a
// few times, never long enough to stall its start.
constexpr int kHoldAttempts = 5;
constexpr auto kHoldPause = std::chrono::milliseconds(1);

}  // namespace

LibraryViewMark::~LibraryViewMark() {
  Release();
}

int LibraryViewMark::Hold(const std::string& libraryPath) {
  if (m_fd >= 0) return 0;
  int fd = -1;
  if (const int error = platform::OpenLockFile(MarkPath(libraryPath), fd)) return error;
  for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      m_fd = fd;
      return 0;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    std::this_thread::sleep_for(kHoldPause);
  }
  const int error = errno == EWOULDBLOCK ? win::kErrorSharingViolation : win::LastError();
  ::close(fd);
  return error;
}

void LibraryViewMark::Release() {
  if (m_fd >= 0) ::close(m_fd);  // closing releases the flock
  m_fd = -1;
}

int LibraryViewMark::Test(const std::string& libraryPath) {
  const std::string path = MarkPath(libraryPath);
  // Without blocking: a pipe in the mark's place must not hang a writer that holds the library.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // No mark file: no view ever held this library.
    return errno == ENOENT ? 0 : win::LastError();
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return win::kErrorAccessDenied;
  }
  // An exclusive lock is refused while any shared one is held; taken, it is let go at once.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held ? win::kErrorSharingViolation : 0;
}
