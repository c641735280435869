#pragma once

#include <string>
#include <string_view>

// The names of files dropped on the grid as the view reads them: each path's bytes followed by a
// zero byte, one after another, and their count.
class DroppedFileList {
 public:
  // Ignores an empty path and one holding a zero byte (it could not be told apart).
  void Add(std::string_view path);
  void Clear();

  const std::string& Buffer() const { return m_buffer; }
  int Count() const { return m_count; }

 private:
  std::string m_buffer;
  int m_count = 0;
};
