#pragma once

#include <string>

// The mark of a view that holds a user's library in memory: a shared lock on the companion file
// "<library file>.view". Writers that are not the view (`ziduz add`, `ziduz sync`) test it after
// taking the library's writer lock and refuse to write behind the view's back.
class LibraryViewMark {
 public:
  LibraryViewMark() = default;
  ~LibraryViewMark();
  LibraryViewMark(const LibraryViewMark&) = delete;
  LibraryViewMark& operator=(const LibraryViewMark&) = delete;

  // Takes the mark for the library file at `libraryPath`; 0 or a Windows error code. Holding it
  // already changes nothing.
  int Hold(const std::string& libraryPath);
  void Release();
  bool IsHolding() const { return m_fd >= 0; }

  // True while some view holds the mark of this library (this process's own included). Never
  // waits and never creates the mark file.
  static bool IsHeld(const std::string& libraryPath);

  static std::string MarkPath(const std::string& libraryPath) { return libraryPath + ".view"; }

 private:
  int m_fd = -1;
};
