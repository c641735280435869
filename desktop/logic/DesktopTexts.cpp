/*
 * Builds the desktop's fixed English texts, filling in the view name, version or user name the
 * caller passes.
 */
#include "desktop/logic/DesktopTexts.h"

namespace desktoplogic {

WelcomeText HomePageText(const std::string& viewName, const std::string& problem) {
  WelcomeText text;
  text.title = "Welcome to Ziduz";
  text.paragraphs.push_back(
      "Ziduz keeps a library of your MP3 songs for your handheld console. For each song you "
      "choose where it lives: in the console's own memory or on one of its memory cards. Ziduz "
      "copies the songs to the handheld at the next Synchronize (Tools menu); until then the "
      "status bar reminds you that changes are waiting.");
  // With a problem the page ends after saying why, so the steps for adding songs are left out and
  // openView stays empty.
  if (!problem.empty()) {
    text.paragraphs.push_back("The Ziduz view is not available: " + problem + ".");
    return text;
  }
  text.paragraphs.push_back("To add your first songs, open the " + viewName +
                            " view in the list on the left, then press Add Song or drag MP3 "
                            "files from your file manager onto the song list.");
  text.paragraphs.push_back("Help > Ziduz Help (F1) tells more.");
  // Set only when there is a view; for example, viewName "Music" gives "Open Music".
  text.openView = "Open " + viewName;
  return text;
}

AboutText AboutBoxText(const std::string& version) {
  // The version follows the name directly, and a blank line comes before the description.
  return {"About Ziduz", "Ziduz " + version +
                             "\n\nKeeps a library of MP3 songs for a handheld console and its "
                             "memory cards."};
}

std::string UserText(const std::string& userName) {
  return "User: " + userName;
}

}  // namespace desktoplogic
