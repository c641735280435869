/*
 * Tests the registry kept in registry.ini under the desktop home: keys under HKEY_LOCAL_MACHINE
 * and HKEY_CURRENT_USER holding string values. Keys and names ignore case, and any text survives a
 * write and a read, but a NUL in a name or value and a line break in a key's name are refused.
 * Hand-written files are read with short root names, repeated sections, CR LF, a byte order mark
 * and blanks. A damaged file is reported and only a write moves it aside, a failed or refused
 * write leaves the old file whole, two processes writing at once lose no value, and each call
 * hands back an ErrorDetail.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/WinError.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

class RegistryTest : public ::testing::Test {
 protected:
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // The files beside registry.ini whose names start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_home.Path()))
      if (entry.path().filename().string().starts_with(prefix))
        found.push_back(entry.path().string());
    return found;
  }
  // Creates the key, records a failure without stopping the test, and returns the key either way.
  static RegistryKey Key(RegistryRoot root, const std::string& path) {
    RegistryKey key;
    EXPECT_EQ(platform::RegistryCreateKey(root, path, key), 0) << path;
    return key;
  }
  // Records a failed read and returns whatever value holds at that point.
  static std::string Get(const RegistryKey& key, const std::string& name) {
    std::string value;
    EXPECT_EQ(platform::RegistryGetString(key, name, value), 0) << name;
    return value;
  }

  TempDesktopHome m_home;
};

TEST_F(RegistryTest, ValuesOfAnyTextSurviveTheFile) {
  const RegistryKey key = Key(RegistryRoot::kLocalMachine, "software\\Test");
  // Each pair holds something the file's own syntax uses: quotes, line breaks, =, brackets, a
  // leading semicolon, an empty value, UTF-8, and an empty name for the key's default value.
  const std::pair<std::string, std::string> values[] = {
      {"Path", "c:\\palm\\"},
      {"quote \"inside\"", "say \"hi\""},
      {"lines", "one\ntwo\r\nthree"},
      {"a=b", "[not a key]"},
      {";comment-like", "; neither"},
      {"empty", ""},
      {"utf8 \xC3\xA9", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"", "the default value"},
  };
  for (const auto& [name, value] : values)
    ASSERT_EQ(platform::RegistrySetString(key, name, value), 0) << name;
  for (const auto& [name, value] : values) EXPECT_EQ(Get(key, name), value) << name;
}

TEST_F(RegistryTest, KeysAndNamesIgnoreCaseAndMissingOnesAreNotFound) {
  RegistryKey key;
  EXPECT_EQ(platform::RegistryOpenKey(RegistryRoot::kLocalMachine, "software\\A\\B", key),
            win::kErrorFileNotFound);
  // Doubled and trailing backslashes are dropped, so the key is kept as software\A\B.
  const RegistryKey created = Key(RegistryRoot::kLocalMachine, "software\\A\\\\B\\");
  EXPECT_EQ(created.path, "software\\A\\B");
  // Every level was created, and each opens in any case.
  for (const char* path : {"SOFTWARE", "software\\a", "Software\\A\\b"})
    EXPECT_EQ(platform::RegistryOpenKey(RegistryRoot::kLocalMachine, path, key), 0) << path;
  // The other root is a separate tree.
  EXPECT_EQ(platform::RegistryOpenKey(RegistryRoot::kCurrentUser, "software", key),
            win::kErrorFileNotFound);

  ASSERT_EQ(platform::RegistrySetString(created, "Name", "first"), 0);
  // NAME under SOFTWARE\a\b reaches the same value as Name under the created key, so the second
  // write replaces the first.
  ASSERT_EQ(platform::RegistrySetString(RegistryKey{RegistryRoot::kLocalMachine, "SOFTWARE\\a\\b"},
                                        "NAME", "second"),
            0);
  EXPECT_EQ(Get(created, "name"), "second");
  std::string value = "stale";
  // A missing value clears value as well as failing.
  EXPECT_EQ(platform::RegistryGetString(created, "Other", value), win::kErrorFileNotFound);
  EXPECT_EQ(value, "");
  EXPECT_EQ(platform::RegistryGetString(RegistryKey{RegistryRoot::kCurrentUser, "software\\A\\B"},
                                        "Name", value),
            win::kErrorFileNotFound);
}

TEST_F(RegistryTest, TextsThatWouldBreakTheFileAreRefused) {
  const RegistryKey good = Key(RegistryRoot::kLocalMachine, "software\\Good");
  ASSERT_EQ(platform::RegistrySetString(good, "Kept", "yes"), 0);
  RegistryKey key;
  for (const std::string& path :
       {std::string("software\\bad\nkey"), std::string("software\\bad\rkey"),
        std::string("software\\nul\0key", 16)}) {
    EXPECT_EQ(platform::RegistryCreateKey(RegistryRoot::kLocalMachine, path, key),
              win::kErrorInvalidParameter);
    EXPECT_EQ(platform::RegistrySetString(RegistryKey{RegistryRoot::kLocalMachine, path}, "v", "x"),
              win::kErrorInvalidParameter);
  }
  EXPECT_EQ(platform::RegistrySetString(good, std::string("a\0b", 3), "x"),
            win::kErrorInvalidParameter);
  EXPECT_EQ(platform::RegistrySetString(good, "v", std::string("a\0b", 3)),
            win::kErrorInvalidParameter);
  EXPECT_EQ(Get(good, "Kept"), "yes");
}

TEST_F(RegistryTest, AHandWrittenFileIsReadWithItsRepeatedKeysAndWindowsLineEnds) {
  // Two sections spell the same key, one with HKLM and one with the full root name and different
  // case. Their values are merged, and rewriting the file must not drop either section's values.
  WriteText(platform::RegistryFilePath(),
            "; written by hand\r\n"
            "[HKLM\\software\\HalVane]\r\n"
            "\"One\"=\"1\"\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\halvane]\r\n"
            "\"Two\"=\"2\"\r\n");
  const RegistryKey key{RegistryRoot::kLocalMachine, "software\\HalVane"};
  EXPECT_EQ(Get(key, "One"), "1");
  EXPECT_EQ(Get(key, "Two"), "2");
  // A write keeps both.
  ASSERT_EQ(platform::RegistrySetString(key, "Three", "3"), 0);
  EXPECT_EQ(Get(key, "One"), "1");
  EXPECT_EQ(Get(key, "Two"), "2");
  EXPECT_EQ(Get(key, "Three"), "3");
}

// Each failed call hands back what it ran into by value, beside the same Windows error; a call
// that succeeds gives code 0 and nothing else.
TEST_F(RegistryTest, EachFailureHandsBackItsStepKeyAndCode) {
  RegistryKey key;
  ASSERT_EQ(platform::RegistryCreateKey(RegistryRoot::kLocalMachine, "software\\Here", key), 0);
  struct Case {
    const char* name;
    std::function<int(win::ErrorDetail&)> call;
    int code;
    std::string what;
    std::string path;
    std::string reason;
  };
  RegistryKey opened;
  std::string value;
  std::vector<std::string> names;
  // Paths in the detail carry the full root name. A refused name or text leaves the path empty and
  // says why in reason, and deleting the root, given as the empty path, is denied.
  const std::vector<Case> cases = {
      {"a key that does not exist",
       [&](win::ErrorDetail& d) {
         return platform::RegistryOpenKey(RegistryRoot::kCurrentUser, "software\\None", opened, d);
       },
       win::kErrorFileNotFound, "opening the key", "HKEY_CURRENT_USER\\software\\None", ""},
      {"a value that does not exist",
       [&](win::ErrorDetail& d) { return platform::RegistryGetString(key, "Nope", value, d); },
       win::kErrorFileNotFound, "reading the value \"Nope\" of",
       "HKEY_LOCAL_MACHINE\\software\\Here", ""},
      {"a line break in a new key's name",
       [&](win::ErrorDetail& d) {
         return platform::RegistryCreateKey(RegistryRoot::kLocalMachine, "a\nb", opened, d);
       },
       win::kErrorInvalidParameter, "creating the key", "", "a line break in its name"},
      {"a NUL in a value",
       [&](win::ErrorDetail& d) {
         return platform::RegistrySetString(key, "Name", std::string_view("a\0b", 3), d);
       },
       win::kErrorInvalidParameter, "writing a value", "",
       "a NUL in the text or a line break in the key's name"},
      {"deleting a root",
       [&](win::ErrorDetail& d) {
         return platform::RegistryDeleteKey(RegistryRoot::kLocalMachine, "", d);
       },
       win::kErrorAccessDenied, "deleting a key", "", "it is a root"},
      {"listing under a line break",
       [&](win::ErrorDetail& d) {
         return platform::RegistrySubKeys(RegistryRoot::kLocalMachine, "a\rb", names, d);
       },
       win::kErrorInvalidParameter, "listing keys", "", "a line break in the key's name"},
      {"a value written",
       [&](win::ErrorDetail& d) { return platform::RegistrySetString(key, "Name", "text", d); }, 0,
       "", "", ""},
      {"a value read",
       [&](win::ErrorDetail& d) { return platform::RegistryGetString(key, "Name", value, d); }, 0,
       "", "", ""},
  };
  for (const Case& c : cases) {
    // Stale fields prove that each call sets every field, and that a success clears them all.
    win::ErrorDetail detail = win::Detail(99, "stale", "stale");
    EXPECT_EQ(c.call(detail), c.code) << c.name;
    EXPECT_EQ(detail.code, c.code) << c.name;
    EXPECT_EQ(detail.what, c.what) << c.name;
    EXPECT_EQ(detail.path, c.path) << c.name;
    EXPECT_EQ(detail.reason, c.reason) << c.name;
  }
}

TEST_F(RegistryTest, ADamagedFileIsReportedAndKeptAsideNeverEmptied) {
  const std::string path = platform::RegistryFilePath();
  // A value line with an unterminated quote.
  const std::string damaged = "[HKLM\\software\\X]\n\"Name\"=\"no end\n";
  WriteText(path, damaged);
  const RegistryKey key{RegistryRoot::kLocalMachine, "software\\X"};

  std::string value;
  // Platform code prints nothing: the result says what and where.
  testing::internal::CaptureStderr();
  win::ErrorDetail detail;
  EXPECT_EQ(platform::RegistryGetString(key, "Name", value, detail), win::kErrorBadDatabase);
  EXPECT_EQ(FileText(path), damaged);  // a read leaves it where it is
  EXPECT_EQ(detail.Message(),
            "reading the registry file " + path +
                ": the file is damaged, line 2: a value line that is not \"name\"=\"text\" "
                "(error 1009)");

  // The write fails with the same error and moves the file aside, byte for byte.
  EXPECT_EQ(platform::RegistrySetString(key, "Name", "new", detail), win::kErrorBadDatabase);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::filesystem::exists(path));
  // The copy kept aside is named registry.ini.damaged- plus a suffix, and the reason ends by
  // naming it.
  std::vector<std::string> aside = FilesStartingWith("registry.ini.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileText(aside[0]), damaged);
  const std::string told = detail.reason;
  // reason holds the damage report, and from the semicolon on it gives the path of the kept copy.
  EXPECT_EQ(told.substr(told.find(';')), "; it is kept as " + aside[0]);

  // The next write starts a new file.
  ASSERT_EQ(platform::RegistrySetString(key, "Name", "new"), 0);
  EXPECT_EQ(Get(key, "Name"), "new");

  // Damaged again within the same second: the first copy kept aside stays as it was.
  WriteText(path, "garbage");
  EXPECT_EQ(platform::RegistrySetString(key, "Name", "newer"), win::kErrorBadDatabase);
  aside = FilesStartingWith("registry.ini.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  // The two copies may be listed in either order, so each content is looked for in both.
  const bool firstKept = FileText(aside[0]) == damaged || FileText(aside[1]) == damaged;
  const bool secondKept = FileText(aside[0]) == "garbage" || FileText(aside[1]) == "garbage";
  EXPECT_TRUE(firstKept);
  EXPECT_TRUE(secondKept);
}

TEST_F(RegistryTest, ManyKeysAreFoundAgainAfterAChange) {
  // Enough keys to grow the key index several times; one key written twice and one with
  // doubled separators, as a hand-edited file may have them.
  std::string file = "[HKLM\\software\\Many\\\\Twice\\]\n\"First\"=\"1\"\n";
  // 500 sections with the full root name lie between the two spellings of Twice, which puts them
  // far apart in the file.
  for (int i = 0; i < 500; ++i)
    file += "[HKEY_LOCAL_MACHINE\\software\\Many\\Key " + std::to_string(i) + "]\n\"V\"=\"" +
            std::to_string(i) + "\"\n";
  file += "[hklm\\SOFTWARE\\many\\twice]\n\"Second\"=\"2\"\n";
  WriteText(platform::RegistryFilePath(), file);
  const RegistryKey twice{RegistryRoot::kLocalMachine, "software\\Many\\Twice"};
  EXPECT_EQ(Get(twice, "Second"), "2");
  // A change through a third spelling, in other case, has to find Key 250 and rewrite the file
  // without losing any other key.
  ASSERT_EQ(
      platform::RegistrySetString(
          RegistryKey{RegistryRoot::kLocalMachine, "Software\\many\\KEY 250"}, "v", "changed"),
      0);
  // Keys at both ends and on either side of the changed one keep their values.
  for (const int i : {0, 249, 250, 251, 499}) {
    const RegistryKey key{RegistryRoot::kLocalMachine, "software\\Many\\Key " + std::to_string(i)};
    EXPECT_EQ(Get(key, "V"), i == 250 ? "changed" : std::to_string(i)) << i;
  }
  EXPECT_EQ(Get(twice, "First"), "1");
  EXPECT_EQ(Get(twice, "Second"), "2");
  // The file now holds the key written twice once, with both values.
  const std::string text = FileText(platform::RegistryFilePath());
  // The rewrite spells the root in full, keeps the first spelling of the key with its separators
  // cleaned, and puts the second section's value after the first's.
  EXPECT_NE(
      text.find("[HKEY_LOCAL_MACHINE\\software\\Many\\Twice]\n\"First\"=\"1\"\n\"Second\"=\"2\"\n"),
      std::string::npos);
  EXPECT_EQ(text.find("twice]"), std::string::npos);
}

TEST_F(RegistryTest, AFileSavedByHandWithMarkAndBlanksIsRead) {
  // A byte order mark, spaces around the section line, a tab before the value and trailing spaces
  // are all ignored, and HKCU is read as HKEY_CURRENT_USER.
  WriteText(platform::RegistryFilePath(),
            "\xEF\xBB\xBF; edited by hand\r\n  [HKCU\\Control Panel\\Desktop] \r\n"
            "\t\"WheelScrollLines\"=\"5\"  \r\n");
  EXPECT_EQ(Get(Key(RegistryRoot::kCurrentUser, "Control Panel\\Desktop"), "WheelScrollLines"),
            "5");
}

TEST_F(RegistryTest, AValueTooLargeForTheFileIsRefusedAndTheFileKept) {
  const RegistryKey key = Key(RegistryRoot::kLocalMachine, "software\\Big");
  ASSERT_EQ(platform::RegistrySetString(key, "Small", "kept"), 0);
  // 17u << 20 is 17825792 bytes. The write fails, and no damaged copy is made, so a refused value
  // is not taken for a damaged file.
  const std::string huge(17u << 20, 'x');
  EXPECT_NE(platform::RegistrySetString(key, "Huge", huge), 0);
  EXPECT_EQ(Get(key, "Small"), "kept");
  EXPECT_TRUE(FilesStartingWith("registry.ini.damaged-").empty());
}

TEST_F(RegistryTest, AFailedWriteLeavesTheOldFileWhole) {
  const RegistryKey key = Key(RegistryRoot::kLocalMachine, "software\\Full");
  ASSERT_EQ(platform::RegistrySetString(key, "Kept", "yes"), 0);
  const std::string old = FileText(platform::RegistryFilePath());
  // No file may grow past the present one, as on a full disk.
  int result = 0;
  {
    // The limit is scoped to this block, so the checks below read the file without it.
    const FileSizeLimit full(old.size());
    result = platform::RegistrySetString(key, "Added", std::string(100, 'x'));
  }

  EXPECT_NE(result, 0);
  EXPECT_EQ(FileText(platform::RegistryFilePath()), old);
  // The failed write's temporary file is gone as well.
  EXPECT_TRUE(FilesStartingWith("registry.ini.tmp").empty());
}

// Each child writes its own values, in a key of its own and in a shared one, as fast as it can.
// Returns the number of failed writes.
int WriteMany(int process, int count) {
  RegistryKey own;
  RegistryKey shared;
  int failures = 0;
  failures += platform::RegistryCreateKey(RegistryRoot::kLocalMachine,
                                          "software\\Proc" + std::to_string(process), own) != 0;
  failures +=
      platform::RegistryCreateKey(RegistryRoot::kLocalMachine, "software\\Shared", shared) != 0;
  for (int i = 0; i < count; ++i) {
    const std::string name = "p" + std::to_string(process) + "-" + std::to_string(i);
    failures += platform::RegistrySetString(own, name, name) != 0;
    failures += platform::RegistrySetString(shared, name, name) != 0;
  }
  return failures;
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceBothKeepTheirValues) {
  constexpr int kValues = 40;
  // The children block reading start until every write end is closed.
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t children[2] = {};
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      // Both wait for the same signal, so that their writes overlap.
      ::close(start[1]);
      char go = 0;
      // Only end of file, a read of 0 bytes, counts as the start.
      const bool started = ::read(start[0], &go, 1) == 0;
      ::_exit(started ? std::min(WriteMany(p, kValues), 100) : 101);
    }
  }
  ::close(start[0]);
  ::close(start[1]);  // end of file wakes both children at once
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes in one child";
  }

  // Each child's 40 values have to be in its own key and in Shared, so neither process's rewrite
  // of the file dropped the other's writes.
  const RegistryKey shared{RegistryRoot::kLocalMachine, "software\\Shared"};
  for (int p = 0; p < 2; ++p) {
    const RegistryKey own{RegistryRoot::kLocalMachine, "software\\Proc" + std::to_string(p)};
    for (int i = 0; i < kValues; ++i) {
      const std::string name = "p" + std::to_string(p) + "-" + std::to_string(i);
      EXPECT_EQ(Get(own, name), name);
      EXPECT_EQ(Get(shared, name), name);
    }
  }
  // No temporary or damaged file is left behind.
  EXPECT_TRUE(FilesStartingWith("registry.ini.tmp").empty());
  EXPECT_TRUE(FilesStartingWith("registry.ini.damaged").empty());
}

TEST(RegistryRootTest, RootsAreNamedInFullOrShort) {
  struct Case {
    const char* name;
    bool known;
    RegistryRoot root;
  };
  // Full and short names match in any case, while HKEY_USERS and the empty name are not roots
  // here.
  const Case cases[] = {
      {"HKEY_LOCAL_MACHINE", true, RegistryRoot::kLocalMachine},
      {"hklm", true, RegistryRoot::kLocalMachine},
      {"HKEY_CURRENT_USER", true, RegistryRoot::kCurrentUser},
      {"HKCU", true, RegistryRoot::kCurrentUser},
      {"HKEY_USERS", false, RegistryRoot::kLocalMachine},
      {"", false, RegistryRoot::kLocalMachine},
  };
  for (const Case& c : cases) {
    RegistryRoot root = RegistryRoot::kLocalMachine;
    EXPECT_EQ(platform::ParseRegistryRoot(c.name, root), c.known) << c.name;
    // root is checked only for known names, since nothing is required of it when parsing fails.
    if (c.known) {
      EXPECT_EQ(root, c.root) << c.name;
    }
  }
}

}  // namespace
