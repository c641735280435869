#pragma once

#include <chrono>
#include <string>

// The device folder is one device: two syncs at once (two users, or a sync and a card being
// inserted) would delete each other's temporary files and adopt each other's songs. Whoever
// changes it holds an exclusive flock on "<device>/.ziduz-device.lock" for the whole change.
namespace devicesync {

inline constexpr char kDeviceLockFile[] = ".ziduz-device.lock";

class DeviceLock {
 public:
  DeviceLock() = default;
  ~DeviceLock();
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

  // Takes the lock of the device folder `root` (which must exist), waiting up to `patience` for
  // another holder to let go. 0, 32 (sharing violation) when it stays held, or another Windows
  // error code when the lock file cannot be made (a link in its place is refused).
  int Acquire(const std::string& root, std::chrono::milliseconds patience);
  void Release();

 private:
  int m_fd = -1;
};

}  // namespace devicesync
