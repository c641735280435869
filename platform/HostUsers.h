#pragma once

#include <cstdint>

// The host's conduit-manager and user-data libraries, as plain functions over the host's world:
// "users.ini" and the folders under the desktop home. Inputs, outputs and results are those of
// the host's ordinals: a buffer and a pointer to its size; the size is updated to the bytes
// needed (with the NUL).
namespace host {

inline constexpr int kCoreDirUnavailable = -1010;
inline constexpr int kUserNotFound = -1;
inline constexpr int kBufferTooSmall = -2;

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

}  // namespace host
