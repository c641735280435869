/*
 * Tests how a sync fills the library header's two card slots from the cards in the device's slots.
 * It also tests how those cards reach the card label list and the song records, and how the device
 * folder ejects, reinserts and refuses cards. Tests arrange cards and files through the SyncTest
 * fixture, run a sync, then read the library back through a fresh CPlaylistDB.
 */
#include <gtest/gtest.h>

#include "cards/CCardLabels.h"
#include "tests/sync/SyncFixture.h"

namespace {

// Opens and loads a fresh store on each call, so it sees what the last sync saved; EXPECT lets a
// test go on after a failed step.
LibraryInfo Info() {
  CPlaylistDB db("Tester");
  EXPECT_EQ(db.Open(), kDbOk);
  EXPECT_EQ(db.Load(), kDbOk);
  LibraryInfo info;
  EXPECT_EQ(db.GetLibraryInfo(&info), kDbOk);
  return info;
}

TEST_F(SyncTest, HeaderSlotsAreTheCardsInTheSlots) {
  InsertCard(1, "C1", "Blue");
  InsertCard(2, "C2", "Red", 1000, true);
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  LibraryInfo info = Info();
  // The device's slot 1 fills cardSlots[0], and slot 2 fills cardSlots[1].
  EXPECT_EQ(text::AreaText(info.cardSlots[0].label), "Blue");
  EXPECT_EQ(text::AreaText(info.cardSlots[0].cardId), "C1");
  EXPECT_EQ(info.cardSlots[0].labelCurrent, 1);
  EXPECT_EQ(info.cardSlots[0].notSelectable, 0);
  EXPECT_EQ(text::AreaText(info.cardSlots[1].label), "Red");
  EXPECT_EQ(text::AreaText(info.cardSlots[1].cardId), "C2");
  EXPECT_EQ(info.cardSlots[1].labelCurrent, 1);

  std::string why;
  // EjectCard returns 0 on success; otherwise it puts the reason in why.
  ASSERT_EQ(devicesync::DeviceFolder(DeviceRoot()).EjectCard(1, why), 0) << why;
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);
  info = Info();
  const CardSlot empty{};
  // An emptied slot is zero in every byte, not just in its ID.
  EXPECT_EQ(std::memcmp(&info.cardSlots[0], &empty, sizeof empty), 0);  // all zero
  EXPECT_EQ(text::AreaText(info.cardSlots[1].cardId), "C2");
}

TEST_F(SyncTest, CardsOfTheSlotsReachTheCardLabelListAndTheRecords) {
  InsertCard(1, "C1", "Blue");
  InsertCard(2, "C2", "Red");
  // A song recorded with the card's old label gets the current one at the next load.
  WriteRecords({Record("a.mp3", "C1", kOnHandheld, 0, {}, "Old name")});
  WriteText(Slot(1) + "a.mp3", "a");
  ASSERT_EQ(Sync().status, devicesync::SyncStatus::kSynced);

  CCardLabels& labels = CCardLabels::Instance();
  // LoadAndMerge takes the slot cards from the library info, so the list holds both cards.
  labels.LoadAndMerge(Info());
  std::string label;
  std::string cardId;
  EXPECT_EQ(labels.GetLabelCount(), 2);
  EXPECT_EQ(labels.LabelAt(0, label), 1);
  EXPECT_EQ(label, "Blue");
  EXPECT_EQ(labels.IdAtLocation(cardId, 3), 1);
  EXPECT_EQ(cardId, "C2");
  labels.FreeLabels();
  // The record's old label "Old name" has been replaced by its card's current label.
  EXPECT_EQ(LocationLabel(Records()[0]), "Blue");
}

TEST_F(SyncTest, AnEjectedCardComesBackWithItsSongs) {
  InsertCard(1, "C1", "Blue");
  WriteText(Slot(1) + "kept.mp3", "kept");
  const devicesync::DeviceFolder device(DeviceRoot());
  std::string why;
  ASSERT_EQ(device.EjectCard(1, why), 0) << why;
  // Ejecting takes the card's files out of the slot folder.
  EXPECT_FALSE(Exists(Slot(1) + "kept.mp3"));
  EXPECT_NE(device.EjectCard(1, why), 0);  // nothing left to eject
  InsertCard(2, "C1", "Renamed");
  // Inserting card C1 again, in another slot and under another label, brings its file back.
  EXPECT_EQ(ReadText(Slot(2) + "kept.mp3"), "kept");
  // Slot 2 now holds C1, so a second card there is refused.
  EXPECT_NE(device.InsertCard(2, {"C3", "Other", std::nullopt, false}, why), 0);  // slot taken
  // A card that is already in one slot cannot go into another.
  EXPECT_NE(device.InsertCard(1, {"C1", "Again", std::nullopt, false}, why), 0);  // in slot 2
}

TEST_F(SyncTest, CardsThatCannotBeUsedAreRefusedOrLeftOut) {
  const devicesync::DeviceFolder device(DeviceRoot());
  std::string why;
  // The refused IDs are empty, "0", "..", one with a slash, and one of 34 characters, more than
  // the 31 a record's location holds for an ID.
  for (const char* id : {"", "0", "..", "a/b", "0123456789012345678901234567890123"})
    EXPECT_NE(device.InsertCard(1, {id, "Label", std::nullopt, false}, why), 0) << id;
  // Only slots 1 and 2 exist.
  EXPECT_NE(device.InsertCard(3, {"C1", "Label", std::nullopt, false}, why), 0);
  // A hand-written card.ini that does not hold: the slot counts as empty, and says why.
  ASSERT_EQ(device.Prepare(), 0);
  WriteText(Slot(1) + "card.ini", "id = C1\nlabel = Blue\ncapacity = lots\n");
  WriteText(Slot(2) + "card.ini", "label = no id\n");
  devicesync::DeviceState state;
  ASSERT_EQ(device.Read(state), 0);
  EXPECT_FALSE(state.slots[0]);
  EXPECT_FALSE(state.slots[1]);
  // Read succeeds but treats both slots as empty, with one note for each.
  EXPECT_EQ(state.notes.size(), 2u);
}

}  // namespace
