#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/DesktopHome.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/RegistryHive.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "platform/WinError.h"

namespace platform {

namespace {

constexpr std::size_t kMaxRegistryFile = 16 << 20;

// Internal steps give what failed by value; code 0 when nothing did.
win::ErrorDetail Fail(int code, std::string what, std::string path, std::string reason = {}) {
  return win::Detail(code, std::move(what), std::move(path), std::move(reason));
}

// The public calls give the code and hand the detail over.
int Give(win::ErrorDetail outcome, win::ErrorDetail& detail) {
  detail = std::move(outcome);
  return detail.code;
}

bool ValidText(std::string_view s) {
  return s.find('\0') == std::string_view::npos;
}

// A key path is one line of the file: a line break in it would damage the file.
bool ValidKeyPath(std::string_view s) {
  return s.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

std::string KeyName(RegistryRoot root, std::string_view path) {
  std::string name(RegistryRootName(root));
  if (!path.empty()) name += '\\' + std::string(path);
  return name;
}

// Keeps a damaged file aside under a name of its own, never over an earlier one: link() fails
// when the name is taken. The name it was kept as, or empty when it could not be moved.
std::string SetAside(const std::string& path) {
  const std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string aside = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    if (::link(path.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    if (::unlink(path.c_str()) != 0) {
      ::unlink(aside.c_str());
      return {};
    }
    return aside;
  }
  return {};
}

// Reads the file's text for a lookup; a missing file reads as empty.
win::ErrorDetail ReadText(std::vector<std::byte>& bytes, std::string& path) {
  bytes.clear();
  path = RegistryFilePath();
  if (path.empty())
    return Fail(win::kErrorPathNotFound, "finding the registry file", {},
                "neither ZIDUZ_DESKTOP_HOME nor a home folder is set");
  const int error = ReadFilePrefix(path, kMaxRegistryFile + 1, bytes);
  if (error == win::kErrorFileNotFound) {
    bytes.clear();
    return {};
  }
  if (error != 0) return Fail(error, "reading the registry file", path);
  if (bytes.size() > kMaxRegistryFile)
    return Fail(win::kErrorBadDatabase, "reading the registry file", path,
                "the file is larger than " + std::to_string(kMaxRegistryFile) + " bytes");
  return {};
}

// Reads the hive for a change; a missing file is an empty hive. A damaged one gives error 1009
// with the line and cause.
win::ErrorDetail LoadHive(RegistryHive& hive) {
  hive = RegistryHive();
  std::vector<std::byte> bytes;
  std::string path;
  if (win::ErrorDetail read = ReadText(bytes, path); read.Failed()) return read;
  std::string why;
  if (!hive.Parse(std::move(bytes), why))
    return Fail(win::kErrorBadDatabase, "reading the registry file", path,
                "the file is damaged, " + why);
  return {};
}

// The exclusive lock on "registry.ini.lock" that every read-modify-write holds. It waits for the
// holder rather than polling: a poller can lose the lock to a busy writer again and again.
class WriterLock {
 public:
  win::ErrorDetail Acquire(const std::string& registryPath) {
    const std::string lockPath = registryPath + ".lock";
    // Never through a link in the lock file's place.
    if (const int error = OpenLockFile(lockPath, m_fd))
      return Fail(error, "opening the registry's lock file", lockPath);
    while (::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) return Fail(win::LastError(), "locking the registry file", lockPath);
    }
    return {};
  }
  ~WriterLock() {
    if (m_fd >= 0) ::close(m_fd);
  }

 private:
  int m_fd = -1;
};

// Runs `change` on the hive under the exclusive lock and writes the result safely. A damaged file
// is moved aside and reported, and the change fails with error 1009: the next change starts a new
// file, and nobody's values are dropped without a word. `change` reports through its `changed`.
template <typename Change>
win::ErrorDetail UpdateHive(Change change) {
  const std::string path = RegistryFilePath();
  if (path.empty())
    return Fail(win::kErrorPathNotFound, "finding the registry file", {},
                "neither ZIDUZ_DESKTOP_HOME nor a home folder is set");
  const std::size_t slash = path.rfind('/');
  if (const int error = CreateFolders(path.substr(0, slash)))
    return Fail(error, "creating the folder", path.substr(0, slash));
  WriterLock lock;
  if (win::ErrorDetail locked = lock.Acquire(path); locked.Failed()) return locked;
  RegistryHive hive;
  if (win::ErrorDetail loaded = LoadHive(hive); loaded.Failed()) {
    if (loaded.code == win::kErrorBadDatabase) {
      const std::string aside = SetAside(path);
      loaded.reason += aside.empty() ? "; it could not be moved aside" : "; it is kept as " + aside;
    }
    return loaded;
  }
  bool changed = false;
  change(hive, changed);
  if (!changed) return {};
  const std::string content = hive.Serialize();
  // A file the reader would refuse as too large must never be written.
  if (content.size() > kMaxRegistryFile)
    return Fail(win::kErrorNotEnoughMemory, "writing the registry file", path,
                "it would grow past " + std::to_string(kMaxRegistryFile) + " bytes");
  if (const int error =
          WriteFileSafely(path, std::as_bytes(std::span(content.data(), content.size()))))
    return Fail(error, "writing the registry file", path);
  return {};
}

// One pass over the file for one key and, when `name` is given, one of its values: a read
// builds no hive and never changes the file.
win::ErrorDetail Scan(RegistryRoot root, std::string_view path, std::string_view name,
                      RegistryScan& out) {
  std::vector<std::byte> bytes;
  std::string file;
  if (win::ErrorDetail read = ReadText(bytes, file); read.Failed()) return read;
  std::string why;
  if (!ScanRegistryText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        root, path, name, out, why))
    return Fail(win::kErrorBadDatabase, "reading the registry file", file,
                "the file is damaged, " + why);
  return {};
}

win::ErrorDetail OpenKey(RegistryRoot root, std::string_view path, RegistryKey& out) {
  if (!ValidKeyPath(path))
    return Fail(win::kErrorInvalidParameter, "opening the key", {}, "a line break in its name");
  const std::string normalized = NormalizeRegistryPath(path);
  RegistryScan scan;
  if (win::ErrorDetail scanned = Scan(root, normalized, {}, scan); scanned.Failed()) return scanned;
  if (!normalized.empty() && !scan.keyFound)
    return Fail(win::kErrorFileNotFound, "opening the key", KeyName(root, normalized));
  out = RegistryKey{root, normalized};
  return {};
}

win::ErrorDetail CreateKey(RegistryRoot root, std::string_view path, RegistryKey& out) {
  if (!ValidKeyPath(path))
    return Fail(win::kErrorInvalidParameter, "creating the key", {}, "a line break in its name");
  const std::string normalized = NormalizeRegistryPath(path);
  win::ErrorDetail updated = UpdateHive([&](RegistryHive& hive, bool& changed) {
    // Every missing level is created, as the system does one level at a time.
    std::size_t end = 0;
    while (!normalized.empty()) {
      end = normalized.find('\\', end + 1);
      const std::string_view level = std::string_view(normalized).substr(0, end);
      if (hive.FindKey(root, level) == RegistryHive::kNone) {
        hive.AddKey(root, level);
        changed = true;
      }
      if (end == std::string::npos) break;
    }
  });
  if (updated.Failed()) return updated;
  out = RegistryKey{root, normalized};
  return {};
}

win::ErrorDetail GetString(const RegistryKey& key, std::string_view name, std::string& value) {
  value.clear();
  const std::string path = NormalizeRegistryPath(key.path);
  RegistryScan scan;
  if (win::ErrorDetail scanned = Scan(key.root, path, name, scan); scanned.Failed()) return scanned;
  if (!scan.keyFound)
    return Fail(win::kErrorFileNotFound, "opening the key", KeyName(key.root, path));
  if (!scan.value)
    return Fail(win::kErrorFileNotFound, "reading the value \"" + std::string(name) + "\" of",
                KeyName(key.root, path));
  value = std::move(*scan.value);
  return {};
}

win::ErrorDetail SetString(const RegistryKey& key, std::string_view name, std::string_view value) {
  if (!ValidKeyPath(key.path) || !ValidText(name) || !ValidText(value))
    return Fail(win::kErrorInvalidParameter, "writing a value", {},
                "a NUL in the text or a line break in the key's name");
  const std::string path = NormalizeRegistryPath(key.path);
  return UpdateHive([&](RegistryHive& hive, bool& changed) {
    hive.SetValue(hive.AddKey(key.root, path), name, value);
    changed = true;
  });
}

win::ErrorDetail DeleteKey(RegistryRoot root, std::string_view path) {
  if (!ValidKeyPath(path))
    return Fail(win::kErrorInvalidParameter, "deleting a key", {},
                "a line break in the key's name");
  const std::string normalized = NormalizeRegistryPath(path);
  // The root itself is never removed whole.
  if (normalized.empty())
    return Fail(win::kErrorAccessDenied, "deleting a key", {}, "it is a root");
  return UpdateHive(
      [&](RegistryHive& hive, bool& changed) { changed = hive.RemoveKeys(root, normalized) != 0; });
}

win::ErrorDetail SubKeys(RegistryRoot root, std::string_view path,
                         std::vector<std::string>& names) {
  names.clear();
  if (!ValidKeyPath(path))
    return Fail(win::kErrorInvalidParameter, "listing keys", {}, "a line break in the key's name");
  RegistryHive hive;
  if (win::ErrorDetail loaded = LoadHive(hive); loaded.Failed()) return loaded;
  names = hive.SubKeyNames(root, NormalizeRegistryPath(path));
  return {};
}

}  // namespace

bool ParseRegistryRoot(std::string_view name, RegistryRoot& out) {
  if (text::EqualsNoCase(name, "HKEY_LOCAL_MACHINE") || text::EqualsNoCase(name, "HKLM")) {
    out = RegistryRoot::kLocalMachine;
    return true;
  }
  if (text::EqualsNoCase(name, "HKEY_CURRENT_USER") || text::EqualsNoCase(name, "HKCU")) {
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
  return OpenKey(root, path, out).code;
}

int RegistryOpenKey(RegistryRoot root, std::string_view path, RegistryKey& out,
                    win::ErrorDetail& detail) {
  return Give(OpenKey(root, path, out), detail);
}

int RegistryCreateKey(RegistryRoot root, std::string_view path, RegistryKey& out) {
  return CreateKey(root, path, out).code;
}

int RegistryCreateKey(RegistryRoot root, std::string_view path, RegistryKey& out,
                      win::ErrorDetail& detail) {
  return Give(CreateKey(root, path, out), detail);
}

int RegistryGetString(const RegistryKey& key, std::string_view name, std::string& value) {
  return GetString(key, name, value).code;
}

int RegistryGetString(const RegistryKey& key, std::string_view name, std::string& value,
                      win::ErrorDetail& detail) {
  return Give(GetString(key, name, value), detail);
}

int RegistrySetString(const RegistryKey& key, std::string_view name, std::string_view value) {
  return SetString(key, name, value).code;
}

int RegistrySetString(const RegistryKey& key, std::string_view name, std::string_view value,
                      win::ErrorDetail& detail) {
  return Give(SetString(key, name, value), detail);
}

int RegistryDeleteKey(RegistryRoot root, std::string_view path) {
  return DeleteKey(root, path).code;
}

int RegistryDeleteKey(RegistryRoot root, std::string_view path, win::ErrorDetail& detail) {
  return Give(DeleteKey(root, path), detail);
}

int RegistrySubKeys(RegistryRoot root, std::string_view path, std::vector<std::string>& names) {
  return SubKeys(root, path, names).code;
}

int RegistrySubKeys(RegistryRoot root, std::string_view path, std::vector<std::string>& names,
                    win::ErrorDetail& detail) {
  return Give(SubKeys(root, path, names), detail);
}

}  // namespace platform
