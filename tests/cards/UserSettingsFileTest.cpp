/*
 * Tests usersettings.ini, a file of key=value lines in the library folder. Keys match regardless
 * of case, blanks and a carriage return are trimmed, and the first matching line counts.
 * LegacyTagEncoding accepts only names on a fixed list, stored in the list's spelling, and falls
 * back to ISO-8859-1. A write drops the key's old line, keeps the other lines and appends the new
 * line at the end. It refuses bad names, an empty folder, and keys or values that would break or
 * add a line.
 */
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <sstream>

#include "cards/UserSettingsFile.h"
#include "platform/WinError.h"
#include "tests/cards/CardsFixture.h"

namespace {

using UserSettingsFileTest = CardsFixture;

// Reads the file in binary, so tests compare exact line endings.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Truncates, so each call leaves only the given text.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(UserSettingsFileTest, LegacyTagEncodingAsTheFileSaysOrTheDefault) {
  struct Case {
    const char* what;
    const char* content;  // null: no file
    const char* encoding;
  } cases[] = {
      {"no file", nullptr, "ISO-8859-1"},
      {"no such line", "Other=1\n", "ISO-8859-1"},
      {"a listed name, in the list's spelling", "LegacyTagEncoding=cp1251\n", "CP1251"},
      {"blanks and a carriage return", "  legacytagencoding = ISO-8859-7 \r\n", "ISO-8859-7"},
      {"a name not in the list", "LegacyTagEncoding=UTF-7\n", "ISO-8859-1"},
      {"the first line counts", "LegacyTagEncoding=CP932\nLegacyTagEncoding=GBK", "CP932"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's file, so each case sees only its own content.
    std::remove(InFolder("usersettings.ini").c_str());
    if (c.content != nullptr) WriteText(InFolder("usersettings.ini"), c.content);
    EXPECT_EQ(ReadLegacyTagEncoding(Folder()), c.encoding);
  }
  // An empty folder name gives the default without touching any file.
  EXPECT_EQ(ReadLegacyTagEncoding(""), "ISO-8859-1");
}

TEST_F(UserSettingsFileTest, WritingKeepsTheOtherLines) {
  // "koi8-r" is stored as "KOI8-R", with a newline after the line.
  ASSERT_EQ(WriteLegacyTagEncoding(Folder(), "koi8-r"), 0);
  EXPECT_EQ(ReadText(InFolder("usersettings.ini")), "LegacyTagEncoding=KOI8-R\n");
  WriteText(InFolder("usersettings.ini"), "# mine\nLegacyTagEncoding=KOI8-R\nLater=x");
  ASSERT_EQ(WriteLegacyTagEncoding(Folder(), "CP1250"), 0);
  // The old LegacyTagEncoding line is removed and the new one appended; "Later=x", which had no
  // newline, gets one.
  EXPECT_EQ(ReadText(InFolder("usersettings.ini")), "# mine\nLater=x\nLegacyTagEncoding=CP1250\n");
  EXPECT_EQ(ReadLegacyTagEncoding(Folder()), "CP1250");

  // A name the list does not hold, or no folder: nothing is written.
  EXPECT_EQ(WriteLegacyTagEncoding(Folder(), "UTF-7"), win::kErrorInvalidParameter);
  EXPECT_EQ(WriteLegacyTagEncoding("", "CP1250"), win::kErrorPathNotFound);
  EXPECT_EQ(ReadLegacyTagEncoding(Folder()), "CP1250");
}

TEST_F(UserSettingsFileTest, AnySettingStaysOneLineOfItsOwn) {
  ASSERT_EQ(WriteUserSetting(Folder(), "FocusedSong", "3 123"), 0);
  ASSERT_EQ(WriteLegacyTagEncoding(Folder(), "CP1250"), 0);
  // The lower-case key still finds "FocusedSong", and an absent key gives nullopt instead of an
  // empty string.
  EXPECT_EQ(ReadUserSetting(Folder(), "focusedsong"), std::optional<std::string>("3 123"));
  EXPECT_EQ(ReadUserSetting(Folder(), "Missing"), std::nullopt);
  // A key or value that would break the line, or make another, is refused and changes nothing.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"FocusedSong", "1\nLegacyTagEncoding=UTF-7"}, {"Focused=Song", "1"}, {"", "1"},
           {"FocusedSong", "1\r"}})
    EXPECT_EQ(WriteUserSetting(Folder(), key, value), win::kErrorInvalidParameter) << key;
  // After the refused writes, the file holds exactly the two lines written first.
  EXPECT_EQ(ReadText(InFolder("usersettings.ini")),
            "FocusedSong=3 123\nLegacyTagEncoding=CP1250\n");
}

}  // namespace
