#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// A stand-in host home of its own for one fuzzing process, on a memory file system when there is
// one: the safe writes flush every file, and a disk would make each input cost milliseconds.
namespace fuzzsupport {

inline const std::string& ScratchHome() {
  // Removed at exit: a memory file system keeps what is left behind until the machine restarts.
  struct Folder {
    std::string path;
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder home = [] {
    std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/ziduz-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    ::setenv("ZIDUZ_DESKTOP_HOME", pattern.c_str(), 1);
    return Folder{pattern};
  }();
  return home.path;
}

// Replaces the file's bytes; aborts when it cannot, since every later check would be void.
inline void WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The file's bytes; "missing" tells a missing file from an empty one.
inline std::string ReadWhole(const std::string& path, bool* missing = nullptr) {
  std::string out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (missing) *missing = fd < 0;
  if (fd < 0) return out;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return out;
}

// The names in a folder, to see that a read left nothing behind.
inline std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) names.insert(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

// Removes every plain file in a folder (not below it), so that one input never sees another's.
inline void ClearFolder(const std::string& folder) {
  for (const std::string& name : FolderNames(folder))
    if (name != "." && name != "..") ::unlink((folder + "/" + name).c_str());
}

}  // namespace fuzzsupport
