#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace platform {

// Replaces a file whole or not at all: the bytes go to a temporary file beside the target, which
// Commit() flushes and renames over it. Dropping the writer before Commit() removes the temporary
// file and leaves the old file as it was. Results are 0 or a Windows error code.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  int Begin(const std::string& path);
  int Write(std::span<const std::byte> data);
  int Commit();
  void Abandon();

 private:
  int m_fd = -1;
  int m_error = 0;
  std::string m_path;
  std::string m_tempPath;
};

// Writes `data` as the whole new content of `path` through a SafeFileWriter.
int WriteFileSafely(const std::string& path, std::span<const std::byte> data);

}  // namespace platform
