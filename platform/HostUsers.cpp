#include "platform/HostUsers.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "platform/DesktopHome.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace hostusers {

namespace {

constexpr std::uint32_t kNoUser = 0xFFFFFFFF;

// One user as read: texts are views of the file's bytes (or of the login name).
struct UserEntry {
  std::uint32_t id = 0;
  std::string_view name;
  std::string_view directory;
  std::size_t line = 0;  // where its section starts
};

std::uint64_t MixId(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return x;
}

std::uint64_t HashName(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return MixId(hash);
}

// An open-addressing table of entry indices, at most half full: no allocation per user.
class EntryTable {
 public:
  explicit EntryTable(std::size_t entries) {
    std::size_t size = 16;
    while (size < entries * 2 + 2) size *= 2;
    m_slots.assign(size, kNoUser);
  }
  // The index of the entry that `same` says is equal, else adds `index` and gives kNoUser.
  template <typename Same>
  std::uint32_t FindOrAdd(std::uint64_t hash, std::uint32_t index, Same same) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (m_slots[slot] == kNoUser) {
        m_slots[slot] = index;
        return kNoUser;
      }
      if (same(m_slots[slot])) return m_slots[slot];
    }
  }
  template <typename Same>
  std::uint32_t Find(std::uint64_t hash, Same same) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (m_slots[slot] == kNoUser) return kNoUser;
      if (same(m_slots[slot])) return m_slots[slot];
    }
  }

 private:
  std::vector<std::uint32_t> m_slots;
};

}  // namespace

struct UsersReading {
  std::vector<std::byte> content;
  std::string login;  // the embedded default's name and directory
  std::vector<UserEntry> list;
  EntryTable byId{0};
  win::ErrorDetail problem;  // code 0 when the list can be used
};

namespace {

thread_local const UsersReading* t_pinned = nullptr;

constexpr char kReadingUsers[] = "reading the host's users from";

// Hands the detail to the caller with the result the host's ordinal gives.
int Fail(win::ErrorDetail& out, win::ErrorDetail detail, int result) {
  out = std::move(detail);
  return result;
}

// A user's directory is one folder under the core directory, never a way out of it.
bool IsSafeFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string Quoted(std::string_view s) {
  std::string quoted;
  quoted.reserve(s.size() + 2);
  quoted += '"';
  quoted += s;
  quoted += '"';
  return quoted;
}

// One "[user]" section while it is read.
struct PendingUser {
  std::size_t line = 0;
  std::optional<std::uint32_t> id;
  std::optional<std::string_view> name;
  std::optional<std::string_view> directory;
};

class UsersParser {
 public:
  // `byId` receives every user's index by id, for the lookups that follow.
  UsersParser(std::vector<UserEntry>& users, EntryTable& byId) : m_users(users), m_byId(byId) {}

  // The cause of the first entry that cannot be used, with its line; nothing when all can.
  std::optional<std::string> Parse(std::string_view content) {
    // A file saved by an editor may start with a byte-order mark.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    m_users.reserve(content.size() / 40);  // the smallest user takes about 40 bytes
    std::size_t number = 0;
    while (!content.empty()) {
      ++number;
      const std::size_t end = content.find('\n');
      const std::string_view line = text::TrimBlanks(content.substr(0, end));
      content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
      if (!Line(number, line)) break;
    }
    if (!m_error) Finish();
    // A repeat before the first bad line comes first: entries are checked in the file's order.
    if (std::optional<std::string> repeat = FirstRepeat()) m_error = std::move(repeat);
    if (m_error) m_users.clear();
    return m_error;
  }

