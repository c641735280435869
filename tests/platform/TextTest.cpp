/*
 * Exercises the text helpers with literal inputs and no shared state. It covers case-insensitive
 * comparison that folds ASCII letters only, and trimming of spaces, tabs and carriage returns. It
 * also covers UTF-8 validation, Latin-1 conversion, and reading and writing fixed-size character
 * areas.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

TEST(Text, CaseIsFoldedForAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Digits and non-ASCII bytes are compared as they are, and a trailing space counts. '[' (0x5B)
  // and '{' (0x7B) differ by the same 0x20 as upper and lower case letters, yet must not match, so
  // folding has to test for a letter rather than mask a bit.
  for (const Case& c :
       {Case{"Blue Card", "bLUE cARD", true}, Case{"All", "ALL", true}, Case{"MP3", "mp3", true},
        Case{"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false}, Case{"card", "card ", false},
        Case{"[", "{", false}}) {
    EXPECT_EQ(text::EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
  EXPECT_LT(text::CompareNoCase("alpha", "BETA"), 0);
  EXPECT_GT(text::CompareNoCase("b", "A"), 0);
  // Once folded, a prefix sorts before the longer text, so "ab" comes before "ABC".
  EXPECT_LT(text::CompareNoCase("ab", "ABC"), 0);
  EXPECT_TRUE(text::StartsWithNoCase("Memory Card", "memory"));
}

TEST(Text, TrimBlanksTakesSpacesTabsAndReturnsOffBothEnds) {
  // Carriage returns are trimmed like blanks, so a line read from a CRLF file loses its '\r',
  // while blanks inside the text stay.
  EXPECT_EQ(text::TrimBlanks(" \tname = Ann\t \r"), "name = Ann");
  EXPECT_EQ(text::TrimBlanks("\r[user]"), "[user]");
  EXPECT_EQ(text::TrimBlanks("a  b"), "a  b");
  EXPECT_EQ(text::TrimBlanks(" \t\r "), "");
  EXPECT_EQ(text::TrimBlanks("\nx\n"), "\nx\n");  // line ends are the caller's to split on
}

TEST(Text, Utf8Validity) {
  struct Case {
    const char* bytes;
    bool valid;
  };
  for (const Case& c : {Case{"plain", true}, Case{"caf\xC3\xA9", true},
                        Case{"\xF0\x9F\x8E\xB5", true}, Case{"caf\xE9", false},  // ISO-8859-1 é
                        Case{"\xC0\xAF", false},                                 // overlong "/"
                        Case{"\xED\xA0\x80", false},                             // a surrogate
                        Case{"\xE2\x82", false},                                 // cut short
                        Case{"\xF4\x90\x80\x80", false}}) {                      // beyond U+10FFFF
    EXPECT_EQ(text::IsValidUtf8(c.bytes), c.valid) << c.bytes;
  }
  // ASCII passes through unchanged, and each byte at or above 0x80 becomes a two-byte UTF-8
  // sequence.
  EXPECT_EQ(text::Latin1ToUtf8("caf\xE9 \xFF"), "caf\xC3\xA9 \xC3\xBF");
}

TEST(Text, AreaTextStopsAtTheTerminatorOrTheEnd) {
  const char withNul[6] = {'a', 'b', '\0', 'z', 'z', 'z'};
  const char full[3] = {'x', 'y', 'z'};
  // The array's own size bounds the read, so text stops at the first NUL even when bytes follow
  // it, and a full area with no NUL yields all its bytes.
  EXPECT_EQ(text::AreaText(withNul), "ab");
  EXPECT_EQ(text::AreaText(full), "xyz");
  char area[4] = {'q', 'q', 'q', 'q'};
  // Even with nothing to copy, the area's first byte is set to a terminator.
  text::CopyToArea(area, std::string_view());  // an empty view with a null pointer
  EXPECT_EQ(area[0], '\0');
}

}  // namespace
