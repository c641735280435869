// ziduz-desktop: the stand-in desktop host. It loads the registered extension module and shows
// its music view of the host's first user.
//   ziduz-desktop                  opens the window (needs a display)
//   ziduz-desktop --screenshot F   starts offscreen and writes a PNG of the window to F
#include <QApplication>
#include <QLoggingCategory>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/DesktopWindow.h"

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

int Usage() {
  std::fprintf(stderr, "usage: ziduz-desktop [--screenshot FILE.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage();
      return 0;
    } else {
      return Usage();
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

  QApplication app(argc, argv);
  DesktopWindow window;
  window.resize(1000, 640);
  window.show();
  const QString problem = window.StartExtension();
  if (!problem.isEmpty())
    std::fprintf(stderr, "ziduz-desktop: the Ziduz view is not available: %s\n",
                 qPrintable(problem));
  if (screenshot.empty()) return app.exec();

  // Let the window lay itself out and paint once before it is drawn into the picture.
  QApplication::processEvents();
  QApplication::processEvents();
  if (!window.grab().save(QString::fromStdString(screenshot), "PNG")) {
    std::fprintf(stderr, "ziduz-desktop: could not write %s\n", screenshot.c_str());
    return 1;
  }
  return problem.isEmpty() ? 0 : 1;
}
