#pragma once

#include <string>
#include <vector>

// The desktop's own texts: its Home page, its About box and its status bar's user. Without Qt.
namespace desktoplogic {

struct WelcomeText {
  std::string title;
  std::vector<std::string> paragraphs;
  // The button that opens the music view; empty when there is no view to open.
  std::string openView;
};

// The Home page: what the program does and how to add the first songs in the view named
// `viewName` in the view list; `problem` says why there is no view, when there is none.
WelcomeText HomePageText(const std::string& viewName, const std::string& problem);

struct AboutText {
  std::string title;
  std::string text;
};

// The About box of the program at `version`.
AboutText AboutBoxText(const std::string& version);

// The status bar's line naming the user whose library is open.
std::string UserText(const std::string& userName);

}  // namespace desktoplogic
