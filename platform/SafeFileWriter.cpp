#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/WinError.h"

namespace platform {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
  Abandon();
}

int SafeFileWriter::Begin(const std::string& path) {
  Abandon();
  m_path = path;
  m_error = 0;
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".tmp-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  m_fd = ::mkstemp(name.data());
  if (m_fd < 0) return m_error = win::LastError();
  m_tempPath = name.data();
  // The new file keeps the permissions of the one it replaces.
  struct stat info {};
  const mode_t mode = ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  ::fchmod(m_fd, mode);
  return 0;
}

int SafeFileWriter::Write(std::span<const std::byte> data) {
  if (m_fd < 0) return m_error ? m_error : win::kErrorInvalidHandle;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return m_error = win::LastError();
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SafeFileWriter::Commit() {
  if (m_fd < 0) return m_error ? m_error : win::kErrorInvalidHandle;
  if (m_error) {
    Abandon();
    return m_error;
  }
  int error = 0;
  if (::fsync(m_fd) != 0) error = win::LastError();
  if (::close(m_fd) != 0 && error == 0) error = win::LastError();
  m_fd = -1;
  if (error == 0 && ::rename(m_tempPath.c_str(), m_path.c_str()) != 0) error = win::LastError();
  if (error != 0) {
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return error;
  }
  m_tempPath.clear();
  // The rename itself is durable only once the folder is flushed.
  const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return 0;
}

void SafeFileWriter::Abandon() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
}

int WriteFileSafely(const std::string& path, std::span<const std::byte> data) {
  SafeFileWriter writer;
  if (const int error = writer.Begin(path)) return error;
  if (const int error = writer.Write(data)) return error;
  return writer.Commit();
}

}  // namespace platform
