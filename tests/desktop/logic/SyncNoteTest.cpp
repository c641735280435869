#include <gtest/gtest.h>

#include "desktop/logic/SyncNote.h"

namespace {

using desktoplogic::SyncNote;

constexpr char kSynced[] = "Synchronized: 1 copied, 0 removed, 0 waiting for a card.";

TEST(SyncNote, StaysWhileTheViewWritesTheSameReminder) {
  SyncNote note;
  note.Synchronized(kSynced, " ");
  // A new focus, a new Show choice: the view writes its panes again, unchanged.
  EXPECT_FALSE(note.ReminderWritten(" "));
  EXPECT_FALSE(note.ReminderWritten(""));
  EXPECT_EQ(note.Text(), kSynced);
}

TEST(SyncNote, GoesWhenTheLibraryChangesAfterTheSync) {
  SyncNote note;
  note.Synchronized(kSynced, " ");
  EXPECT_TRUE(note.ReminderWritten("HotSync to Update"));
  EXPECT_EQ(note.Text(), "");
  // Once gone, later reminders have nothing to take away.
  EXPECT_FALSE(note.ReminderWritten(" "));
}

// A sync that left songs waiting keeps the reminder; only a different one means a new change.
TEST(SyncNote, ASyncThatLeftTheReminderKeepsItsNoteUntilTheReminderChanges) {
  SyncNote note;
  note.Synchronized("Synchronized: 0 copied, 0 removed, 1 waiting for a card.",
                    "HotSync to Update  4 MB to copy, 2 MB free");
  EXPECT_FALSE(note.ReminderWritten("HotSync to Update  4 MB to copy, 2 MB free"));
  EXPECT_TRUE(note.ReminderWritten("HotSync to Update  9 MB to copy, 2 MB free"));
}

TEST(SyncNote, RefusalsAreKeptAndClearedAlike) {
  SyncNote note;
  note.Synchronized(
      "Synchronize: a message box of the view is open; close it and synchronize "
      "again.",
      "HotSync to Update");
  EXPECT_FALSE(note.ReminderWritten("HotSync to Update"));
  note.Clear();
  EXPECT_EQ(note.Text(), "");
  EXPECT_FALSE(note.ReminderWritten(" "));
}

}  // namespace
