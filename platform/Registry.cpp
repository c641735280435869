#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/DesktopHome.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "platform/WinError.h"

namespace platform {

namespace {

constexpr std::size_t kMaxRegistryFile = 16 << 20;
constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";

struct Value {
  std::string name;
  std::string data;
};

struct Key {
  RegistryRoot root;
  std::string path;
  std::vector<Value> values;
};

using Hive = std::vector<Key>;

std::string_view RootName(RegistryRoot root) {
  return root == RegistryRoot::kLocalMachine ? kLocalMachine : kCurrentUser;
}

// "a\\b\\\\c\\" becomes "a\\b\\c": empty components are dropped.
std::string NormalizePath(std::string_view path) {
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

bool ValidText(std::string_view s) {
  return s.find('\0') == std::string_view::npos;
}

// A key path is one line of the file: a line break in it would damage the file.
bool ValidKeyPath(std::string_view s) {
  return s.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + '"';
}

// Reads a quoted text at the start of `s`; false when it is malformed.
bool Unquote(std::string_view& s, std::string& out) {
  out.clear();
  if (s.empty() || s.front() != '"') return false;
  std::size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  if (i == s.size()) return false;
  s.remove_prefix(i + 1);
  return true;
}

Key* FindKey(Hive& hive, RegistryRoot root, std::string_view path) {
  for (Key& key : hive)
    if (key.root == root && text::EqualsNoCase(key.path, path)) return &key;
  return nullptr;
}

bool Parse(std::string_view content, Hive& hive) {
  hive.clear();
  Key* current = nullptr;
  // A file saved by hand may start with a byte-order mark and carry blanks around its lines.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return false;
      const std::string_view full = line.substr(1, line.size() - 2);
      const std::size_t slash = full.find('\\');
      RegistryRoot root;
      if (!ParseRegistryRoot(full.substr(0, slash), root)) return false;
      const std::string path = NormalizePath(
          slash == std::string_view::npos ? std::string_view() : full.substr(slash + 1));
      // A key written twice (by hand) is one key: its values would otherwise never be found.
      current = FindKey(hive, root, path);
      if (current == nullptr) current = &hive.emplace_back(Key{root, path, {}});
      continue;
    }
    if (current == nullptr) return false;
    Value value;
    if (!Unquote(line, value.name) || line.empty() || line.front() != '=') return false;
    line.remove_prefix(1);
    if (!Unquote(line, value.data) || !line.empty()) return false;
    current->values.push_back(std::move(value));
  }
  return true;
}

std::string Serialize(const Hive& hive) {
  std::string out = "; registry of the stand-in host\n";
  for (const Key& key : hive) {
    out += '[';
    out += RootName(key.root);
    if (!key.path.empty()) out += '\\' + key.path;
    out += "]\n";
    for (const Value& value : key.values) out += Quote(value.name) + '=' + Quote(value.data) + '\n';
    out += '\n';
  }
  return out;
}

// Keeps a damaged file aside under a name of its own, never over an earlier one: link() fails
// when the name is taken. False when it could not be moved.
bool SetAside(const std::string& path) {
  const std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string aside = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    if (::link(path.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (::unlink(path.c_str()) != 0) {
      ::unlink(aside.c_str());
      return false;
    }
    std::fprintf(stderr, "ziduz: the registry file %s was damaged and is kept as %s\n",
                 path.c_str(), aside.c_str());
    return true;
  }
  return false;
}

// Reads the hive; a missing file is an empty hive.
int LoadHive(const std::string& path, Hive& hive) {
  hive.clear();
  std::vector<std::byte> bytes;
  const int error = ReadFilePrefix(path, kMaxRegistryFile + 1, bytes);
  if (error == win::kErrorFileNotFound) return 0;
  if (error != 0) return error;
  if (bytes.size() > kMaxRegistryFile) return win::kErrorBadDatabase;
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return Parse(content, hive) ? 0 : win::kErrorBadDatabase;
}

// The exclusive lock on "registry.ini.lock" that every read-modify-write holds. It waits for the
// holder rather than polling: a poller can lose the lock to a busy writer again and again.
class WriterLock {
 public:
  int Acquire(const std::string& registryPath) {
    const std::string lockPath = registryPath + ".lock";
    m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file made by someone else may be read-only to us; flock works on it all the same.
    if (m_fd < 0 && errno == EACCES) m_fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return win::LastError();
    while (::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) return win::LastError();
    }
    return 0;
  }
  ~WriterLock() {
    if (m_fd >= 0) ::close(m_fd);
  }

 private:
  int m_fd = -1;
};

// Runs `change` on the hive under the exclusive lock and writes the result safely. A damaged file
// is moved aside and reported, and the change fails with error 1009: the next change starts a new
// file, and nobody's values are dropped without a word.
template <typename Change>
int UpdateHive(Change change) {
  const std::string path = RegistryFilePath();
  if (path.empty()) return win::kErrorPathNotFound;
  const std::size_t slash = path.rfind('/');
  if (const int error = CreateFolders(path.substr(0, slash))) return error;
  WriterLock lock;
  if (const int error = lock.Acquire(path)) return error;
  Hive hive;
  if (const int error = LoadHive(path, hive)) {
    if (error == win::kErrorBadDatabase) SetAside(path);
    return error;
  }
  bool changed = false;
  if (const int result = change(hive, changed)) return result;
  if (!changed) return 0;
  const std::string content = Serialize(hive);
  // A file the reader would refuse as too large must never be written.
  if (content.size() > kMaxRegistryFile) return win::kErrorNotEnoughMemory;
  return WriteFileSafely(path, std::as_bytes(std::span(content.data(), content.size())));
}

int ReadHive(Hive& hive) {
  const std::string path = RegistryFilePath();
  if (path.empty()) return win::kErrorPathNotFound;
  return LoadHive(path, hive);
}

}  // namespace

