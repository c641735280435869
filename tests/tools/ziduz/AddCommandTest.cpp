#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>

#include "platform/File.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/LibraryViewMark.h"
#include "store/RecordCodec.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/tools/ziduz/RunZiduz.h"

namespace {

constexpr int kUsageStatus = 2;

class AddCommand : public ::testing::Test {
 protected:
  AddCommand() {
    std::ofstream(m_home.Path() + "/users.ini")
        << "[user]\nid = 1\nname = First\ndirectory = first\n";
    // The library exists, with one card reported by the last sync.
    std::filesystem::create_directories(Folder());
    WriteEmptyLibrary("Red", "R1");
  }

  // A library without songs whose last sync reported one card.
  void WriteEmptyLibrary(const char* label, const char* cardId) const {
    PlaylistHeader header{};
    header.headerSize = kHeaderSize;
    header.formatVersion = kFormatVersion;
    std::strcpy(header.cardSlots[0].label, label);
    std::strcpy(header.cardSlots[0].cardId, cardId);
    std::array<std::byte, kHeaderSize> bytes;
    EncodeHeader(header, bytes);
    std::ofstream(Library(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::string Folder() const { return m_home.Core() + "/first/Halvane Ziduz/"; }
  std::string Library() const { return Folder() + "playlist.dat"; }
  std::string Song(const std::string& name) {
    const std::string path = m_home.Path() + "/" + name;
    mp3bytes::WriteFile(path, mp3bytes::Frames(mp3bytes::FrameSpec{}, 4));
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Quoted(const std::string& path) { return "'" + path + "'"; }
  int SongCount() {
    CPlaylistDB db("First");
    EXPECT_EQ(db.Open(), kDbOk);
    EXPECT_EQ(db.Load(), kDbOk);
    db.Close();
    return db.GetCount();
  }

  TempDesktopHome m_home;
};

TEST_F(AddCommand, AddsEveryFileWithOneLineEach) {
  const std::string a = Song("a.mp3");
  const std::string b = Song("b.mp3");
  const CommandRun run = Ziduz("add " + Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"path\":\"" + b + "\",\"outcome\":\"added\",\"libraryPath\":\"" + Folder() +
                         "0/b.mp3\"}\n{\"path\":\"" + a +
                         "\",\"outcome\":\"added\",\"libraryPath\":\"" + Folder() + "0/a.mp3\"}\n");
  EXPECT_EQ(SongCount(), 2);
}

TEST_F(AddCommand, ACardChoiceAndFilesNotAdded) {
  const std::string song = Song("song.mp3");
  ASSERT_EQ(Ziduz("add --user First --location 1 " + Quoted(song)).status, 0);
  EXPECT_TRUE(std::filesystem::exists(Folder() + "R1/song.mp3"));

  const CommandRun run =
      Ziduz("add --location 1 -- " + Quoted(song) + " " + Quoted(m_home.Path() + "/gone.mp3"));
  EXPECT_EQ(run.status, 1);
  // Descending order: "…/song.mp3" before "…/gone.mp3".
  EXPECT_EQ(run.out, "{\"path\":\"" + song + "\",\"outcome\":\"duplicate\",\"message\":\"" + song +
                         " already exists in this location.\"}\n{\"path\":\"" + m_home.Path() +
                         "/gone.mp3\",\"outcome\":\"skipped\",\"reason\":\"the file cannot be "
                         "opened as a regular file\"}\n");
  EXPECT_EQ(SongCount(), 1);
}

TEST_F(AddCommand, WrongUsage) {
  const std::string song = Quoted(Song("song.mp3"));
  for (const std::string& arguments : std::vector<std::string>{
           std::string("add"), "add --location", "add --location 3 " + song, "add --force " + song,
           "add --user Nobody " + song, "add --user First"}) {
    EXPECT_EQ(Ziduz(arguments).status, 2) << arguments;
  }
  EXPECT_EQ(SongCount(), 0);
}

TEST_F(AddCommand, CardChoiceTheLibraryDoesNotHaveWritesNothing) {
  const std::string before = Read(Library());
  EXPECT_EQ(Ziduz("add --location 2 " + Quoted(Song("song.mp3"))).status, 1);
  EXPECT_EQ(Read(Library()), before);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "R1"));
}

TEST_F(AddCommand, LibraryHeldByAnotherWriterWritesNothing) {
  const std::string song = Song("song.mp3");
  const std::string before = Read(Library());
  platform::File writer;
  ASSERT_EQ(platform::File::Open(Library(), platform::FileAccess::kReadWrite,
                                 platform::FileShare::kShareRead,
                                 platform::FileCreate::kOpenExisting, writer),
            0);
  const CommandRun run = Ziduz("add " + Quoted(song));
  writer.Close();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Read(Library()), before);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "0"));
}

TEST_F(AddCommand, LibraryHeldByAViewWritesNothing) {
  const std::string song = Song("song.mp3");
  const std::string before = Read(Library());
  const int mark = ::open((Library() + ".view").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(mark, 0);
  ASSERT_EQ(::flock(mark, LOCK_SH), 0);
  const CommandRun held = Ziduz("add " + Quoted(song));
  ::close(mark);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.out, "");
  EXPECT_EQ(Read(Library()), before);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "0"));
  // Once the view has let go, the same command adds the song.
  EXPECT_EQ(Ziduz("add " + Quoted(song)).status, 0);
}

