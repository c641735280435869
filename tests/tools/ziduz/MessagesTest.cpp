// What the programs tell a person when something fails: the real cause and the place, and an exit
// status that says it failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "store/CardLabelFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDesktopHome.h"

namespace {

struct Outcome {
  int status = -1;
  std::string err;
};

// Runs `ziduz` through the shell with `setup` before it (limits, traps) and collects stderr.
Outcome RunZiduz(const std::string& arguments, const std::string& setup = {}) {
  const ProgramRun run =
      RunCaptured("(" + setup + " exec " + ZIDUZ_PROGRAM + " " + arguments + ") 2>&1 >/dev/null");
  return {run.status, run.out};
}

// No file may grow past 512 bytes; the signal is ignored, so a write fails with an error, as on a
// full disk.
constexpr char kSmallDisk[] = "trap '' XFSZ; ulimit -f 1;";

class Messages : public ::testing::Test {
 protected:
  void WriteUsers(const std::string& text) const {
    std::ofstream(m_home.Path() + "/users.ini", std::ios::binary | std::ios::trunc) << text;
  }
  std::string Folder() const { return m_home.Core() + "/ann/Halvane Ziduz"; }

  TempDesktopHome m_home;
};

TEST_F(Messages, AUsersFileThatCannotBeUsedIsToldWithItsLine) {
  for (const char* directory : {"..", "/etc"}) {
    WriteUsers("[user]\nid = 1\nname = Ann\ndirectory = " + std::string(directory) + "\n");
    const std::string told = m_home.Path() + "/users.ini: line 4: the directory \"" + directory +
                             "\" is not the name of one folder (error 13)\n";
    for (const char* command : {"users", "library", "cards"}) {
      const Outcome run = RunZiduz(command);
      EXPECT_EQ(run.status, 1) << command;
      EXPECT_EQ(run.err,
                std::string("ziduz ") + command + ": reading the host's users from " + told);
    }
  }
}

TEST_F(Messages, LongHomeAndUserDirectoryNamesWork) {
  // Both far longer than the 63 characters the Windows host's buffers held.
  const std::string home = m_home.Path() + "/" + std::string(120, 'h');
  std::filesystem::create_directories(home);
  std::ofstream(home + "/users.ini")
      << "[user]\nid = 1\nname = Ann\ndirectory = " << std::string(200, 'd') << "\n";
  const Outcome run =
      RunZiduz("library", "ZIDUZ_DESKTOP_HOME='" + home + "';export ZIDUZ_DESKTOP_HOME;");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(home + "/core/" + std::string(200, 'd') +
                                      "/Halvane Ziduz/playlist.dat"));
}

TEST_F(Messages, AnUnreadableLabelListIsToldAsAFailedReadAndFailsTheCommand) {
  WriteUsers("[user]\nid = 1\nname = Ann\ndirectory = ann\n");
  // A folder in the file's place cannot be read, whoever runs the test.
  std::filesystem::create_directories(Folder() + "/Labels.lst");
  const Outcome run = RunZiduz("cards");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ziduz cards: reading the card label list " + Folder() +
                         "/Labels.lst: access denied (error 5)\n");
}

TEST_F(Messages, ALabelListThatCannotBeWrittenFailsTheCommand) {
  WriteUsers("[user]\nid = 1\nname = Ann\ndirectory = ann\n");
  ASSERT_EQ(RunZiduz("library").status, 0);  // the folders and the library file
  // Nine entries: 4 + 9 * 59 = 535 bytes, more than the small disk takes.
  std::vector<CardLabelEntry> entries(9);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text::CopyToArea(entries[i].label, "Card " + std::to_string(i));
    text::CopyToArea(entries[i].cardId, "C" + std::to_string(i));
  }
  ASSERT_EQ(WriteCardLabelFile(Folder() + "/Labels.lst", entries), 0);
  const Outcome run = RunZiduz("cards", kSmallDisk);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ziduz cards: writing the card label list " + Folder() +
                         "/Labels.lst: the file is too large (error 223)\n");
}

TEST_F(Messages, AFirstHeaderThatCannotBeWrittenIsToldAtOpen) {
  WriteUsers("[user]\nid = 1\nname = Ann\ndirectory = ann\n");
  const Outcome run = RunZiduz("library", "trap '' XFSZ; ulimit -f 0;");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ziduz library: opening " + Folder() +
                         "/playlist.dat failed: the file is too large (223)\n");
}

TEST_F(Messages, RegistryFailuresNameTheFileAndTheCause) {
  const std::string path = m_home.Path() + "/registry.ini";
  ASSERT_EQ(RunZiduz("registry set 'HKLM\\software\\A' Long " + std::string(600, 'x')).status, 0);
  Outcome run = RunZiduz("registry set 'HKLM\\software\\A' More text", kSmallDisk);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ziduz registry: writing the registry file " + path +
                         ": the file is too large (error 223)\n");

  std::ofstream(path, std::ios::trunc) << "[HKLM\\software\\A]\n\"Name\"=\"no end\n";
  run = RunZiduz("registry get 'HKLM\\software\\A' Name");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ziduz registry: reading the registry file " + path +
                         ": the file is damaged, line 2: a value line that is not "
                         "\"name\"=\"text\" (error 1009)\n");
}

}  // namespace
