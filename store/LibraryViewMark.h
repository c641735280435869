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

  // 0 when no view holds the mark of this library, 32 while one does (this process's own
  // included), or the Windows error of a mark that cannot be tested: a mark file that is not a
  // regular file (a pipe, a folder) says nothing, so a writer must take it as held. Never waits
  // and never creates the mark file.
  static int Test(const std::string& libraryPath);
  static bool IsHeld(const std::string& libraryPath) { return Test(libraryPath) != 0; }

  static std::string MarkPath(const std::string& libraryPath) { return libraryPath + ".view"; }

 private:
  int m_fd = -1;
};
