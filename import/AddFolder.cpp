/*
 * Finds the user's documents folder from the environment and the XDG user-dirs file, falling back
 * to ~/Documents, and creates the add folder inside it.
 */
#include "import/AddFolder.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/DesktopHome.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs file: a quoted path, absolute or "$HOME/...".
std::string DocumentsFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(in, line)) {
    // Only the first line with the key counts; a line holding just the opening quote makes rfind
    // land before the value and gives empty.
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    const std::size_t end = line.rfind('"');
    if (end < kKey.size()) return {};
    std::string value = line.substr(kKey.size(), end - kKey.size());
    constexpr std::string_view kHome = "$HOME";
    // With HOME=/home/a, "$HOME/Docs" becomes /home/a/Docs; any other value must be absolute, or
    // the caller falls back to ~/Documents.
    if (value.compare(0, kHome.size(), kHome) == 0) return home + value.substr(kHome.size());
    return value.empty() || value.front() != '/' ? std::string() : value;
  }
  return {};
}

}  // namespace

std::string DocumentsFolder() {
  const std::string home = Environment("HOME");
  if (home.empty()) return {};
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  const std::string documents = DocumentsFromUserDirs(config + "/user-dirs.dirs", home);
  return documents.empty() ? home + "/Documents" : documents;
}

std::string DefaultAddFolder() {
  const std::string documents = DocumentsFolder();
  if (documents.empty()) return {};
  const std::string folder = documents + "/My Ziduz";
  // Any non-zero result is taken as failure.
  if (platform::CreateFolders(folder) != 0) return {};
  return folder;
}
