// ziduz-desktop: the stand-in desktop host. It loads the registered extension module and shows
// its music view of the host's first user.
//   ziduz-desktop [FILE...]                  opens the window (needs a display)
//   ziduz-desktop --screenshot F [FILE...]   starts offscreen and writes a PNG of the window to F
// FILEs are added to the shown library as if dropped on its list (what "Open with" runs). On its
// first start the installed program installs and registers its modules in the host.
#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "desktop/DesktopWindow.h"
#include "desktop/setup/HostSetup.h"
#include "platform/DesktopHome.h"

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

int Usage(std::FILE* to, int code) {
  std::fprintf(to, "usage: ziduz-desktop [--screenshot FILE.png] [FILE...]\n");
  return code;
}

// The modules that came with an installed program, put into the host where it loads them;
// what was done, for the status bar.
std::string SetUpHost() {
  const std::string home = platform::DesktopHome();
  if (home.empty()) return {};
  const std::optional<desktopsetup::Bundle> bundle =
      desktopsetup::InstalledBundle(desktopsetup::ProgramFolder());
  if (!bundle) return {};
  const desktopsetup::SetupOutcome outcome = desktopsetup::SetUpHost(home, *bundle);
  if (!outcome.problem.empty())
    std::fprintf(stderr, "ziduz-desktop: setting up the host failed: %s\n",
                 outcome.problem.c_str());
  return desktopsetup::OutcomeText(outcome, home);
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  QStringList files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    if (options && std::strcmp(argv[i], "--") == 0) {
      options = false;
    } else if (options && std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (options &&
               (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)) {
      return Usage(stdout, 0);
    } else if (options && argv[i][0] == '-' && argv[i][1] != '\0') {
      return Usage(stderr, 2);
    } else {
      // File names keep the file system's own bytes.
      files.append(QString::fromLocal8Bit(argv[i]));
    }
  }

  if (!screenshot.empty()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform's remarks about the missing desktop say nothing to a person here.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
  } else if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "ziduz-desktop: no display available (DISPLAY and WAYLAND_DISPLAY are not set); "
                 "use --screenshot FILE.png to draw the window into a picture instead\n");
    return 1;
  }

  // Before the window: it reads the host's add-ons when it is made.
  const std::string setUp = SetUpHost();
  QApplication app(argc, argv);
  // Desktops match the window with its menu entry, and so with its icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.ziduz.Ziduz"));
  DesktopWindow window;
  window.RestoreWindow();
  window.show();
  if (!setUp.empty()) window.Note()->setText(QString::fromStdString(setUp));
  const QString problem = window.StartExtension();
  if (!problem.isEmpty())
    std::fprintf(stderr, "ziduz-desktop: the Ziduz view is not available: %s\n",
                 qPrintable(problem));
  window.RestoreLastView();
  bool dropped = true;
  if (!files.isEmpty() && problem.isEmpty() && !window.DropFiles(files)) {
    dropped = false;
    std::fprintf(stderr, "ziduz-desktop: the Ziduz view did not take the files\n");
  }
  if (screenshot.empty()) return app.exec();

  // Let the window lay itself out, add what was dropped and paint once before it is drawn into
  // the picture.
  QApplication::processEvents();
  QApplication::processEvents();
  if (!window.grab().save(QString::fromStdString(screenshot), "PNG")) {
    std::fprintf(stderr, "ziduz-desktop: could not write %s\n", screenshot.c_str());
    return 1;
  }
  return problem.isEmpty() && dropped ? 0 : 1;
}
