#pragma once

// Installs both modules and the add-on's files into a home's installation folder and registers
// them there with the registration program, as the desktop's first start does. The including
// test defines INSTALL_FILES, HOST_INSTALL_FILES, DESKTOP_HOST_MODULE, KAVEL_MODULE and
// ZIDUZ_REGSVR.
#include <string>

#include "desktop/setup/HostSetup.h"

namespace desktoptest {

// The bundle as the build tree holds it.
inline desktopsetup::Bundle BuiltBundle() {
  return {{DESKTOP_HOST_MODULE, KAVEL_MODULE},
          {INSTALL_FILES "/Ziduz.html", INSTALL_FILES "/Music16.bmp", INSTALL_FILES "/Music32.bmp",
           INSTALL_FILES "/HELPMUSIC.HLP", HOST_INSTALL_FILES "/HELPMUSIC.html"},
          ZIDUZ_REGSVR};
}

inline bool InstallAndRegister(const std::string& home) {
  const desktopsetup::SetupOutcome outcome = desktopsetup::SetUpHost(home, BuiltBundle());
  return outcome.problem.empty() && outcome.registered.size() == 2;
}

}  // namespace desktoptest
