/*
 * Checks that ByteReader reads little-endian values and variable-width big-endian values from the
 * front of a byte span and consumes what it reads, and that a read longer than what remains fails
 * without consuming anything.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/ByteReader.h"

namespace {

using platform::ByteReader;

// Seven different bytes, so each result shows which positions a read took. For example,
// ReadLittle16 takes 0x01 0x02 and gives 0x0201, which leaves five bytes.
constexpr std::array<std::byte, 7> kBytes{std::byte{0x01}, std::byte{0x02}, std::byte{0x03},
                                          std::byte{0x04}, std::byte{0x05}, std::byte{0x06},
                                          std::byte{0x07}};

TEST(ByteReader, ValuesAreReadInTheirByteOrderAndTheRestShrinks) {
  ByteReader in(kBytes);
  EXPECT_EQ(in.ReadLittle16(), 0x0201u);
  EXPECT_EQ(in.Remaining(), 5u);
  EXPECT_EQ(in.ReadBigEndian(3), 0x030405u);
  EXPECT_EQ(in.ReadU8(), 0x06u);
  EXPECT_EQ(in.Remaining(), 1u);
  ByteReader again(kBytes);
  EXPECT_EQ(again.ReadLittle32(), 0x04030201u);
  EXPECT_EQ(again.ReadBigEndian(2), 0x0506u);
}

TEST(ByteReader, AReadThatDoesNotFitGivesNothingAndDoesNotMove) {
  // Only 0x01 0x02 0x03 are in view, so every 4-byte read fails and all three bytes stay for the
  // reads after it.
  ByteReader in{std::span(kBytes).first(3)};
  EXPECT_FALSE(in.ReadLittle32());
  EXPECT_FALSE(in.Take<4>());
  EXPECT_FALSE(in.Take(4));
  EXPECT_FALSE(in.Skip(4));
  EXPECT_FALSE(in.ReadBigEndian(5));  // wider than a value holds
  EXPECT_EQ(in.Remaining(), 3u);
  EXPECT_EQ(in.ReadLittle16(), 0x0201u);
  EXPECT_FALSE(in.ReadLittle16());
  EXPECT_EQ(in.ReadU8(), 0x03u);
  EXPECT_FALSE(in.ReadU8());
  EXPECT_TRUE(in.Take(0));
}

}  // namespace
