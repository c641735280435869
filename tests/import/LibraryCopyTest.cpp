/*
 * Tests CopyIntoLibrary, which copies a song into a library folder under the wanted name or, when
 * that is taken, a numbered variant of it. Each test gets a fresh temporary home holding an empty
 * lib/0 folder and a ten-byte source song.mp3. The tests check the result's status, the path it
 * chose and, on failure, the detail's code, stage and path. They also list the folder to check
 * that a failure adds no file there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "import/LibraryCopy.h"
#include "platform/WinError.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

namespace {

class LibraryCopyTest : public ::testing::Test {
 protected:
  LibraryCopyTest() {
    std::filesystem::create_directories(Folder());
    WriteText(Source(), "song bytes");
  }
  std::string Source() const { return m_home.Path() + "/song.mp3"; }
  std::string Folder() const { return m_home.Path() + "/lib/0"; }
  std::string Wanted() const { return Folder() + "/song.mp3"; }

  TempDesktopHome m_home;
};

TEST_F(LibraryCopyTest, CopiesUnderTheWantedNameWithProgress) {
  // Three whole chunks of 1 MiB and five bytes: four reports, the last one complete.
  const std::string bytes = std::string(3 << 20, 'x') + "tail!";
  WriteText(Source(), bytes);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  CopyOptions options;
  options.progress = [&](std::uint64_t done, std::uint64_t total) {
    reports.emplace_back(done, total);
  };
  const LibraryCopyResult result = CopyIntoLibrary(Source(), Wanted(), options);
  EXPECT_EQ(result.status, CopyStatus::kCopied);
  EXPECT_EQ(result.path, Wanted());
  EXPECT_EQ(ReadText(Wanted()), bytes);
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"song.mp3"});
  ASSERT_EQ(reports.size(), 4u);
  // 3 << 20 is 3145728 bytes, plus five is 3145733, so the first report covers one 1 MiB chunk of
  // 3145733.
  EXPECT_EQ(reports.front(), std::make_pair(std::uint64_t{1048576}, std::uint64_t{3145733}));
  EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{3145733}, std::uint64_t{3145733}));
}

TEST_F(LibraryCopyTest, TakenNamesAreNeverOverwrittenNorFollowed) {
  WriteText(Wanted(), "someone else's");
  // A dangling link takes song1.mp3, so the numbered search must count it as taken and skip on to
  // song2.mp3.
  ASSERT_EQ(::symlink("/nowhere/target", (Folder() + "/song1.mp3").c_str()), 0);
  const LibraryCopyResult result = CopyIntoLibrary(Source(), Wanted());
  EXPECT_EQ(result.status, CopyStatus::kCopied);
  EXPECT_EQ(result.path, Folder() + "/song2.mp3");
  EXPECT_EQ(ReadText(Wanted()), "someone else's");
  EXPECT_EQ(ReadText(Folder() + "/song2.mp3"), "song bytes");
  // Writing through the link would have created its target.
  EXPECT_FALSE(std::filesystem::exists("/nowhere/target"));
}

TEST_F(LibraryCopyTest, ReadOnlySourceGivesAWritableCopy) {
  ::chmod(Source().c_str(), 0444);
  ASSERT_EQ(CopyIntoLibrary(Source(), Wanted()).status, CopyStatus::kCopied);
  struct stat info {};
  ASSERT_EQ(::stat(Wanted().c_str(), &info), 0);
  // The copy gets mode 0644 even though the source is 0444.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(LibraryCopyTest, AllThousandNumberedNamesTaken) {
  WriteText(Wanted(), "");
  // The wanted name plus song1 to song1000 make 1001 taken names.
  for (int n = 1; n <= 1000; ++n) WriteText(Folder() + "/song" + std::to_string(n) + ".mp3", "");
  const LibraryCopyResult result = CopyIntoLibrary(Source(), Wanted());
  EXPECT_EQ(result.status, CopyStatus::kNoFreeName);
  // The last numbered name tried is reported even though none was free.
  EXPECT_EQ(result.path, Folder() + "/song1000.mp3");
  EXPECT_EQ(Entries(Folder()).size(), 1001u);
}

TEST_F(LibraryCopyTest, NumberedNameTooLongForTheRecord) {
  // A wanted path of 255 bytes fits the 256-byte field; "…1.mp3" is one byte longer.
  const std::string prefix = Folder() + "/";
  // The prefix, the filler and ".mp3" add up to exactly 255 bytes.
  const std::string wanted = prefix + std::string(255 - prefix.size() - 4, 'n') + ".mp3";
  ASSERT_EQ(wanted.size(), 255u);
  WriteText(wanted, "taken");
  const LibraryCopyResult result = CopyIntoLibrary(Source(), wanted);
  EXPECT_EQ(result.status, CopyStatus::kPathTooLong);
  // Putting "1" before ".mp3" makes the rejected name 256 bytes long.
  EXPECT_EQ(result.path.size(), 256u);
  EXPECT_EQ(Entries(Folder()).size(), 1u);
}

TEST_F(LibraryCopyTest, FailuresLeaveNoFileBehind) {
  const std::string pipe = m_home.Path() + "/pipe.mp3";
  // With no writer on the FIFO, an open for reading that waited would hang the test; the case
  // expects access denied instead.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  struct Case {
    const char* name;
    std::string source;
    int error;
  } cases[] = {
      {"missing source", m_home.Path() + "/gone.mp3", win::kErrorFileNotFound},
      {"named pipe, not waited for", pipe, win::kErrorAccessDenied},
      {"a folder", m_home.Path(), win::kErrorAccessDenied},
  };
  for (const Case& c : cases) {
    const LibraryCopyResult result = CopyIntoLibrary(c.source, Wanted());
    EXPECT_EQ(result.status, CopyStatus::kFailed) << c.name;
    // The source is what failed, not the copy.
    EXPECT_EQ(result.detail.code, c.error) << c.name;
    EXPECT_EQ(result.detail.what, "reading the song") << c.name;
    EXPECT_EQ(result.detail.path, c.source) << c.name;
    // On failure the result still carries the wanted name, not a numbered one.
    EXPECT_EQ(result.path, Wanted()) << c.name;
    EXPECT_TRUE(Entries(Folder()).empty()) << c.name;
  }
}

TEST_F(LibraryCopyTest, FullDiskLeavesNoTornSong) {
  // 64 KiB of source is sixteen times the 4096-byte limit set below.
  WriteText(Source(), std::string(64 << 10, 's'));
  LibraryCopyResult result;
  {
    // The limit holds only inside these braces, so the checks after them run without it.
    const FileSizeLimit limit(4096);
    result = CopyIntoLibrary(Source(), Wanted());
  }
  EXPECT_EQ(result.status, CopyStatus::kFailed);
  EXPECT_NE(result.detail.code, 0);
  // The copy is what failed, not the source.
  EXPECT_EQ(result.detail.what, "writing the copy");
  EXPECT_EQ(result.detail.path, Wanted());
  EXPECT_TRUE(Entries(Folder()).empty());
}

TEST_F(LibraryCopyTest, MissingFolderIsAFailureNotACrash) {
  // The folder "none" does not exist, so the copy fails when it is created.
  const LibraryCopyResult result = CopyIntoLibrary(Source(), m_home.Path() + "/none/song.mp3");
  EXPECT_EQ(result.status, CopyStatus::kFailed);
  EXPECT_EQ(result.detail.code, win::kErrorFileNotFound);
  EXPECT_EQ(result.detail.what, "creating the copy");
  EXPECT_EQ(result.detail.path, m_home.Path() + "/none/song.mp3");
}

}  // namespace
