#pragma once

#include <cstdint>
#include <string>

// "userinfo.dat" in the user's library folder: the Show selection, the Default Location selection
// and a reserved word, 12 bytes little-endian.
struct UserInfo {
  std::int32_t showSelection = 0;
  std::int32_t defaultLocationSelection = 0;
  std::int32_t reserved = 0;
};

inline constexpr char kUserInfoFileName[] = "userinfo.dat";

// The library folder ends with "/"; empty without a folder.
std::string UserInfoFilePath(const std::string& libraryFolder);

// 0, or a Windows error code (2 without a file, 38 when it is shorter than 12 bytes); `out` is
// changed only when the file was read.
int ReadUserInfoFile(const std::string& libraryFolder, UserInfo& out);
// Writes the two selection indexes (-1 for none) and a zero word; 0 or a Windows error code.
int WriteUserInfoFile(const std::string& libraryFolder, int showSelection,
                      int defaultLocationSelection);

// The items the two selectors start on.
struct SelectorChoice {
  int showIndex = 0;
  int defaultLocationIndex = 0;
};

// The selections `saved` asks for, given how many items each selector holds. Without a saved file
// (null) the Show selector starts on all songs and the Default Location selector on its first card
// when it has one; a saved index that is negative or beyond the items gives item 0.
SelectorChoice ChooseSelections(const UserInfo* saved, int showItemCount, int locationItemCount);
