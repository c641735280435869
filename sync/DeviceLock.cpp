/*
 * Serializes changes to one device folder: Acquire opens the lock file without following links and
 * retries a non-blocking exclusive flock every 20 ms until `patience` runs out, then keeps the
 * descriptor, whose closing in Release or the destructor frees the lock.
 */
#include "sync/DeviceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/WinError.h"

namespace devicesync {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

DeviceLock::~DeviceLock() {
  Release();
}

int DeviceLock::Acquire(const std::string& root, std::chrono::milliseconds patience) {
  // A lock this object held before is let go first.
  Release();
  const std::string path = root + "/" + kDeviceLockFile;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ELOOP ? win::kErrorStoppedOnSymlink : win::LastError();
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_fd = fd;
      return 0;
    }
    // EINTR is treated like a busy lock and retried until the deadline.
    if (errno != EWOULDBLOCK && errno != EINTR) {
      const int error = win::LastError();
      ::close(fd);
      return error;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return win::kErrorSharingViolation;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void DeviceLock::Release() {
  if (m_fd >= 0) ::close(m_fd);  // closing releases the flock
  m_fd = -1;
}

}  // namespace devicesync
