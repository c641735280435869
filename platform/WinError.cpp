/*
 * Translates errno values into the Windows error codes that results carry; any errno without a
 * listed match, EIO among them, becomes the general failure.
 */
#include "platform/WinError.h"

#include <cerrno>

namespace win {

int ErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return kErrorSuccess;
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kErrorAccessDenied;
    case EROFS:
      return kErrorWriteProtect;
    case EMFILE:
    case ENFILE:
      return kErrorTooManyOpenFiles;
    case EBADF:
      return kErrorInvalidHandle;
    case ENOMEM:
      return kErrorNotEnoughMemory;
    // A lock refused without waiting, such as flock with LOCK_NB on a held file, ends here and
    // reads as a sharing violation.
    case EWOULDBLOCK:
      return kErrorSharingViolation;
    case EEXIST:
      return kErrorAlreadyExists;
    case EINVAL:
      return kErrorInvalidParameter;
    case ENOSPC:
    case EDQUOT:
      return kErrorDiskFull;
    case EFBIG:
      return kErrorFileTooLarge;
    case ENAMETOOLONG:
      return kErrorFilenameExcedRange;
    case ENOTEMPTY:
      return kErrorDirNotEmpty;
    case ESPIPE:
      return kErrorSeek;
    case EIO:
      return kErrorGenFailure;
    default:
      return kErrorGenFailure;
  }
}

// Reads errno at once, so it must follow the failing call before anything else can change errno.
int LastError() {
  return ErrorFromErrno(errno);
}

}  // namespace win
