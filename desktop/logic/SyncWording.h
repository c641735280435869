#pragma once

#include <string>

// The desktop calls its sync Synchronize, as its Tools menu does; the sync's own messages,
// shared with the command line, say "sync". The status bar uses the menu's word. Without Qt.
namespace desktoplogic {

// `message` with the words "sync", "syncs" and "synced" (also with a capital first letter) in
// the menu's words. Paths and words that only contain them, such as "syncing", stay as they are:
// a path must still name its file.
std::string InMenuWords(const std::string& message);

}  // namespace desktoplogic
