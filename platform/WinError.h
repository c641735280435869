#pragma once

#include <cstdint>

// Windows error codes that results of the system carry, produced from errno in one place.
namespace win {

inline constexpr int kErrorSuccess = 0;
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorPathNotFound = 3;
inline constexpr int kErrorTooManyOpenFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorInvalidHandle = 6;
inline constexpr int kErrorNotEnoughMemory = 8;
inline constexpr int kErrorWriteProtect = 19;
inline constexpr int kErrorSeek = 25;
inline constexpr int kErrorWriteFault = 29;
inline constexpr int kErrorReadFault = 30;
inline constexpr int kErrorGenFailure = 31;
inline constexpr int kErrorSharingViolation = 32;
inline constexpr int kErrorLockViolation = 33;
inline constexpr int kErrorHandleEof = 38;
inline constexpr int kErrorFileExists = 80;
inline constexpr int kErrorInvalidParameter = 87;
inline constexpr int kErrorDiskFull = 112;
inline constexpr int kErrorInsufficientBuffer = 122;
inline constexpr int kErrorInvalidName = 123;
inline constexpr int kErrorDirNotEmpty = 145;
inline constexpr int kErrorAlreadyExists = 183;
inline constexpr int kErrorFilenameExcedRange = 206;
inline constexpr int kErrorFileTooLarge = 223;  // past the file-size limit (ulimit -f)
inline constexpr int kErrorMoreData = 234;
// ERROR_STOPPED_ON_SYMLINK: a file of ours is a symbolic link, which is never written through
inline constexpr int kErrorStoppedOnSymlink = 681;
inline constexpr int kErrorBadDatabase = 1009;  // ERROR_BADDB: a damaged registry file
inline constexpr int kErrorBadPathname = 161;

// Maps an errno value to the Windows error code with the same meaning.
int ErrorFromErrno(int error);

// ErrorFromErrno(errno), for the call that just failed.
int LastError();

}  // namespace win
