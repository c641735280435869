#include "platform/HostUsers.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DesktopHome.h"
#include "platform/FileSystem.h"

namespace host {

namespace {

struct HostUser {
  std::uint32_t id = 0;
  std::string name;
  std::string directory;
};

constexpr std::size_t kMaxUsersFile = 1 << 20;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A user's directory is one folder under the core directory, never a way out of it.
bool IsSafeFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// users.ini: one "[user]" section per user, in the host's order, with "id", "name" and
// "directory". Without the file the host has one user named after the login name.
std::vector<HostUser> LoadUsers() {
  const std::string home = platform::DesktopHome();
  std::vector<std::byte> bytes;
  if (home.empty() || platform::ReadFilePrefix(home + "/users.ini", kMaxUsersFile, bytes) != 0) {
    const std::string login = platform::LoginName();
    return {HostUser{1, login, login}};
  }
  std::vector<HostUser> users;
  bool inUser = false;
  bool hasId = false;
  const auto finish = [&] {
    if (inUser && !hasId) users.pop_back();
  };
  std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      finish();
      inUser = line == "[user]";
      hasId = false;
      if (inUser) users.emplace_back();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inUser || equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    HostUser& user = users.back();
    if (key == "id") {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), user.id);
      hasId = ec == std::errc() && ptr == value.data() + value.size();
    } else if (key == "name") {
      user.name = value;
    } else if (key == "directory") {
      user.directory = value;
    }
  }
  finish();
  return users;
}

int CopyOut(std::string_view value, char* buffer, int* size) {
  if (buffer == nullptr || size == nullptr || *size <= 0) return kBufferTooSmall;
  const int needed = static_cast<int>(value.size()) + 1;
  if (needed > *size) {
    *size = needed;
    buffer[0] = '\0';
    return kBufferTooSmall;
  }
  std::memcpy(buffer, value.data(), value.size());
  buffer[value.size()] = '\0';
  *size = needed;
  return 0;
}

const HostUser* FindUser(const std::vector<HostUser>& users, std::uint32_t id) {
  for (const HostUser& user : users)
    if (user.id == id) return &user;
  return nullptr;
}

}  // namespace

int GetCorePath(char* buffer, int* size) {
  const std::string home = platform::DesktopHome();
  // The host's own world exists whenever the host runs.
  if (home.empty() || platform::CreateFolders(home) != 0) return kCoreDirUnavailable;
  // The core directory must fit the caller's buffer whole; a cut path would name another folder.
  if (CopyOut(home + "/core", buffer, size) != 0) return kCoreDirUnavailable;
  return 0;
}

int GetUserCount() {
  return static_cast<int>(LoadUsers().size());
}

int GetUserIdAt(int index, std::uint32_t* id) {
  const std::vector<HostUser> users = LoadUsers();
  if (id == nullptr || index < 0 || static_cast<std::size_t>(index) >= users.size())
    return kUserNotFound;
  *id = users[static_cast<std::size_t>(index)].id;
  return 0;
}

int GetUserName(std::uint32_t id, char* buffer, int* size) {
  const std::vector<HostUser> users = LoadUsers();
  const HostUser* user = FindUser(users, id);
  // A name holding a zero byte would read as a shorter one: another user's name.
  if (user == nullptr || user->name.find('\0') != std::string::npos) {
    if (buffer && size && *size > 0) buffer[0] = '\0';
    return kUserNotFound;
  }
  return CopyOut(user->name, buffer, size);
}

int GetUserDirectory(std::uint32_t id, char* buffer, int* size) {
  const std::vector<HostUser> users = LoadUsers();
  const HostUser* user = FindUser(users, id);
  if (user == nullptr || !IsSafeFolderName(user->directory)) {
    if (buffer && size && *size > 0) buffer[0] = '\0';
    return kUserNotFound;
  }
  return CopyOut(user->directory, buffer, size);
}

int GetInstallDirectory(char* buffer, int* size) {
  const std::string home = platform::DesktopHome();
  if (home.empty()) return kUserNotFound;
  return CopyOut(home + "/install/", buffer, size);
}

}  // namespace host
