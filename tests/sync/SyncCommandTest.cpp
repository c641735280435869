/*
 * Runs the command-line tool through Ziduz and checks exit statuses and JSON output for the device
 * and sync commands. The tests rely on distinct statuses. 0 is success, 1 a refusal or failure met
 * while running, 2 a bad command line, and 3 a lock that stays held.
 */
#include <gtest/gtest.h>

#include "tests/sync/SyncFixture.h"
#include "tests/tools/ziduz/RunZiduz.h"

namespace {

TEST_F(SyncTest, DeviceCommandManagesTheSlots) {
  const std::string device = "--device '" + DeviceRoot() + "'";
  EXPECT_EQ(Ziduz("device " + device + " insert-card 1 --id C1 --label Blue --capacity 500").status,
            0);
  EXPECT_EQ(Ziduz("device " + device + " insert-card 2 --id C2 --label Red --readonly").status, 0);
  // A card inserted without --capacity reports null, and --readonly shows as readOnly true.
  const CommandRun show = Ziduz("device " + device + " show");
  ASSERT_EQ(show.status, 0);
  EXPECT_EQ(show.out,
            "{\"device\":\"" + DeviceRoot() +
                "\",\"console\":{\"id\":\"0\",\"label\":\"\",\"capacity\":null,\"readOnly\":false,"
                "\"files\":0,\"bytesUsed\":0},\"slots\":[{\"slot\":1,\"card\":{\"id\":\"C1\","
                "\"label\":\"Blue\",\"capacity\":500,\"readOnly\":false,\"files\":0,\"bytesUsed\":"
                "0}},{\"slot\":2,\"card\":{\"id\":\"C2\",\"label\":\"Red\",\"capacity\":null,"
                "\"readOnly\":true,\"files\":0,\"bytesUsed\":0}}],\"notes\":[]}\n");
  EXPECT_EQ(Ziduz("device " + device + " eject-card 2").status, 0);
  // The slot is empty after the first eject, so a second one is refused with 1, not 2.
  EXPECT_EQ(Ziduz("device " + device + " eject-card 2").status, 1);  // already empty
  // These three are command-line errors: slot 3, a missing label, and a capacity that is not a
  // number.
  EXPECT_EQ(Ziduz("device " + device + " insert-card 3 --id C3 --label X").status, 2);
  EXPECT_EQ(Ziduz("device " + device + " insert-card 2 --id C3").status, 2);
  EXPECT_EQ(Ziduz("device " + device + " insert-card 2 --id C3 --label X --capacity lots").status,
            2);
  // "0" is the console's id, so a card may not take it, and that refusal comes at run time.
  EXPECT_EQ(Ziduz("device " + device + " insert-card 2 --id 0 --label X").status, 1);
  // The default device folder is under the desktop home.
  EXPECT_EQ(Ziduz("device show").out, Ziduz("device " + device + " show").out);
}

TEST_F(SyncTest, SyncCommandPrintsItsSummary) {
  // The console holds 1000 bytes, so that the space it reports does not depend on the disk.
  std::filesystem::create_directories(DeviceRoot());
  WriteText(DeviceRoot() + "/device.ini", "capacity = 1000\n");
  // b.mp3 belongs to card C9, which is in no slot, so it waits with a null storage rather than
  // failing.
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "0123456789"), ""),
                Record("b.mp3", "C9", kPendingCopy, kSongNew, SourceFile("b.mp3", "b"))});
  CommandRun run = Ziduz("sync --user Tester");
  ASSERT_EQ(run.status, 0);
  // 1000 bytes less the song (10) and the playlist ("a.mp3\n", 6).
  EXPECT_EQ(run.out,
            "{\"copied\":[{\"storage\":\"console\",\"cardId\":\"0\",\"deviceFileName\":\"a.mp3\","
            "\"title\":\"a.mp3\",\"syncState\":1}],\"removed\":[],\"dropped\":[],\"waiting\":[{"
            "\"storage\":null,\"cardId\":\"C9\",\"deviceFileName\":\"b.mp3\",\"title\":\"b.mp3\","
            "\"syncState\":2}],\"failed\":[],\"found\":[],\"playlists\":[\"console\"],\"errors\":"
            "[],\"notes\":[],\"storages\":[{\"storage\":\"console\",\"cardId\":\"0\",\"label\":"
            "\"\",\"readOnly\":false,\"bytesFree\":984}]}\n");

  // A song whose file is gone fails the sync, which says why.
  WriteRecords({Record("c.mp3", "0", kPendingCopy, kSongNew, Music() + "gone.mp3")});
  // The explicit --device names the same folder the default would.
  run = Ziduz("sync --device '" + DeviceRoot() + "'");
  // One failed song makes the exit status 1 even though the rest of the sync ran.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\"failed\":[{\"storage\":\"console\",\"cardId\":\"0\",\"deviceFileName\":"
                         "\"c.mp3\",\"title\":\"c.mp3\",\"syncState\":4,\"reason\":\"the song's "
                         "file is missing\"}]"),
            std::string::npos)
      << run.out;
}

TEST_F(SyncTest, SyncCommandRefusalsChangeNothing) {
  WriteRecords({Record("a.mp3", "0", kPendingCopy, kSongNew, SourceFile("a.mp3", "a"))});
  // An unknown user, --device with no value and an unknown option all give status 2.
  EXPECT_EQ(Ziduz("sync --user Nobody").status, 2);
  EXPECT_EQ(Ziduz("sync --device").status, 2);
  EXPECT_EQ(Ziduz("sync --bogus").status, 2);
  CPlaylistDB writer("Tester");
  ASSERT_EQ(writer.Open(), kDbOk);
  // The open writer holds the library lock, so the command prints nothing and copies nothing.
  const CommandRun run = Ziduz("sync");  // waits its two seconds for the lock, then gives up
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(Exists(Console() + "a.mp3"));
}

}  // namespace
