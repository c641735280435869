/*
 * Turns the paths of a drop into one flat list of files. Non-folders pass through unchanged, and
 * each folder is replaced by the ".mp3" entries found walking it.
 */
#include "import/DroppedPaths.h"

#include <filesystem>
#include <system_error>

#include "import/ImportPaths.h"

std::vector<std::string> ExpandDroppedPaths(const std::vector<std::string>& paths) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    // If the status cannot be read, or the path is a link to a folder, it is not treated as a
    // folder and goes into the list unchanged.
    if (!fs::is_directory(fs::symlink_status(path, error))) {
      files.push_back(path);
      continue;
    }
    fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied,
                                          error);
    // The walk of a folder stops at its first error and keeps the files found before it.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      std::error_code ignored;
      const std::string found = walk->path().string();
      // An entry such as a folder named "x.mp3" still reports as a folder here and is left out.
      if (HasMp3Extension(found) && !walk->is_directory(ignored)) files.push_back(found);
    }
  }
  return files;
}
