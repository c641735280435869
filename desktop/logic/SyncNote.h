#pragma once

#include <string>

// What the status bar says about the last Synchronize. It stays while the library is as the sync
// left it: the view's reminder pane, written again after every change, tells the desktop when it
// no longer is. Without Qt.
namespace desktoplogic {

class SyncNote {
 public:
  // A Synchronize ended with `text`, and the view, reloaded, wrote `reminder` into its pane.
  void Synchronized(std::string text, std::string reminder);
  // The view wrote its reminder pane; true when the note goes now, the library having changed.
  bool ReminderWritten(const std::string& reminder);
  // The note was about a library no longer shown, such as the previous user's.
  void Clear();
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
  std::string m_reminder;
};

}  // namespace desktoplogic
