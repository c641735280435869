#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>

namespace platform {

// Replaces a file whole or not at all: the bytes go to a temporary file beside the target, which
// Commit() flushes and renames over it. Dropping the writer before Commit() removes the temporary
// file and leaves the old file as it was. Results are 0 or a Windows error code.
//
// A target that is a symbolic link is refused (error 681): the link and what it points to stay
// as they are. Begin() removes the temporary files that writers which died left beside the target.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  int Begin(const std::string& path);
  int Write(std::span<const std::byte> data);
  int Commit();
  // Renames the file into place without waiting for the disk: for a group of files that the
  // caller then flushes at once (FlushFileSystem) before anything that names them is written.
  int CommitUnflushed();
  void Abandon();

 private:
  int Finish(bool flush);

  int m_fd = -1;
  int m_error = 0;
  mode_t m_mode = 0644;
  std::string m_path;
  std::string m_tempPath;
};

// Writes `data` as the whole new content of `path` through a SafeFileWriter.
int WriteFileSafely(const std::string& path, std::span<const std::byte> data);

// Removes the temporary files of our own naming ("<name>.tmp-XXXXXX") beside `path` that no
// writer holds any more: a live writer keeps a lock on its temporary file from creation to
// rename, so only what a killed or crashed one left behind is removed.
void RemoveStaleTemporaryFiles(const std::string& path);

}  // namespace platform
