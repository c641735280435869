#pragma once

#include <string>

// The stand-in host keeps all its state under one folder: $ZIDUZ_DESKTOP_HOME, by default
// $XDG_DATA_HOME/ziduz-desktop (~/.local/share/ziduz-desktop).
namespace platform {

// The folder, without a trailing "/"; empty when neither variable nor a home folder is known.
std::string DesktopHome();
// The login name of the person running the program ("user" when none is known).
std::string LoginName();
// Creates `path` and its missing parents; 0 or a Windows error code.
int CreateFolders(const std::string& path);

}  // namespace platform
