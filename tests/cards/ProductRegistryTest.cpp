/*
 * Exercises the product registry helpers against the registry file kept at
 * platform::RegistryFilePath(). A read of a missing value copies the default into the caller's
 * buffer, returns 0 and creates every key level on the way. Stored values come back with 1, with
 * key and value names matched regardless of case. Long values are cut to the buffer without
 * splitting a multi-byte character and are always terminated. A damaged file yields defaults on
 * read; the next write moves it aside and fails, and the write after that starts a new file.
 */
#include <cstring>
#include <filesystem>

#include "cards/ProductRegistry.h"
#include "tests/cards/CardsFixture.h"

namespace {

class ProductRegistryTest : public CardsFixture {
 protected:
  // Gives the raw registry file as text, so a test can search it for the section headers of the
  // keys that were created.
  std::string RegistryText() const {
    const std::vector<std::uint8_t> bytes = ReadBytes(platform::RegistryFilePath());
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(ProductRegistryTest, MissingValuesGiveTheirDefaultsAndCreateTheKeys) {
  char buffer[kRegistryBufferSize];
  // Filling with 'x' first shows that each call really overwrote the buffer instead of leaving
  // earlier bytes behind.
  std::memset(buffer, 'x', sizeof buffer);
  // A return of 0 means the value was not found and the default was copied in its place.
  EXPECT_EQ(GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey,
                             kInstallPathValue, kInstallPathDefault, buffer, sizeof buffer),
            0);
  EXPECT_STREQ(buffer, "c:\\palm");
  // A null default gives an empty text.
  EXPECT_EQ(GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey,
                             kDefaultCardLabelValue, nullptr, buffer, sizeof buffer),
            0);
  EXPECT_STREQ(buffer, "");
  // Shell folder reads resolve under the current user root, as the last header searched below
  // shows.
  EXPECT_EQ(GetShellFolderString(kShellFirstLevel, kShellSecondLevel, kShellFoldersKey,
                                 kPersonalFolderValue, "/home/someone", buffer, sizeof buffer),
            0);
  EXPECT_STREQ(buffer, "/home/someone");

