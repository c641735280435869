#pragma once

#include <string>

// What the library asks of the window that shows it: messages and questions. Each is shown while
// the library counts as busy, so the host's library work waits for the person to answer.
class IMusicLibraryView {
 public:
  virtual ~IMusicLibraryView() = default;
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // True for OK.
  virtual bool Ask(const std::string& text, const std::string& caption) = 0;
};
