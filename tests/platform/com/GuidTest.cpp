/*
 * Tests GUID parsing and formatting in the braced registry form, along with the conversion of host
 * UTF-16 strings to UTF-8 and back. ParseGuid accepts hex digits in either case; FormatGuid writes
 * upper case.
 */
#include <gtest/gtest.h>

#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"

namespace {

TEST(GuidTest, ParsesAndFormatsTheRegistryForm) {
  const auto guid = com::ParseGuid("{7e3c8a41-2D5B-4c61-A04F-6b1d9e20babe}");
  ASSERT_TRUE(guid.has_value());
  EXPECT_EQ(guid->data1, 0x7E3C8A41u);
  EXPECT_EQ(guid->data2, 0x2D5B);
  EXPECT_EQ(guid->data3, 0x4C61);
  // The last two groups fill data4 byte by byte, from A0 first to BE last.
  EXPECT_EQ(guid->data4[0], 0xA0);
  EXPECT_EQ(guid->data4[7], 0xBE);
  EXPECT_EQ(com::FormatGuid(*guid), "{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE}");
}

TEST(GuidTest, RefusesEveryOtherForm) {
  // Refuses empty text, missing or unbalanced braces, a non-hex digit, a wrong separator, a hyphen
  // in the wrong place, trailing text and a space standing in for a digit.
  for (const char* text :
       {"", "{}", "7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE", "{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE",
        "{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABG}", "{7E3C8A41+2D5B-4C61-A04F-6B1D9E20BABE}",
        "{7E3C8A41-2D5B-4C61-A04F6-B1D9E20BABE}", "{7E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE}x",
        "{ E3C8A41-2D5B-4C61-A04F-6B1D9E20BABE}"})
    EXPECT_FALSE(com::ParseGuid(text).has_value()) << text;
}

TEST(BstrTest, HostStringsBecomeUtf8AndBack) {
  // "é", U+1F3B5 as a surrogate pair, and a lone high and low surrogate.
  const std::u16string host = u"\u00E9\xD83C\xDFB5-\xD83C-\xDC00";
  // A surrogate pair becomes one four-byte UTF-8 character, while a lone high or low surrogate
  // becomes '?'.
  EXPECT_EQ(com::BstrToAnsi(host), "\xC3\xA9\xF0\x9F\x8E\xB5-?-?");
  // Valid UTF-8 converts back to the same UTF-16 units, surrogate pair included.
  EXPECT_EQ(com::AnsiToBstr("\xC3\xA9\xF0\x9F\x8E\xB5"), u"\u00E9\xD83C\xDFB5");
  // A stray continuation byte is not a character of the text.
  EXPECT_EQ(com::AnsiToBstr("a\x80"
                            "b"),
            u"a\uFFFDb");
}

}  // namespace