 private:
  bool Bad(std::size_t line, const std::string& why) {
    m_error = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  bool Line(std::size_t number, std::string_view line) {
    if (line.empty() || line.front() == '#' || line.front() == ';') return true;
    if (line.front() == '[') {
      if (line.back() != ']') return Bad(number, "a section name without its \"]\"");
      if (!Finish()) return false;
      if (line == "[user]") m_current = PendingUser{number, {}, {}, {}};
      return true;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return Bad(number, "neither a [section] nor a key = value: " + Quoted(line));
    if (!m_current) return true;  // a section of someone else's
    const std::string_view key = text::TrimBlanks(line.substr(0, equals));
    const std::string_view value = text::TrimBlanks(line.substr(equals + 1));
    if (key == "id") {
      if (m_current->id) return Bad(number, "a second id for the same user");
      std::uint32_t id = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
      if (value.empty() || ec != std::errc() || ptr != value.data() + value.size())
        return Bad(number, "the id " + Quoted(value) + " is not a number from 0 to 4294967295");
      m_current->id = id;
    } else if (key == "name") {
      if (m_current->name) return Bad(number, "a second name for the same user");
      m_current->name = value;
    } else if (key == "directory") {
      if (m_current->directory) return Bad(number, "a second directory for the same user");
      if (!IsSafeFolderName(value))
        return Bad(number, "the directory " + Quoted(value) + " is not the name of one folder");
      m_current->directory = value;
    }
    return true;
  }

  // Checks and keeps the user whose section ends here.
  bool Finish() {
    if (!m_current) return true;
    const PendingUser user = *m_current;
    m_current.reset();
    if (!user.id) return Bad(user.line, "the user has no id");
    if (!user.name) return Bad(user.line, "the user has no name");
    if (!user.directory) return Bad(user.line, "the user has no directory");
    m_users.push_back(UserEntry{*user.id, *user.name, *user.directory, user.line});
    return true;
  }

  std::optional<std::string> FirstRepeat() {
    m_byId = EntryTable(m_users.size());
    EntryTable names(m_users.size());
    for (std::uint32_t i = 0; i < m_users.size(); ++i) {
      const UserEntry& user = m_users[i];
      const std::uint32_t sameId = m_byId.FindOrAdd(
          MixId(user.id), i, [&](std::uint32_t j) { return m_users[j].id == user.id; });
      if (sameId != kNoUser)
        return "line " + std::to_string(user.line) + ": the id " + std::to_string(user.id) +
               " is also the id of the user at line " + std::to_string(m_users[sameId].line);
      const std::uint32_t sameName = names.FindOrAdd(
          HashName(user.name), i, [&](std::uint32_t j) { return m_users[j].name == user.name; });
      if (sameName != kNoUser)
        return "line " + std::to_string(user.line) + ": the name " + Quoted(user.name) +
               " is also the name of the user at line " + std::to_string(m_users[sameName].line);
    }
    return std::nullopt;
  }

  std::vector<UserEntry>& m_users;
  EntryTable& m_byId;  // filled by FirstRepeat
  std::optional<PendingUser> m_current;
  std::optional<std::string> m_error;
};

// Reads users.ini whole or not at all. Without the file the host has one user named after the
// login name; a file that exists but cannot be read is a problem to report, never a reason to
// fall back to that user.
void LoadUsers(UsersReading& out) {
  const std::string home = platform::DesktopHome();
  if (home.empty()) {
    out.problem = win::Detail(win::kErrorPathNotFound, kReadingUsers, "users.ini",
                              "neither ZIDUZ_DESKTOP_HOME nor a home folder is set");
    return;
  }
  const std::string path = home + "/users.ini";
  const int error = platform::ReadFilePrefix(path, kMaxUsersFile + 1, out.content);
  if (error == win::kErrorFileNotFound) {
    out.login = platform::LoginName();
    out.list.push_back(UserEntry{1, out.login, out.login, 0});
  } else if (error != 0) {
    out.problem = win::Detail(error, kReadingUsers, path);
  } else if (out.content.size() > kMaxUsersFile) {
    // Part of a file could name another user's folder: it is taken whole or not at all.
    out.problem =
        win::Detail(win::kErrorFileTooLarge, kReadingUsers, path,
                    "the file is larger than " + std::to_string(kMaxUsersFile) + " bytes");
  } else {
    const std::string_view text(reinterpret_cast<const char*>(out.content.data()),
                                out.content.size());
    if (std::optional<std::string> why = UsersParser(out.list, out.byId).Parse(text))
      out.problem = win::Detail(win::kErrorInvalidData, kReadingUsers, path, std::move(*why));
    return;
  }
  out.byId = EntryTable(out.list.size());
  for (std::uint32_t i = 0; i < out.list.size(); ++i)
    out.byId.FindOrAdd(MixId(out.list[i].id), i, [](std::uint32_t) { return false; });
}

// Runs `use` on the pinned snapshot, or on a fresh reading when none is pinned; `detail` starts
// as the reading's problem (code 0 when the users can be used).
template <typename Use>
auto WithUsers(win::ErrorDetail& detail, Use use) {
  if (t_pinned != nullptr) {
    detail = t_pinned->problem;
    return use(*t_pinned);
  }
  UsersReading users;
  LoadUsers(users);
  detail = users.problem;
  return use(users);
}

int CopyOut(std::string_view value, char* buffer, int* size, const char* what,
            win::ErrorDetail& detail) {
  if (buffer == nullptr || size == nullptr || *size <= 0)
    return Fail(detail, win::Detail(win::kErrorInvalidParameter, what, {}, "no buffer"),
                kBufferTooSmall);
  const int needed = static_cast<int>(value.size()) + 1;
  if (needed > *size) {
    const int given = *size;
    *size = needed;
    buffer[0] = '\0';
    return Fail(detail,
                win::Detail(win::kErrorInsufficientBuffer, what, std::string(value),
                            std::to_string(needed) + " bytes do not fit a buffer of " +
                                std::to_string(given)),
                kBufferTooSmall);
  }
  std::memcpy(buffer, value.data(), value.size());
  buffer[value.size()] = '\0';
  *size = needed;
  return 0;
}

void Clear(char* buffer, const int* size) {
  if (buffer != nullptr && size != nullptr && *size > 0) buffer[0] = '\0';
}

// The user with `id`, or the result to return: the file's problem or "no such user".
const UserEntry* FindUser(const UsersReading& users, std::uint32_t id, int& result,
                          win::ErrorDetail& detail) {
  if (users.problem.Failed()) {
    result = kUsersFileUnusable;
    return nullptr;
  }
  const std::uint32_t found =
      users.byId.Find(MixId(id), [&](std::uint32_t j) { return users.list[j].id == id; });
  if (found == kNoUser) {
    result = Fail(detail,
                  win::Detail(win::kErrorFileNotFound, "looking up the host's user with id",
                              std::to_string(id), "the host has no such user"),
                  kUserNotFound);
    return nullptr;
  }
  result = 0;
  return &users.list[found];
}

std::vector<HostUser> ToHostUsers(const std::vector<UserEntry>& entries) {
  std::vector<HostUser> users;
  users.reserve(entries.size());
  for (const UserEntry& entry : entries)
    users.push_back(HostUser{entry.id, std::string(entry.name), std::string(entry.directory)});
  return users;
}

}  // namespace

win::ErrorDetail ParseUsersFile(std::string_view content, const std::string& path,
                                std::vector<HostUser>& users) {
  std::vector<UserEntry> entries;
  EntryTable byId(0);
  const std::optional<std::string> why = UsersParser(entries, byId).Parse(content);
  users = ToHostUsers(entries);
  if (why) return win::Detail(win::kErrorInvalidData, kReadingUsers, path, *why);
  return {};
}

UsersSnapshot::UsersSnapshot() {
  if (t_pinned != nullptr) return;
  m_own = std::make_unique<UsersReading>();
  LoadUsers(*m_own);
  t_pinned = m_own.get();
}

UsersSnapshot::~UsersSnapshot() {
  if (m_own != nullptr && t_pinned == m_own.get()) t_pinned = nullptr;
}

int GetCorePath(char* buffer, int* size) {
  win::ErrorDetail detail;
  return GetCorePath(buffer, size, detail);
}

int GetCorePath(char* buffer, int* size, win::ErrorDetail& detail) {
  detail = {};
  const std::string home = platform::DesktopHome();
  if (home.empty())
    return Fail(detail,
                win::Detail(win::kErrorPathNotFound, "finding the host's data directory", {},
                            "neither ZIDUZ_DESKTOP_HOME nor a home folder is set"),
                kCoreDirUnavailable);
  // The host's own world exists whenever the host runs.
  if (const int error = platform::CreateFolders(home))
    return Fail(detail, win::Detail(error, "creating the host's folder", home),
                kCoreDirUnavailable);
  // The core directory must fit the caller's buffer whole; a cut path would name another folder.
  if (CopyOut(home + "/core", buffer, size, "the host's data directory", detail) != 0)
    return kCoreDirUnavailable;
  return 0;
}

int GetUserCount() {
  win::ErrorDetail detail;
  return GetUserCount(detail);
}

int GetUserCount(win::ErrorDetail& detail) {
  return WithUsers(detail,
                   [](const UsersReading& users) { return static_cast<int>(users.list.size()); });
}

int GetUserIdAt(int index, std::uint32_t* id) {
  win::ErrorDetail detail;
  return GetUserIdAt(index, id, detail);
}

int GetUserIdAt(int index, std::uint32_t* id, win::ErrorDetail& detail) {
  return WithUsers(detail, [&](const UsersReading& users) {
    if (users.problem.Failed()) return kUsersFileUnusable;
    if (id == nullptr || index < 0 || static_cast<std::size_t>(index) >= users.list.size())
      return Fail(detail,
                  win::Detail(win::kErrorInvalidParameter, "looking up the host's user at index",
                              std::to_string(index), "there is no such user"),
                  kUserNotFound);
    *id = users.list[static_cast<std::size_t>(index)].id;
    return 0;
  });
}

int GetUserName(std::uint32_t id, char* buffer, int* size) {
  win::ErrorDetail detail;
  return GetUserName(id, buffer, size, detail);
}

int GetUserName(std::uint32_t id, char* buffer, int* size, win::ErrorDetail& detail) {
  return WithUsers(detail, [&](const UsersReading& users) {
    int result = 0;
    const UserEntry* user = FindUser(users, id, result, detail);
    // A name holding a zero byte would read as a shorter one: another user's name.
    if (user == nullptr || user->name.find('\0') != std::string_view::npos) {
      Clear(buffer, size);
      if (user == nullptr) return result;
      return Fail(detail,
                  win::Detail(win::kErrorInvalidName, "reading the name of the host's user with id",
                              std::to_string(id), "the name holds a zero byte"),
                  kUserNotFound);
    }
    return CopyOut(user->name, buffer, size, "the name of the host's user", detail);
  });
}

int GetUserDirectory(std::uint32_t id, char* buffer, int* size) {
  win::ErrorDetail detail;
  return GetUserDirectory(id, buffer, size, detail);
}

int GetUserDirectory(std::uint32_t id, char* buffer, int* size, win::ErrorDetail& detail) {
  return WithUsers(detail, [&](const UsersReading& users) {
    int result = 0;
    const UserEntry* user = FindUser(users, id, result, detail);
    if (user == nullptr) {
      Clear(buffer, size);
      return result;
    }
    return CopyOut(user->directory, buffer, size, "the directory of the host's user", detail);
  });
}

int GetInstallDirectory(char* buffer, int* size) {
  win::ErrorDetail detail;
  return GetInstallDirectory(buffer, size, detail);
}

int GetInstallDirectory(char* buffer, int* size, win::ErrorDetail& detail) {
  detail = {};
  const std::string home = platform::DesktopHome();
  if (home.empty())
    return Fail(detail,
                win::Detail(win::kErrorPathNotFound, "finding the host's installation directory",
                            {}, "neither ZIDUZ_DESKTOP_HOME nor a home folder is set"),
                kUserNotFound);
  return CopyOut(home + "/install/", buffer, size, "the host's installation directory", detail);
}

int FindUserId(std::string_view name, std::uint32_t& id) {
  win::ErrorDetail detail;
  return FindUserId(name, id, detail);
}

int FindUserId(std::string_view name, std::uint32_t& id, win::ErrorDetail& detail) {
  id = 0;
  detail = {};
  const UsersSnapshot snapshot;
  // Each step's own detail is not the lookup's: a user skipped on the way is no failure.
  win::ErrorDetail step;
  // The host's count is compared as a 16-bit number.
  const auto count = static_cast<std::uint16_t>(GetUserCount(step));
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint32_t candidate = 0;
    if (GetUserIdAt(i, &candidate, step) != 0) continue;
    char buffer[kNameBufferSize];
    int size = sizeof buffer;
    if (GetUserName(candidate, buffer, &size, step) != 0) continue;
    if (std::string_view(buffer, static_cast<std::size_t>(size - 1)) == name) {
      id = candidate;
      return 0;
    }
  }
  if (t_pinned->problem.Failed()) return Fail(detail, t_pinned->problem, kUsersFileUnusable);
  return Fail(detail,
              win::Detail(win::kErrorFileNotFound, "looking up the host's user", std::string(name),
                          "the host has no user of that name"),
              kUserNotFound);
}

int ListUsers(std::vector<HostUser>& users) {
  win::ErrorDetail detail;
  return ListUsers(users, detail);
}

int ListUsers(std::vector<HostUser>& out, win::ErrorDetail& detail) {
  return WithUsers(detail, [&](const UsersReading& users) {
    out = ToHostUsers(users.list);
    return users.problem.Failed() ? kUsersFileUnusable : 0;
  });
}

}  // namespace hostusers