// A mark that is a pipe or a folder tells nothing of a view: refused at once, never waited on.
TEST_F(AddCommand, LibraryMarkThatIsNoFileWritesNothingAndNeverHangs) {
  const std::string song = Song("song.mp3");
  const std::string before = Read(Library());
  ASSERT_EQ(::mkfifo((Library() + ".view").c_str(), 0644), 0);
  const CommandRun run = RunCaptured("timeout 20 " + std::string(ZIDUZ_PROGRAM) + " add " +
                                     Quoted(song) + " 2>/dev/null");
  EXPECT_EQ(run.status, 1);  // 124 had it hung
  EXPECT_EQ(Read(Library()), before);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "0"));
}

// A card's ID comes from the device: one named like a file of the library gets a folder of
// another name, and the view's mark stays the view's.
TEST_F(AddCommand, CardNamedLikeALibraryFileGetsAFolderOfItsOwn) {
  WriteEmptyLibrary("Odd", "playlist.dat.view");

  ASSERT_EQ(Ziduz("add --location 1 " + Quoted(Song("song.mp3"))).status, 0);
  EXPECT_TRUE(std::filesystem::exists(Folder() + "%70laylist.dat.view/song.mp3"));
  EXPECT_FALSE(std::filesystem::is_directory(Library() + ".view"));
  LibraryViewMark view;
  EXPECT_EQ(view.Hold(Library()), 0);
}

// `ziduz add` of 500 songs killed at random moments, 20 times: each time the library is a whole
// file, every song it names has its copy, and once the next add has run, every file in the song
// folders is a copy that a record names.
TEST_F(AddCommand, KilledAtRandomMomentsLeavesNothingUnnamedAfterTheNextAdd) {
  std::string batch;
  for (int i = 0; i < 500; ++i) batch += " " + Quoted(Song("batch/" + std::to_string(i) + ".mp3"));
  const std::string next = Quoted(Song("next.mp3"));
  std::mt19937 random(500);
  for (int run = 0; run < 20; ++run) {
    std::filesystem::remove_all(Folder());  // the add makes the library anew
    const std::string command = std::string(ZIDUZ_PROGRAM) + " add" + batch + " >/dev/null 2>&1";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setpgid(0, 0);  // the shell and the program go together
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(child, child);
    const int pause = std::uniform_int_distribution<int>(0, 1000)(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    EXPECT_NE(Ziduz("add " + next).status, kUsageStatus);
    CPlaylistDB db("First");
    ASSERT_EQ(db.Open(), kDbOk);
    ASSERT_EQ(db.Load(), kDbOk) << "run " << run;
    db.Close();
    std::set<std::string> named;
    for (const SongRecord& record : db.Records()) {
      const std::string copy(text::AreaText(record.libraryPath));
      if (copy.empty()) continue;
      EXPECT_TRUE(named.insert(copy).second) << "run " << run << ": " << copy;
      EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << "run " << run << ": " << copy;
    }
    for (const auto& entry : std::filesystem::directory_iterator(Folder() + "0"))
      EXPECT_EQ(named.count(entry.path().string()), 1u)
          << "run " << run << " (killed after " << pause << " ms): " << entry.path();
    if (HasFailure()) return;
  }
}

}  // namespace

namespace {

// The value of a JSON string field in `json`, undoing only the escape of a backslash.
std::string Field(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const std::size_t start = json.find(key);
  if (start == std::string::npos) return {};
  std::string value;
  for (std::size_t i = start + key.size(); i < json.size() && json[i] != '"'; ++i) {
    if (json[i] == '\\' && i + 1 < json.size()) ++i;
    value += json[i];
  }
  return value;
}

TEST_F(AddCommand, PathsThatAreNotUtf8CanStillBeFoundFromTheOutput) {
  const std::string song = Song("caf\xE9.mp3");  // a Latin-1 name
  const CommandRun added = Ziduz("add " + Quoted(song));
  ASSERT_EQ(added.status, 0) << added.out;
  EXPECT_EQ(Field(added.out, "path"), m_home.Path() + "/caf\xEF\xBF\xBD.mp3");  // readable
  const std::string listed = Ziduz("library").out;
  for (const auto& [output, field] :
       {std::pair{added.out, "pathBytes"}, std::pair{added.out, "libraryPathBytes"},
        std::pair{listed, "sourcePathBytes"}, std::pair{listed, "libraryPathBytes"},
        std::pair{listed, "deviceFileNameBytes"}}) {
    const std::string escaped = Field(output, field);
    ASSERT_NE(escaped, "") << field << " in " << output;
    EXPECT_EQ(escaped.find('\xE9'), std::string::npos) << field;
    // What a script would do with it: bash's printf %b gives back the bytes of the name.
    const std::string name = RunCaptured("bash -c 'printf %b \"$0\"' '" + escaped + "'").out;
    if (std::string(field) == "deviceFileNameBytes")
      EXPECT_EQ(name, "caf\xE9.mp3");
    else
      EXPECT_TRUE(std::filesystem::exists(name)) << field << ": " << name;
  }
  // A path that is UTF-8 has no second form.
  EXPECT_EQ(Ziduz("add " + Quoted(Song("plain.mp3"))).out.find("Bytes"), std::string::npos);
}

}  // namespace
