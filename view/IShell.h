#pragma once

#include <string>

// The desktop's "open" of a local file with its default program. Never a command line: the path
// is handed over as it is.
class IShell {
 public:
  virtual ~IShell() = default;
  // False when the desktop could not open it.
  virtual bool OpenLocalFile(const std::string& path) = 0;
  // A local help page at one of its topics (an anchor of the page). A desktop that cannot go to
  // a topic opens the page at its top.
  virtual bool OpenHelpTopic(const std::string& path, const std::string& /*topic*/) {
    return OpenLocalFile(path);
  }
};
