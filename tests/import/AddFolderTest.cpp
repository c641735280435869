/*
 * Tests how the default add folder is found: the documents entry of user-dirs.dirs under
 * XDG_CONFIG_HOME, with $HOME expanded, or HOME/Documents when that file is absent, gets "My
 * Ziduz" appended and created. When that folder cannot be made, the result is an empty string. The
 * fixture points HOME and XDG_CONFIG_HOME into a temporary folder for each test and puts the old
 * values back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "import/AddFolder.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

namespace {

// HOME and XDG_CONFIG_HOME point into a temporary folder while it lives.
class AddFolderTest : public ::testing::Test {
 protected:
  AddFolderTest() {
    SaveAndSet("HOME", m_home.Path(), m_savedHome);
    SaveAndSet("XDG_CONFIG_HOME", m_home.Path() + "/config", m_savedConfig);
    // The config folder is created up front so tests can write user-dirs.dirs straight into it.
    std::filesystem::create_directories(m_home.Path() + "/config");
  }
  ~AddFolderTest() override {
    Restore("HOME", m_savedHome);
    Restore("XDG_CONFIG_HOME", m_savedConfig);
  }
  static void SaveAndSet(const char* name, const std::string& value,
                         std::optional<std::string>& saved) {
    // An unset variable leaves saved empty, so Restore unsets it rather than setting it to an
    // empty value.
    if (const char* old = std::getenv(name)) saved = old;
    ::setenv(name, value.c_str(), 1);
  }
  static void Restore(const char* name, const std::optional<std::string>& saved) {
    if (saved)
      ::setenv(name, saved->c_str(), 1);
    else
      ::unsetenv(name);
  }

  // Members are built before the constructor body and destroyed after the destructor body, so the
  // temporary folder exists while the variables point at it.
  TempDesktopHome m_home;
  std::optional<std::string> m_savedHome;
  std::optional<std::string> m_savedConfig;
};

TEST_F(AddFolderTest, DocumentsOfTheUserDirsFileWithMyZiduzCreated) {
  WriteText(m_home.Path() + "/config/user-dirs.dirs",
            "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  EXPECT_EQ(DocumentsFolder(), m_home.Path() + "/Papers");
  EXPECT_EQ(DefaultAddFolder(), m_home.Path() + "/Papers/My Ziduz");
  EXPECT_TRUE(std::filesystem::is_directory(m_home.Path() + "/Papers/My Ziduz"));
}

TEST_F(AddFolderTest, WithoutUserDirsTheDocumentsFolderOfHome) {
  EXPECT_EQ(DefaultAddFolder(), m_home.Path() + "/Documents/My Ziduz");
  EXPECT_TRUE(std::filesystem::is_directory(m_home.Path() + "/Documents/My Ziduz"));
}

TEST_F(AddFolderTest, AFolderThatCannotBeMadeLeavesTheAddFolderEmpty) {
  // A plain file at HOME/Documents blocks creating any folder beneath it.
  WriteText(m_home.Path() + "/Documents", "a file where the folder would be");
  EXPECT_EQ(DefaultAddFolder(), "");
}

}  // namespace
