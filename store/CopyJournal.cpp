#include "store/CopyJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_set>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"

namespace {

// Far more than the names of any batch; a larger journal is not ours to trust, and is dropped.
constexpr std::size_t kMaxJournalBytes = 64u << 20;

}  // namespace

CopyJournal::CopyJournal(const std::string& libraryFolder)
    : m_folder(libraryFolder), m_path(libraryFolder + kFileName) {}

void CopyJournal::NoteClaimed(const std::string& path) const {
  // Never through a link, never waiting on a pipe; a name is ended by a NUL, which no path holds.
  const int fd = ::open(m_path.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string entry = path;
    entry += '\0';
    // One write: entries of a killed writer end whole or not at all for names of usual lengths.
    [[maybe_unused]] const ssize_t written = ::write(fd, entry.data(), entry.size());
  }
  ::close(fd);
}

void CopyJournal::RemoveUnrecorded(const CPlaylistDB& db) const {
  std::vector<std::byte> bytes;
  struct stat info {};
  if (::lstat(m_path.c_str(), &info) != 0) return;
  if (S_ISREG(info.st_mode) && info.st_size > 0 &&
      platform::ReadFilePrefix(m_path, kMaxJournalBytes, bytes) == 0) {
    std::unordered_set<std::string_view> named;
    named.reserve(db.Records().size());
    for (const SongRecord& record : db.Records()) named.insert(text::AreaText(record.libraryPath));
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t start = 0;
    // A last name without its NUL was cut short, and may name another file: it is left alone.
    for (std::size_t end = all.find('\0'); end != std::string_view::npos;
         end = all.find('\0', start)) {
      const std::string path(all.substr(start, end - start));
      start = end + 1;
      if (path.empty() || named.count(path) != 0 || !platform::IsInsideFolder(path, m_folder))
        continue;
      // The store removes only inside the library's song folders, never through a link.
      db.RemoveLibraryCopy(path);
      platform::RemoveStaleTemporaryFiles(path);
    }
  }
  Clear();
}

void CopyJournal::Clear() const {
  ::unlink(m_path.c_str());
}
