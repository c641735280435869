/*
 * Small helpers for the paths of an import: ordering a selection, testing and splitting file
 * names, numbering copy names, checking field length and finding the folder the dialog opened.
 */
#include "import/ImportPaths.h"

#include <algorithm>
#include <functional>

#include "platform/Text.h"
#include "store/SongRecord.h"

void SortSelection(std::vector<std::string>& paths) {
  // std::string compares its bytes as unsigned char.
  std::sort(paths.begin(), paths.end(), std::greater<>());
}

bool HasMp3Extension(std::string_view path) {
  return path.size() >= 4 && text::EqualsNoCase(path.substr(path.size() - 4), ".mp3");
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view BaseNameOf(std::string_view fileName) {
  // A name shorter than four bytes gives an empty base name.
  return fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
}

std::string NumberedCopyPath(std::string_view wantedPath, int n) {
  // A path shorter than four bytes keeps nothing, so the result is just n and ".mp3".
  std::string path(wantedPath.substr(0, wantedPath.size() >= 4 ? wantedPath.size() - 4 : 0));
  path += std::to_string(n);
  path += ".mp3";
  return path;
}

bool FitsPathField(std::string_view path) {
  return path.size() < kPathSize;
}

std::string SelectionFolder(std::string_view pathName, bool severalFiles) {
  std::string_view folder = pathName;
  if (!severalFiles) {
    const std::size_t slash = pathName.rfind('/');
    folder = slash == std::string_view::npos ? std::string_view() : pathName.substr(0, slash);
  }
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  // A single file at the root, such as "/song.mp3", leaves an empty folder, which becomes "/". A
  // name with no "/" at all gives an empty folder.
  if (folder.empty() && !pathName.empty() && pathName.front() == '/') return "/";
  return std::string(folder);
}
