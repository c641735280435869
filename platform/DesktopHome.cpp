/*
 * Chooses the host's state folder from environment variables in a fixed order, finds the login
 * name, and creates a folder path one component at a time.
 */
#include "platform/DesktopHome.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/WinError.h"

namespace platform {

std::string DesktopHome() {
  std::string home;
  if (const char* own = std::getenv("ZIDUZ_DESKTOP_HOME"); own && *own) {
    home = own;
  } else if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    home = std::string(data) + "/ziduz-desktop";
  } else if (const char* user = std::getenv("HOME"); user && *user) {
    home = std::string(user) + "/.local/share/ziduz-desktop";
  } else {
    return {};
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string LoginName() {
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
    return entry->pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "user";
}

int CreateFolders(const std::string& path) {
  std::string partial;
  std::size_t start = 0;
  // The <= also handles the last component. A leading "/" yields an empty first prefix, which is
  // skipped.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    partial = path.substr(0, slash);
    // An entry that already exists counts as made.
    if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
      return win::LastError();
    start = slash + 1;
  }
  return 0;
}

}  // namespace platform
