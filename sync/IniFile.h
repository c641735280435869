#pragma once

#include <map>
#include <string>

// The small "key = value" files of the device folder (device.ini, card.ini): one pair a line,
// "#" and ";" start comments, section lines are ignored, a later key wins.
namespace devicesync {

using IniValues = std::map<std::string, std::string>;

// 0 and the values, or a Windows error code (2 when there is no file). A file larger than any
// description could be is refused with error 13 (invalid data) and read no further.
int ReadIniFile(const std::string& path, IniValues& out);
// Replaces the file whole, safely, keys in their order; 0 or a Windows error code.
int WriteIniFile(const std::string& path, const IniValues& values);

}  // namespace devicesync
