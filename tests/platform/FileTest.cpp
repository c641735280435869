/*
 * Tests File's Windows-style share modes. A kShareRead writer excludes other writers and
 * kShareReadLocked readers but not kShareAll readers, and locked readers share the file with each
 * other. The tests also check the Windows codes that opening returns, that SafeFileWriter replaces
 * a file whole or not at all and keeps its mode, that Reopen follows a file replaced underneath
 * it, and how IsInsideFolder judges paths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/WinError.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::File;
using platform::FileAccess;
using platform::FileCreate;
using platform::FileShare;

std::span<const std::byte> Bytes(std::string_view text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

TEST(File, WritersExcludeEachOtherAndConsistentReaders) {
  TempDesktopHome home;
  const std::string path = home.Path() + "/data";
  File writer;
  ASSERT_EQ(File::Open(path, FileAccess::kReadWrite, FileShare::kShareRead, FileCreate::kOpenAlways,
                       writer),
            0);
  File other;
  EXPECT_EQ(File::Open(path, FileAccess::kReadWrite, FileShare::kShareRead, FileCreate::kOpenAlways,
                       other),
            win::kErrorSharingViolation);
  // While the writer is open, a locked reader is refused but a kShareAll reader gets in.
  EXPECT_EQ(File::Open(path, FileAccess::kRead, FileShare::kShareReadLocked,
                       FileCreate::kOpenExisting, other),
            win::kErrorSharingViolation);
  EXPECT_EQ(
      File::Open(path, FileAccess::kRead, FileShare::kShareAll, FileCreate::kOpenExisting, other),
      0);
  writer.Close();

  File reader1, reader2;
  ASSERT_EQ(File::Open(path, FileAccess::kRead, FileShare::kShareReadLocked,
                       FileCreate::kOpenExisting, reader1),
            0);
  ASSERT_EQ(File::Open(path, FileAccess::kRead, FileShare::kShareReadLocked,
                       FileCreate::kOpenExisting, reader2),
            0);
  // Two kShareReadLocked readers are now held, so a writer that got in before is refused.
  EXPECT_EQ(File::Open(path, FileAccess::kReadWrite, FileShare::kShareRead, FileCreate::kOpenAlways,
                       writer),
            win::kErrorSharingViolation);
}

TEST(File, OpenResultsAreWindowsCodes) {
  TempDesktopHome home;
  File file;
  EXPECT_EQ(File::Open(home.Path() + "/missing", FileAccess::kRead, FileShare::kShareAll,
                       FileCreate::kOpenExisting, file),
            win::kErrorFileNotFound);
  // A missing parent folder gives the same not-found code as a missing file.
  EXPECT_EQ(File::Open(home.Path() + "/no/such/folder", FileAccess::kReadWrite,
                       FileShare::kShareAll, FileCreate::kOpenAlways, file),
            win::kErrorFileNotFound);
  EXPECT_EQ(File::Open(home.Path(), FileAccess::kRead, FileShare::kShareAll,
                       FileCreate::kOpenExisting, file),
            win::kErrorAccessDenied);
  ASSERT_EQ(::mkfifo((home.Path() + "/pipe").c_str(), 0600), 0);
  EXPECT_EQ(File::Open(home.Path() + "/pipe", FileAccess::kRead, FileShare::kShareAll,
                       FileCreate::kOpenExisting, file),
            win::kErrorAccessDenied);  // refused at once, never waiting for a writer
  EXPECT_EQ(
      File::Open("", FileAccess::kRead, FileShare::kShareAll, FileCreate::kOpenExisting, file),
      win::kErrorInvalidName);
  struct Case {
    int error;
    int code;
  };
  // Each errno value is mapped to the numeric Windows code beside it.
  for (const Case& c : {Case{ENOENT, 2}, Case{ENOTDIR, 3}, Case{EACCES, 5}, Case{EWOULDBLOCK, 32},
                        Case{EEXIST, 183}, Case{ENOSPC, 112}}) {
    EXPECT_EQ(win::ErrorFromErrno(c.error), c.code) << c.error;
  }
}

TEST(SafeFileWriter, ReplacesWholeOrLeavesTheOldFile) {
  TempDesktopHome home;
  const std::string path = home.Path() + "/settings";
  std::ofstream(path) << "old";
  ::chmod(path.c_str(), 0640);
  {
    platform::SafeFileWriter writer;
    ASSERT_EQ(writer.Begin(path), 0);
    ASSERT_EQ(writer.Write(Bytes("half")), 0);
  }  // dropped before Commit
  EXPECT_EQ(ReadText(path), "old");
  ASSERT_EQ(platform::WriteFileSafely(path, Bytes("new")), 0);
  EXPECT_EQ(ReadText(path), "new");
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The replacement keeps the 0640 mode set above.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // No temporary file is left behind either way.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()), {}), 1);
  // A target whose folder does not exist only has to fail with some nonzero code.
  EXPECT_NE(platform::WriteFileSafely(home.Path() + "/gone/settings", Bytes("x")), 0);
}

TEST(File, ReopenFollowsAFileReplacedBySafeWrite) {
  TempDesktopHome home;
  const std::string path = home.Path() + "/data";
  std::ofstream(path) << "before";
  File file;
  ASSERT_EQ(File::Open(path, FileAccess::kReadWrite, FileShare::kShareRead, FileCreate::kOpenAlways,
                       file),
            0);
  ASSERT_EQ(platform::WriteFileSafely(path, Bytes("after")), 0);
  // Reopen has to make the handle read the replaced file's contents.
  ASSERT_EQ(file.Reopen(), 0);
  std::byte buffer[16];
  std::size_t got = 0;
  // ReadAt fills buffer from offset 0 and reports the count in got; 16 bytes is room enough for
  // "after".
  ASSERT_EQ(file.ReadAt(0, buffer, got), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), got), "after");
  File other;  // the lock was kept across the replacement
  EXPECT_EQ(File::Open(path, FileAccess::kReadWrite, FileShare::kShareRead, FileCreate::kOpenAlways,
                       other),
            win::kErrorSharingViolation);
}

TEST(FileSystem, InsideFolderResolvesDotsAndFolderLinksButNotTheEntry) {
  TempDesktopHome home;
  const std::string folder = home.Path() + "/lib/";
  std::filesystem::create_directories(folder + "0");
  std::filesystem::create_directories(home.Path() + "/elsewhere");
  std::filesystem::create_directory_symlink(home.Path() + "/elsewhere", folder + "out");
  std::filesystem::create_symlink(home.Path() + "/elsewhere/x", folder + "0/link.mp3");
  struct Case {
    std::string path;
    bool inside;
  };
  // folder ends in a slash. link.mp3 counts as inside even though its target lies elsewhere,
  // because the entry itself is not resolved. out/a.mp3 is outside because the folder link out
  // points away. libx only shares a prefix with lib, and the folder itself, a relative path and an
  // empty path are not inside.
  for (const Case& c : {Case{folder + "0/a.mp3", true}, Case{folder + "0/link.mp3", true},
                        Case{folder + "0/../0/a.mp3", true}, Case{folder + "../x.mp3", false},
                        Case{folder + "out/a.mp3", false}, Case{home.Path() + "/libx/a.mp3", false},
                        Case{folder, false}, Case{"relative.mp3", false}, Case{"", false}}) {
    EXPECT_EQ(platform::IsInsideFolder(c.path, folder), c.inside) << c.path;
  }
}

}  // namespace
