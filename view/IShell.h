#pragma once

#include <string>

// The desktop's "open" of a local file with its default program. Never a command line: the path
// is handed over as it is.
class IShell {
 public:
  virtual ~IShell() = default;
  // False when the desktop could not open it.
  virtual bool OpenLocalFile(const std::string& path) = 0;
};