bool ParseRegistryRoot(std::string_view name, RegistryRoot& out) {
  if (text::EqualsNoCase(name, kLocalMachine) || text::EqualsNoCase(name, "HKLM")) {
    out = RegistryRoot::kLocalMachine;
    return true;
  }
  if (text::EqualsNoCase(name, kCurrentUser) || text::EqualsNoCase(name, "HKCU")) {
    out = RegistryRoot::kCurrentUser;
    return true;
  }
  return false;
}

std::string RegistryFilePath() {
  const std::string home = DesktopHome();
  return home.empty() ? std::string() : home + "/registry.ini";
}

int RegistryOpenKey(RegistryRoot root, std::string_view path, RegistryKey& out) {
  if (!ValidKeyPath(path)) return win::kErrorInvalidParameter;
  Hive hive;
  if (const int error = ReadHive(hive)) return error;
  const std::string normalized = NormalizePath(path);
  if (!normalized.empty() && FindKey(hive, root, normalized) == nullptr)
    return win::kErrorFileNotFound;
  out = RegistryKey{root, normalized};
  return 0;
}

int RegistryCreateKey(RegistryRoot root, std::string_view path, RegistryKey& out) {
  if (!ValidKeyPath(path)) return win::kErrorInvalidParameter;
  const std::string normalized = NormalizePath(path);
  const int error = UpdateHive([&](Hive& hive, bool& changed) {
    // Every missing level is created, as the system does one level at a time.
    std::size_t end = 0;
    while (!normalized.empty()) {
      end = normalized.find('\\', end + 1);
      const std::string level = normalized.substr(0, end);
      if (FindKey(hive, root, level) == nullptr) {
        hive.push_back(Key{root, level, {}});
        changed = true;
      }
      if (end == std::string::npos) break;
    }
    return 0;
  });
  if (error != 0) return error;
  out = RegistryKey{root, normalized};
  return 0;
}

int RegistryGetString(const RegistryKey& key, std::string_view name, std::string& value) {
  value.clear();
  Hive hive;
  if (const int error = ReadHive(hive)) return error;
  Key* found = FindKey(hive, key.root, NormalizePath(key.path));
  if (found == nullptr) return win::kErrorFileNotFound;
  for (const Value& candidate : found->values) {
    if (text::EqualsNoCase(candidate.name, name)) {
      value = candidate.data;
      return 0;
    }
  }
  return win::kErrorFileNotFound;
}

int RegistrySetString(const RegistryKey& key, std::string_view name, std::string_view value) {
  if (!ValidKeyPath(key.path) || !ValidText(name) || !ValidText(value))
    return win::kErrorInvalidParameter;
  const std::string path = NormalizePath(key.path);
  return UpdateHive([&](Hive& hive, bool& changed) {
    Key* found = FindKey(hive, key.root, path);
    if (found == nullptr) found = &hive.emplace_back(Key{key.root, path, {}});
    changed = true;
    for (Value& candidate : found->values) {
      if (text::EqualsNoCase(candidate.name, name)) {
        candidate.data = value;
        return 0;
      }
    }
    found->values.push_back(Value{std::string(name), std::string(value)});
    return 0;
  });
}

namespace {

// True when `path` is `key` itself or lies below it.
bool IsAtOrBelow(std::string_view path, std::string_view key) {
  if (key.empty()) return true;
  if (path.size() < key.size() || !text::EqualsNoCase(path.substr(0, key.size()), key))
    return false;
  return path.size() == key.size() || path[key.size()] == '\\';
}

}  // namespace

int RegistryDeleteKey(RegistryRoot root, std::string_view path) {
  if (!ValidKeyPath(path)) return win::kErrorInvalidParameter;
  const std::string normalized = NormalizePath(path);
  // The root itself is never removed whole.
  if (normalized.empty()) return win::kErrorAccessDenied;
  return UpdateHive([&](Hive& hive, bool& changed) {
    const auto before = hive.size();
    std::erase_if(hive, [&](const Key& key) {
      return key.root == root && IsAtOrBelow(key.path, normalized);
    });
    changed = hive.size() != before;
    return 0;
  });
}

int RegistrySubKeys(RegistryRoot root, std::string_view path, std::vector<std::string>& names) {
  names.clear();
  if (!ValidKeyPath(path)) return win::kErrorInvalidParameter;
  Hive hive;
  if (const int error = ReadHive(hive)) return error;
  const std::string normalized = NormalizePath(path);
  const std::size_t skip = normalized.empty() ? 0 : normalized.size() + 1;
  for (const Key& key : hive) {
    if (key.root != root || key.path.size() <= skip || !IsAtOrBelow(key.path, normalized)) continue;
    // A deeper key names its parent even when the parent was never written on its own.
    std::string name = key.path.substr(skip, key.path.find('\\', skip) - skip);
    bool known = false;
    for (const std::string& seen : names) known = known || text::EqualsNoCase(seen, name);
    if (!known) names.push_back(std::move(name));
  }
  return 0;
}

}  // namespace platform
