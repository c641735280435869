/*
 * Checks the texts the desktop builds from plain inputs: the Home page's title, paragraphs and
 * open-view button label, the About box, and the status-bar user line. The Home page is checked
 * both with an empty reason and with a reason the view is missing. Checks look for phrases within
 * paragraphs rather than whole texts.
 */
#include <gtest/gtest.h>

#include "desktop/logic/DesktopTexts.h"

namespace {

using desktoplogic::AboutBoxText;
using desktoplogic::HomePageText;
using desktoplogic::UserText;

// True when any paragraph contains `words` as a substring; an empty paragraph list gives false.
bool Mentions(const std::vector<std::string>& paragraphs, const std::string& words) {
  for (const std::string& paragraph : paragraphs)
    if (paragraph.find(words) != std::string::npos) return true;
  return false;
}

TEST(DesktopTexts, TheHomePageSaysWhatZiduzDoesAndHowToAddTheFirstSongs) {
  const desktoplogic::WelcomeText home = HomePageText("Ziduz", "");
  EXPECT_EQ(home.title, "Welcome to Ziduz");
  for (const char* words :
       {"MP3 songs", "handheld", "memory cards", "next Synchronize", "open the Ziduz view",
        "Add Song", "drag MP3 files", "file manager onto the song list", "F1"})
    EXPECT_TRUE(Mentions(home.paragraphs, words)) << words;
  EXPECT_EQ(home.openView, "Open Ziduz");
}

TEST(DesktopTexts, WithoutAViewTheHomePageSaysWhyAndOffersNoWayThere) {
  // A non-empty second argument is taken as the reason. It follows "not available: " and gets a
  // closing period, the Add Song help is dropped, and the button label is empty.
  const desktoplogic::WelcomeText home = HomePageText("Ziduz", "the class X is not registered");
  EXPECT_TRUE(Mentions(home.paragraphs, "MP3 songs"));
  EXPECT_TRUE(
      Mentions(home.paragraphs, "The Ziduz view is not available: the class X is not registered."));
  EXPECT_FALSE(Mentions(home.paragraphs, "Add Song"));
  EXPECT_EQ(home.openView, "");
}

TEST(DesktopTexts, AboutNamesTheProgramAndItsVersion) {
  const desktoplogic::AboutText about = AboutBoxText("0.1.0");
  EXPECT_EQ(about.title, "About Ziduz");
  // rfind from 0 tests a prefix. The prefix "Ziduz 0.1.0\n\n" is 13 characters, so the next check
  // searches from index 13 and finds no further newline.
  EXPECT_EQ(about.text.rfind("Ziduz 0.1.0\n\n", 0), 0u);
  // One line on what it is.
  EXPECT_EQ(about.text.find('\n', 13), std::string::npos);
  EXPECT_NE(about.text.find("MP3 songs for a handheld console"), std::string::npos);
}

TEST(DesktopTexts, TheUserLineNamesTheUser) {
  EXPECT_EQ(UserText("Ann Arbor"), "User: Ann Arbor");
}

}  // namespace
