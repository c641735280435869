/*
 * Turns a failed save's result into the reason shown to the user and wraps it in the Manage Cards
 * message. Windows codes map straight to one of three phrases. The store's bare write failure asks
 * the library folder about permission, then about free space. Any other result gets the store's
 * own description.
 */
#include "cards/SaveFailureText.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/WinError.h"
#include "store/CPlaylistDB.h"

namespace {

constexpr char kInUse[] = "the library is in use by another program";
constexpr char kNoSpace[] = "there is not enough space left on the disk";
constexpr char kNoPermission[] = "you do not have permission to write in the library folder";

// The store reports a failed write without its cause, so the folder is asked what stands in the
// way; a folder that gives no answer leaves the plain description.
const char* ProbeWriteFailure(const std::string& folder, std::uint64_t bytesNeeded) {
  if (folder.empty()) return nullptr;
  // Only a refusal or a read-only file system is blamed on permission; other access failures go on
  // to the space check.
  if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
    return kNoPermission;
  struct statvfs fs {};
  // Space free to ordinary users: 10 blocks of 4096 bytes give 40960, so a 50000-byte save reads
  // as no space.
  if (::statvfs(folder.c_str(), &fs) == 0 && std::uint64_t{fs.f_bavail} * fs.f_frsize < bytesNeeded)
    return kNoSpace;
  return nullptr;
}

}  // namespace

std::string SaveFailureReason(int result, const std::string& folder, std::uint64_t bytesNeeded) {
  switch (result) {
    case win::kErrorSharingViolation:
    case win::kErrorLockViolation:
      return kInUse;
    case win::kErrorDiskFull:
      return kNoSpace;
    case win::kErrorAccessDenied:
    case win::kErrorWriteProtect:
      return kNoPermission;
    case kDbErrWrite:
      if (const char* probed = ProbeWriteFailure(folder, bytesNeeded)) return probed;
      break;
    default:
      break;
  }
  return DescribeDbResult(result);
}

std::string CardChangesNotSavedText(const std::string& reason) {
  return "The changes to the card list could not be saved yet, because " + reason +
         ".\n\nThey are kept: press OK again to save them.";
}
