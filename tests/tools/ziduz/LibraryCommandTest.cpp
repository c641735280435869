/*
 * Runs the `ziduz` program as a separate process and checks what its `library` and `users`
 * commands print and the exit status they return. Before each test the fixture writes a users.ini
 * that defines two users. A library is built through CPlaylistDB and saved before the command
 * runs. Each record comes out as one JSON line on stdout. Usage errors exit with 2 and a library
 * the program refuses exits with 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/tools/ziduz/RunZiduz.h"

namespace {

class LibraryCommand : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary home holding this file. The space in "Second User" is why the
  // tests quote that name for the shell.
  LibraryCommand() {
    std::ofstream(m_home.Path() + "/users.ini")
        << "[user]\nid = 1\nname = First\ndirectory = first\n"
           "[user]\nid = 2\nname = Second User\ndirectory = second\n";
  }
  TempDesktopHome m_home;
};

TEST_F(LibraryCommand, PrintsEveryRecordInStoreOrderWithPositionsOfLiveOnes) {
  {
    CPlaylistDB db("Second User");
    ASSERT_EQ(db.Open(), kDbOk);
    ASSERT_EQ(db.Load(), kDbOk);
    SongRecord song{};
    std::strcpy(song.deviceFileName, "b.mp3");
    // The embedded quote must come out escaped, and the UTF-8 bytes of the accented letter must
    // pass through unchanged in the JSON.
    std::strcpy(song.title, "Quote \" and caf\xC3\xA9");
    SetLocation(song, "C1", "Blue");
    ASSERT_EQ(db.InsertRecord(song), kDbOk);
    std::strcpy(song.deviceFileName, "a.mp3");
    // This is a second record that differs from the first only in deviceFileName.
    SongRecord onHandheld = song;
    ASSERT_EQ(db.InsertRecord(onHandheld), kDbOk);
    ASSERT_EQ(db.Save(), kDbOk);
    db.Close();
  }
  const CommandRun run = Ziduz("library --user 'Second User'");
  ASSERT_EQ(run.status, 0);
  const std::string first = run.out.substr(0, run.out.find('\n'));
  // The a.mp3 record was inserted second, yet it is expected first with position 0, so the printed
  // order is the store's order and not the order of insertion.
  EXPECT_EQ(
      first,
      "{\"position\":0,\"live\":true,\"reserved0\":0,\"orderKey\":131072,\"changeFlags\":8,"
      "\"syncState\":2,\"reserved16\":0,\"durationSeconds\":0,\"cardId\":\"C1\",\"label\":\"Blue\","
      "\"deviceFileName\":\"a.mp3\",\"artist\":\"\",\"album\":\"\",\"title\":\"Quote \\\" and "
      "caf\xC3\xA9\","
      "\"libraryPath\":\"\",\"sourcePath\":\"\"}");
  // There is one newline per record, so two lines mean both records were printed and nothing else
  // was.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST_F(LibraryCommand, HiddenRecordsHaveNoPosition) {
  {
    CPlaylistDB db("First");
    ASSERT_EQ(db.Open(), kDbOk);
    ASSERT_EQ(db.Load(), kDbOk);
    SongRecord song{};
    std::strcpy(song.deviceFileName, "gone.mp3");
    SetLocation(song, "C9", "");
    ASSERT_EQ(db.InsertRecord(song), kDbOk);
    // Removing the card of the only record leaves that record in the file but no longer live.
    ASSERT_EQ(db.RemoveCard("C9"), kDbOk);
    ASSERT_EQ(db.Save(), kDbOk);
  }
  // No --user is given, and the expected output shows that First's library is read. rfind with a
  // start of 0 checks that the output begins with the hidden record.
  const CommandRun run = Ziduz("library");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("{\"position\":null,\"live\":false,", 0), 0u) << run.out;
}

TEST_F(LibraryCommand, ErrorsExitNonZero) {
  // Exit status 2 covers an unknown user, an unknown option and an unknown command. --help counts
  // as success.
  EXPECT_EQ(Ziduz("library --user Nobody").status, 2);
  EXPECT_EQ(Ziduz("library --bogus").status, 2);
  EXPECT_EQ(Ziduz("nosuchcommand").status, 2);
  EXPECT_EQ(Ziduz("library --help").status, 0);
  // A library written by a newer version is refused, not rewritten.
  std::filesystem::create_directories(m_home.Core() + "/first/Halvane Ziduz");
  std::ofstream(m_home.Core() + "/first/Halvane Ziduz/playlist.dat", std::ios::binary)
      << std::string("\xAC\0\0\0\0\0\0\0\x02\0\x01\0", 12) << std::string(160, '\0');
  // Status 1 separates a library the program will not use from the usage errors above.
  EXPECT_EQ(Ziduz("library").status, 1);
}

// Users are printed one JSON object per line, in the order of the users file.
TEST_F(LibraryCommand, UsersAreListed) {
  const CommandRun run = Ziduz("users");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "{\"id\":1,\"name\":\"First\",\"directory\":\"first\"}\n"
            "{\"id\":2,\"name\":\"Second User\",\"directory\":\"second\"}\n");
}

}  // namespace
