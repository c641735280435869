#pragma once

#include <optional>
#include <string>
#include <vector>

// The desktop's first start: the modules and the extension's files that came with the program
// are copied into the host's installation folder ($ZIDUZ_DESKTOP_HOME/install/) and registered
// there, since the host loads modules from that folder only. Without Qt, so that the desktop and
// the tests share it.
namespace desktopsetup {

// What came with the program: the modules in the order they are registered (the host's own
// module with its add-on manager first, so that the extension can add itself to it), the
// extension's files, and the registration program.
struct Bundle {
  std::vector<std::string> modules;
  std::vector<std::string> files;
  std::string registrar;
};

// The bundle installed beside the program in `programFolder` (the folder of its executable), at
// the places `cmake --install` gave it relative to bin/; none when its modules are not there, as
// for a program run from its build folder.
std::optional<Bundle> InstalledBundle(const std::string& programFolder);
// The folder of the running program's executable.
std::string ProgramFolder();

struct SetupOutcome {
  std::vector<std::string> copied;      // file names copied into the installation folder
  std::vector<std::string> registered;  // module names registered from there
  std::vector<std::string> leftAlone;   // modules whose class names a module elsewhere
  std::string problem;                  // what failed; empty when nothing did
};

// Brings the installation folder of the host in `home` up to date with `bundle`: a file that is
// missing or differs from the bundle's is copied (a new file renamed into place, so that a
// desktop still running keeps the module it has mapped), and a module whose class the registry
// does not name there is registered with the registrar. A module whose class is registered with
// another existing file was registered by hand and is left alone.
SetupOutcome SetUpHost(const std::string& home, const Bundle& bundle);

// The status bar's one line about what was done; empty when nothing was.
std::string OutcomeText(const SetupOutcome& outcome, const std::string& home);

}  // namespace desktopsetup