  // Every level was created on the way.
  const std::string registry = RegistryText();
  // Finding each header proves that the reads created the company, product and Install levels
  // under the local machine root, and the shell folder key under the current user.
  for (const char* key :
       {"[HKEY_LOCAL_MACHINE\\software\\HalVane]", "[HKEY_LOCAL_MACHINE\\software\\HalVane\\RERO]",
        "[HKEY_LOCAL_MACHINE\\software\\HalVane\\RERO\\Install]",
        "[HKEY_CURRENT_USER\\software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
        "Folders]"})
    EXPECT_NE(registry.find(key), std::string::npos) << key;
}

TEST_F(ProductRegistryTest, StoredValuesAreReadBackUnderTheirKeys) {
  // A set returns 1 on success; the second write of DefaultCardLabel replaces "Trips", so only
  // "Music" is read back.
  EXPECT_EQ(SetProductString("HalVane", "RERO", "Install", "CurrentUserName", "Ann Smith"), 1);
  EXPECT_EQ(SetProductString("HalVane", "RERO", "Install", "DefaultCardLabel", "Trips"), 1);
  EXPECT_EQ(SetProductString("HalVane", "RERO", "Install", "DefaultCardLabel", "Music"), 1);

  char buffer[kRegistryBufferSize];
  // "currentusername" finds "CurrentUserName", and the next read finds the keys through lower-case
  // company, product and subkey names.
  EXPECT_EQ(
      GetProductString("HalVane", "RERO", "Install", "currentusername", "", buffer, sizeof buffer),
      1);
  EXPECT_STREQ(buffer, "Ann Smith");
  EXPECT_EQ(
      GetProductString("halvane", "rero", "install", "DefaultCardLabel", "", buffer, sizeof buffer),
      1);
  EXPECT_STREQ(buffer, "Music");

  // The shell folder lives under the current user, not under the product.
  platform::RegistryKey shell;
  // Writes straight through the platform layer, so that GetShellFolderString has a stored value to
  // find.
  ASSERT_EQ(platform::RegistryCreateKey(
                platform::RegistryRoot::kCurrentUser,
                "software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", shell),
            0);
  ASSERT_EQ(platform::RegistrySetString(shell, "Personal", "/home/ann/Documents"), 0);
  // "Microsoft", "Windows" and "Shell Folders" are joined into the current-user path written
  // above, so the stored folder comes back with 1.
  EXPECT_EQ(GetShellFolderString("Microsoft", "Windows", "Shell Folders", "Personal", "", buffer,
                                 sizeof buffer),
            1);
  EXPECT_STREQ(buffer, "/home/ann/Documents");
  // Given the same names, GetProductString looks under software\Microsoft\Windows in the local
  // machine root, where nothing is stored, so it returns the default and 0.
  EXPECT_EQ(GetProductString("Microsoft", "Windows", "Shell Folders", "Personal", "none", buffer,
                             sizeof buffer),
            0);
  EXPECT_STREQ(buffer, "none");
}

TEST_F(ProductRegistryTest, ProductKeysOpenAtTheirPaths) {
  // The product key opens in the local machine root at software\company\product, and a subkey adds
  // one more level.
  const std::optional<platform::RegistryKey> product = OpenProductKey("HalVane", "RERO");
  ASSERT_TRUE(product.has_value());
  EXPECT_EQ(product->root, platform::RegistryRoot::kLocalMachine);
  EXPECT_EQ(product->path, "software\\HalVane\\RERO");
  const std::optional<platform::RegistryKey> install =
      OpenProductSubKey("HalVane", "RERO", "Install");
  ASSERT_TRUE(install.has_value());
  EXPECT_EQ(install->path, "software\\HalVane\\RERO\\Install");
  // A key that cannot exist gives none, and writes through it do nothing.
  EXPECT_FALSE(OpenProductSubKey("HalVane", "RERO", "bad\nkey").has_value());
  EXPECT_EQ(SetProductString("HalVane", "RERO", "bad\nkey", "Path", "x"), 0);
}

TEST_F(ProductRegistryTest, LongValuesAreCutToTheBufferAndTerminated) {
  // Builds a 307-byte path: "/music/" followed by 300 'a'.
  const std::string longPath = "/music/" + std::string(300, 'a');
  ASSERT_EQ(SetProductString("HalVane", "RERO", "Install", "MusicAddFilePath", longPath), 1);
  // "é" is two bytes and must not be split.
  ASSERT_EQ(SetProductString("HalVane", "RERO", "Install", "DefaultCardLabel", "caf\xC3\xA9"), 1);

  struct Case {
    const char* valueName;
    std::size_t bufferSize;
    std::string expected;
  };
  // A 5-byte buffer leaves room for four bytes and a terminator; the fourth byte would be half of
  // the two-byte character, so only "caf" is kept. Six bytes hold all five bytes and the
  // terminator, and one byte holds only the terminator.
  const Case cases[] = {
      {"MusicAddFilePath", kRegistryBufferSize, longPath.substr(0, kRegistryBufferSize - 1)},
      {"DefaultCardLabel", 5, "caf"},
      {"DefaultCardLabel", 6, "caf\xC3\xA9"},
      {"DefaultCardLabel", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.valueName << " in " << c.bufferSize);
    // A guard byte after the buffer must survive.
    std::vector<char> buffer(c.bufferSize + 1, '#');
    EXPECT_EQ(GetProductString("HalVane", "RERO", "Install", c.valueName, "", buffer.data(),
                               c.bufferSize),
              1);
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    EXPECT_EQ(buffer[c.bufferSize], '#');
  }
  // A long default is cut the same way; a zero-size buffer is not touched.
  char small[4];
  // The 8-character default in a 4-byte buffer becomes "def" plus the terminator, and the return
  // is still 0 because the value is missing.
  EXPECT_EQ(
      GetProductString("HalVane", "RERO", "Install", "Missing", "defaults", small, sizeof small),
      0);
  EXPECT_STREQ(small, "def");
  char untouched = '#';
  // With size 0 nothing is written, not even a terminator.
  EXPECT_EQ(GetProductString("HalVane", "RERO", "Install", "Path", "x", &untouched, 0), 0);
  EXPECT_EQ(untouched, '#');
}

TEST_F(ProductRegistryTest, ADamagedRegistryGivesDefaultsAndIsKeptAsideByTheNextWrite) {
  const std::string path = platform::RegistryFilePath();
  // A section header without its closing bracket makes the file unreadable as a registry.
  const std::vector<std::uint8_t> damaged{'[', 'n', 'o', ' ', 'e', 'n', 'd'};
  WriteBytes(path, damaged);
  char buffer[kRegistryBufferSize];
  EXPECT_EQ(
      GetProductString("HalVane", "RERO", "Install", "Path", "c:\\palm", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "c:\\palm");
  EXPECT_EQ(ReadBytes(path), damaged);  // reading writes nothing

  // A write reports the damage and keeps the file aside; the one after it starts afresh.
  EXPECT_EQ(SetProductString("HalVane", "RERO", "Install", "Path", "/opt/x"), 0);
  int kept = 0;
  // Searches the registry file's folder for the kept copy: exactly one file whose name starts with
  // registry.ini.damaged- must exist, holding the damaged bytes unchanged.
  for (const auto& entry : std::filesystem::directory_iterator(path.substr(0, path.rfind('/')))) {
    if (entry.path().filename().string().starts_with("registry.ini.damaged-")) {
      ++kept;
      EXPECT_EQ(ReadBytes(entry.path().string()), damaged);
    }
  }
  EXPECT_EQ(kept, 1);
  // With the damaged file moved away, this write builds a new registry and succeeds.
  EXPECT_EQ(SetProductString("HalVane", "RERO", "Install", "Path", "/opt/x"), 1);
}

}  // namespace
