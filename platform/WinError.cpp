#include "platform/WinError.h"

#include <cerrno>
#include <utility>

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

int LastError() {
  return ErrorFromErrno(errno);
}

const char* DescribeError(int code) {
  switch (code) {
    case kErrorSuccess:
      return "success";
    case kErrorFileNotFound:
      return "not found";
    case kErrorPathNotFound:
      return "a folder on the way is missing or is not a folder";
    case kErrorTooManyOpenFiles:
      return "too many open files";
    case kErrorAccessDenied:
      return "access denied";
    case kErrorInvalidHandle:
      return "the file is not open";
    case kErrorNotEnoughMemory:
      return "not enough memory";
    case kErrorInvalidData:
      return "the file holds an entry that cannot be used";
    case kErrorWriteProtect:
      return "the file system is read-only";
    case kErrorSeek:
      return "the file cannot be positioned";
    case kErrorGenFailure:
      return "an input/output error";
    case kErrorSharingViolation:
      return "in use by another program";
    case kErrorAlreadyExists:
    case kErrorFileExists:
      return "already exists";
    case kErrorInvalidParameter:
      return "invalid argument";
    case kErrorDiskFull:
      return "the disk is full";
    case kErrorInvalidName:
      return "the name is not valid";
    case kErrorFilenameExcedRange:
      return "the name is too long";
    case kErrorDirNotEmpty:
      return "the folder is not empty";
    case kErrorBadDatabase:
      return "the file is damaged";
    case kErrorFileTooLarge:
      return "the file is too large";
    default:
      return "a system error";
  }
}

std::string ErrorDetail::Message() const {
  std::string message = what;
  if (!path.empty()) message += (message.empty() ? "" : " ") + path;
  message += ": ";
  message += reason.empty() ? DescribeError(code) : reason;
  if (code != 0) message += " (error " + std::to_string(code) + ")";
  return message;
}

ErrorDetail Detail(int code, std::string what, std::string path, std::string reason) {
  return ErrorDetail{code, std::move(what), std::move(path), std::move(reason)};
}

}  // namespace win
