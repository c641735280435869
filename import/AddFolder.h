#pragma once

#include <string>

// The folder the Add File dialog opens in when MusicAddFilePath is empty: "My Ziduz" in the
// user's documents folder.

// The user's documents folder: XDG_DOCUMENTS_DIR of the XDG user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, by default ~/.config/user-dirs.dirs), else ~/Documents.
// Empty when there is no home folder.
std::string DocumentsFolder();

// The documents folder + "/My Ziduz", both created when missing; empty when that fails (the
// dialog then opens in its own default folder).
std::string DefaultAddFolder();
