#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinError.h"

// The host's conduit-manager and user-data libraries, as plain functions over the host's world:
// "users.ini" and the folders under the desktop home. Inputs, outputs and results are those of
// the host's ordinals: a buffer and a pointer to its size; the size is updated to the bytes
// needed (with the NUL). Path buffers are sized for Linux paths.
namespace hostusers {

inline constexpr int kPathBufferSize = 4096;
inline constexpr int kNameBufferSize = 256;

inline constexpr int kCoreDirUnavailable = -1010;
inline constexpr int kUserNotFound = -1011;
inline constexpr int kBufferTooSmall = -1012;
inline constexpr int kUsersFileUnusable = -1013;  // users.ini exists but cannot be used

// A users.ini larger than this is refused whole.
inline constexpr std::size_t kMaxUsersFile = 4 << 20;

// Conduit manager, ordinal 88: the host's core (data) directory, without a trailing separator.
int GetCorePath(char* buffer, int* size);
// User data, ordinal 101: the number of users.
int GetUserCount();
// Ordinal 102: the ID of the user at `index`; 0 on success.
int GetUserIdAt(int index, std::uint32_t* id);
// Ordinal 103: the name of the user with `id`.
int GetUserName(std::uint32_t id, char* buffer, int* size);
// Ordinal 104: the name of the user's directory under the core directory.
int GetUserDirectory(std::uint32_t id, char* buffer, int* size);
// Ordinal 105: the installation directory, ending with a separator.
int GetInstallDirectory(char* buffer, int* size);

// The same calls with the same results, also handing back what a failed one ran into: the users
// file that could not be used and why, the core directory that could not be made, ... `detail`
// has code 0 when the call succeeded (GetUserCount gives the file's problem with its count of 0).
int GetCorePath(char* buffer, int* size, win::ErrorDetail& detail);
int GetUserCount(win::ErrorDetail& detail);
int GetUserIdAt(int index, std::uint32_t* id, win::ErrorDetail& detail);
int GetUserName(std::uint32_t id, char* buffer, int* size, win::ErrorDetail& detail);
int GetUserDirectory(std::uint32_t id, char* buffer, int* size, win::ErrorDetail& detail);
int GetInstallDirectory(char* buffer, int* size, win::ErrorDetail& detail);

struct HostUser {
  std::uint32_t id = 0;
  std::string name;
  std::string directory;
};

// users.ini: one "[user]" section per user, in the host's order, each with an "id" (a decimal
// number), a "name" and a "directory" (one folder name). Lines starting with "#" or ";" are
// comments; other sections are ignored. The first entry that is bad or repeats another's id or
// name makes the whole file unusable: which user was meant cannot be told. Returns the detail
// of that entry (line and cause) with `users` empty, or a detail with code 0.
win::ErrorDetail ParseUsersFile(std::string_view content, const std::string& path,
                                std::vector<HostUser>& users);

struct UsersReading;

// Holds one reading of the host's users for every call made on this thread while it lives, so
// that a walk over all users reads and parses the file once. Nested snapshots share the first.
class UsersSnapshot {
 public:
  UsersSnapshot();
  ~UsersSnapshot();
  UsersSnapshot(const UsersSnapshot&) = delete;
  UsersSnapshot& operator=(const UsersSnapshot&) = delete;

 private:
  std::unique_ptr<UsersReading> m_own;  // empty when an outer snapshot is in force
};

// The user lookup: the ID of the user named exactly `name` (byte-wise, case-sensitive), walking
// the users through the calls above. 0, kUserNotFound, or kUsersFileUnusable; `detail` says why.
int FindUserId(std::string_view name, std::uint32_t& id);
int FindUserId(std::string_view name, std::uint32_t& id, win::ErrorDetail& detail);
// Every user in the host's order. 0, or kUsersFileUnusable with `users` empty; `detail` says why.
int ListUsers(std::vector<HostUser>& users);
int ListUsers(std::vector<HostUser>& users, win::ErrorDetail& detail);

}  // namespace hostusers
