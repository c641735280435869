/*
 * Runs a table of messages through InMenuWords and compares each result in full. The table shows
 * that sync, synced and syncs become synchronization, synchronized and synchronizations, with a
 * capital first letter kept, as in "Sync failed". Those words change when bounded by spaces,
 * brackets, quotes, a colon, or a period that ends the text. The same letters inside paths, longer
 * words, names joined by underscore or dot, before a non-ASCII letter, or in all capitals stay as
 * they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/logic/SyncWording.h"

namespace {

// One case: the input message and the exact text expected back.
struct Wording {
  std::string message;
  std::string shown;
};

TEST(SyncWording, TheSyncsMessagesUseTheMenusWord) {
  const std::vector<Wording> cases = {
      {"the library /x/playlist.dat is in use by another program; nothing synced",
       "the library /x/playlist.dat is in use by another program; nothing synchronized"},
      {"the device folder /d is in use by another sync; nothing synced",
       "the device folder /d is in use by another synchronization; nothing synchronized"},
      {"saving failed; the next sync does the same work again",
       "saving failed; the next synchronization does the same work again"},
      {"Sync failed", "Synchronization failed"},
      {"two syncs at once", "two synchronizations at once"},
      {"a symbolic link, which the sync does not follow",
       "a symbolic link, which the synchronization does not follow"},
      {"(sync) sync: \"sync\".", "(synchronization) synchronization: \"synchronization\"."},
      // Only whole words: paths and other words that contain them stay as they are.
      {"the device folder /home/ann/sync is a symbolic link, which the sync does not follow",
       "the device folder /home/ann/sync is a symbolic link, which the synchronization does not "
       "follow"},
      {"async syncing resync sync_dir sync.dat Synced\xC3\xA9",
       "async syncing resync sync_dir sync.dat Synced\xC3\xA9"},
      {"  sync  ", "  synchronization  "},
      {"SYNC", "SYNC"},
      {"", ""},
  };
  // Each case must match exactly, including leading and trailing spaces and the empty string.
  for (const Wording& c : cases) EXPECT_EQ(desktoplogic::InMenuWords(c.message), c.shown);
}

}  // namespace
