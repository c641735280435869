#pragma once

// Installs both modules and the add-on's files into a home's installation folder and registers
// them there with the registration program, as the run command does. The including test defines
// INSTALL_FILES, DESKTOP_HOST_MODULE, KAVEL_MODULE and ZIDUZ_REGSVR.
#include <QProcess>
#include <filesystem>
#include <string>

namespace desktoptest {

inline bool InstallAndRegister(const std::string& home) {
  const std::filesystem::path install = home + "/install";
  std::filesystem::create_directories(install);
  for (const char* file : {"Ziduz.html", "Music16.bmp", "Music32.bmp"})
    std::filesystem::copy_file(std::filesystem::path(INSTALL_FILES) / file, install / file);
  for (const char* module : {DESKTOP_HOST_MODULE, KAVEL_MODULE}) {
    const std::filesystem::path target = install / std::filesystem::path(module).filename();
    std::filesystem::copy_file(module, target);
    QProcess regsvr;
    regsvr.start(ZIDUZ_REGSVR, {QString::fromStdString(target.string())});
    if (!regsvr.waitForFinished(60000) || regsvr.exitCode() != 0) return false;
  }
  return true;
}

}  // namespace desktoptest
