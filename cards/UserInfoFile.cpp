#include "cards/UserInfoFile.h"

#include <array>

#include "cards/WordFile.h"

std::string UserInfoFilePath(const std::string& libraryFolder) {
  // Without a folder there is no path: a bare name would land in the working folder.
  if (libraryFolder.empty()) return {};
  return libraryFolder + kUserInfoFileName;
}

int ReadUserInfoFile(const std::string& libraryFolder, UserInfo& out) {
  std::array<std::int32_t, 3> words{};
  if (const int error = ReadWordFile(UserInfoFilePath(libraryFolder), words)) return error;
  out = UserInfo{words[0], words[1], words[2]};
  return 0;
}

int WriteUserInfoFile(const std::string& libraryFolder, int showSelection,
                      int defaultLocationSelection) {
  const std::array<std::int32_t, 3> words{showSelection, defaultLocationSelection, 0};
  return WriteWordFile(UserInfoFilePath(libraryFolder), words);
}

SelectorChoice ChooseSelections(const UserInfo* saved, int showItemCount, int locationItemCount) {
  SelectorChoice choice;
  if (saved == nullptr) {
    choice.defaultLocationIndex = locationItemCount > 1 ? 1 : 0;
    return choice;
  }
  // Any negative index counts as none, not only -1: a selector given one would show nothing.
  const auto within = [](std::int32_t index, int count) { return index >= 0 && index < count; };
  if (within(saved->showSelection, showItemCount)) choice.showIndex = saved->showSelection;
  if (within(saved->defaultLocationSelection, locationItemCount))
    choice.defaultLocationIndex = saved->defaultLocationSelection;
  return choice;
}
