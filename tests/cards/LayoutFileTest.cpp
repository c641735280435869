/*
 * Tests the layout writer and reader in the fixture's empty library folder: a written layout must
 * be eleven 4-byte words, read back whole, while a missing or short file leaves the -1 defaults in
 * place.
 */
#include "cards/LayoutFile.h"
#include "tests/cards/CardsFixture.h"

namespace {

using LayoutFileTest = CardsFixture;

TEST_F(LayoutFileTest, TheLayoutIsElevenLittleEndianWords) {
  ViewLayout layout;
  layout.splitterLeft = 10;
  layout.splitterTop = 200;
  layout.splitterRight = 600;
  layout.splitterBottom = 204;
  layout.columnWidths[0] = 24;
  layout.columnWidths[1] = 300;
  layout.columnWidths[2] = 0x1234;
  layout.reserved28 = 99;  // written as 0 whatever it holds
  layout.viewWidth = 640;
  layout.viewHeight = 480;
  const std::string path = InFolder("Ziduz.dsk");
  ASSERT_EQ(WriteLayoutFile(path, layout), 0);

  std::vector<std::uint8_t> expected;
  // PutU32 writes the low byte first, so 0x1234 becomes 34 12 00 00; two zero words sit between
  // the column widths and the view size.
  for (const std::uint32_t word : {10u, 200u, 600u, 204u, 24u, 300u, 0x1234u, 0u, 0u, 640u, 480u})
    PutU32(expected, word);
  EXPECT_EQ(ReadBytes(path), expected);

  ViewLayout read;
  ASSERT_EQ(ReadLayoutFile(path, read), 0);
  EXPECT_EQ(read.splitterBottom, 204);
  EXPECT_EQ(read.columnWidths[2], 0x1234);
  EXPECT_EQ(read.reserved28, 0);
  EXPECT_TRUE(read.HasSplitterRect());
  // FitsView holds only for the stored 640 by 480: one pixel more in height or a wider view fails.
  EXPECT_TRUE(read.FitsView(640, 480));
  EXPECT_FALSE(read.FitsView(640, 481));
  EXPECT_FALSE(read.FitsView(800, 480));
}

TEST_F(LayoutFileTest, DefaultsStandUntilAWholeFileIsRead) {
  ViewLayout layout;
  EXPECT_FALSE(layout.HasSplitterRect());
  EXPECT_EQ(layout.columnWidths[0], -1);
  EXPECT_EQ(layout.columnWidths[2], -1);

  const std::string path = InFolder("Ziduz.dsk");
  // Nothing has been written to this path yet, so the read fails.
  EXPECT_NE(ReadLayoutFile(path, layout), 0);
  // 40 bytes: the view height is missing, so nothing is taken.
  std::vector<std::uint8_t> shortFile;
  // Ten words are 40 bytes, four short of the 44 a whole layout needs.
  for (int i = 0; i < 10; ++i) PutU32(shortFile, 5);
  WriteBytes(path, shortFile);
  EXPECT_NE(ReadLayoutFile(path, layout), 0);
  EXPECT_EQ(layout.splitterLeft, -1);

  // One side at -1 means no rectangle.
  layout.splitterLeft = 1;
  layout.splitterTop = 2;
  layout.splitterRight = -1;
  layout.splitterBottom = 4;
  EXPECT_FALSE(layout.HasSplitterRect());
}

TEST_F(LayoutFileTest, TheFileLivesInTheInstallationFolder) {
  const std::string path = LayoutFilePath();
  const std::string suffix = "/install/Ziduz.dsk";
  // Guards the substr below, which would throw if the path were shorter than the suffix.
  ASSERT_GE(path.size(), suffix.size());
  EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);
}

}  // namespace
