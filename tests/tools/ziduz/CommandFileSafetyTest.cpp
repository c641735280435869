/*
 * Runs the ziduz program in a temporary home with one user and checks how it handles its files: a
 * write beyond the file-size limit must end in exit status 1 and leave no temporary file, and
 * library commands must wait for a library that another writer holds briefly.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/File.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/tools/ziduz/RunZiduz.h"

// How the program behaves around its files: the file-size limit and a library held elsewhere.
namespace {

namespace fs = std::filesystem;

class CommandFileSafety : public ::testing::Test {
 protected:
  CommandFileSafety() {
    std::ofstream(m_home.Path() + "/users.ini")
        << "[user]\nid = 1\nname = First\ndirectory = first\n";
  }
  std::string LibraryFile() const { return m_home.Core() + "/first/Halvane Ziduz/playlist.dat"; }
  TempDesktopHome m_home;
};

TEST_F(CommandFileSafety, WritePastTheFileSizeLimitFailsInsteadOfKillingTheProgram) {
  // Under "ulimit -f 0" every write that grows a file goes past the limit.
  const std::string command = "ulimit -f 0; exec " + std::string(ZIDUZ_PROGRAM) +
                              " registry set 'HKCU\\Software\\Test' Name text 2>/dev/null";
  // Going past the limit raises SIGXFSZ, which by default ends the process, so a normal exit shows
  // that the program handles the failed write instead.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Only the top level of the home folder is scanned for leftover ".tmp-" files.
  for (const fs::directory_entry& entry : fs::directory_iterator(m_home.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(CommandFileSafety, LibraryCommandsWaitForALibraryHeldBriefly) {
  ASSERT_EQ(Ziduz("library").status, 0);  // creates the library
  for (const char* command : {"library", "cards"}) {
    platform::File holder;
    ASSERT_EQ(platform::File::Open(LibraryFile(), platform::FileAccess::kReadWrite,
                                   platform::FileShare::kShareRead,
                                   platform::FileCreate::kOpenExisting, holder),
              0);
    // The holder shares only reading, so the command cannot write until this thread closes the
    // file after 300 ms.
    std::thread release([&holder] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      holder.Close();
    });
    EXPECT_EQ(Ziduz(command).status, 0) << command;
    // The thread is joined before holder leaves scope, because it uses holder by reference.
    release.join();
  }
}

}  // namespace
