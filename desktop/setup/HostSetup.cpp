/*
 * Installs the modules and data files that come with the program into the host's install folder
 * under the given home, and registers the modules there. InstalledBundle gathers the registrar,
 * the table's modules and the data folder's regular files from beside the executable. SetUpHost
 * copies each file whose content differs, through SafeFileWriter, and then runs the registrar in a
 * child process for each module the registry does not already tie to that path. Files go first and
 * modules follow in table order. The first failure ends the run and leaves the outcome with what
 * was done so far and the problem, which OutcomeText turns into one status line.
 */
#include "desktop/setup/HostSetup.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "desktop/host/AddOnManager.h"
#include "host/HostInterfaces.h"
#include "platform/DesktopHome.h"
#include "platform/Registry.h"
#include "platform/SafeFileWriter.h"
#include "platform/WinError.h"
#include "platform/com/ClassRegistry.h"

// Passed to posix_spawn so that the registrar inherits this process's environment.
extern char** environ;

namespace desktopsetup {
namespace {

// The class each bundled module registers, by which the registry names it, and the add-on it
// adds to the host.
struct ModuleClass {
  const char* file;
  const char* progId;  // or the class ID below when empty
  com::CLSID clsid;
  const char* addOn;  // none when empty
};
// InstalledBundle lists the modules in this order, and SetUpHost registers them in the same order.
constexpr ModuleClass kModuleClasses[] = {
    {"ZiduzDesktopHost.so", "", host::CLSID_AddOnManager, ""},
    {"Kavel.so", "Kavel.KavelCtrl.1", {}, "Kavel"},
};

// Matches on the file name alone; a null result makes SetUpHost register the module only when this
// run copied it.
const ModuleClass* ClassOf(const std::string& file) {
  for (const ModuleClass& entry : kModuleClasses)
    if (file == entry.file) return &entry;
  return nullptr;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The module the registry names for the class; empty when none.
std::string RegisteredModule(const ModuleClass& entry) {
  com::CLSID clsid = entry.clsid;
  // With a progId, the class ID is looked up through it and replaces the table's empty one; a
  // failed lookup counts as not registered.
  if (*entry.progId != '\0' && com::Failed(com::CLSIDFromProgID(entry.progId, clsid))) return {};
  std::string path;
  if (com::Failed(com::ClassModulePath(clsid, path))) return {};
  return path;
}

bool AddOnListed(const ModuleClass& entry) {
  // An entry without an add-on has nothing to list, so it counts as listed.
  if (*entry.addOn == '\0') return true;
  platform::RegistryKey key;
  return platform::RegistryOpenKey(platform::RegistryRoot::kLocalMachine,
                                   std::string(desktophost::kAddOnsKey) + "\\" + entry.addOn,
                                   key) == 0;
}

bool SameContent(const std::string& a, const std::string& b) {
  std::error_code error;
  const auto sizeA = std::filesystem::file_size(a, error);
  // A missing target or an unreadable size counts as different, so the file gets copied.
  if (error) return false;
  const auto sizeB = std::filesystem::file_size(b, error);
  if (error || sizeA != sizeB) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::array<char, 65536> bufferA;
  std::array<char, 65536> bufferB;
  while (first && second) {
    first.read(bufferA.data(), bufferA.size());
    second.read(bufferB.data(), bufferB.size());
    if (first.gcount() != second.gcount() ||
        !std::equal(bufferA.begin(), bufferA.begin() + first.gcount(), bufferB.begin()))
      return false;
  }
  // Both streams must have reached end of file; a read error ends the loop without setting eof, so
  // the result is false.
  return first.eof() && second.eof();
}

win::ErrorDetail CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return win::Detail(win::LastError(), "reading", from);
  platform::SafeFileWriter writer;
  // An error from Begin skips the loop, and an error from Write ends it.
  int error = writer.Begin(to);
  std::array<std::byte, 65536> buffer;
  while (error == 0) {
    const ssize_t count = ::read(in, buffer.data(), buffer.size());
    // A read interrupted by a signal is simply retried.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = win::LastError();
      ::close(in);
      return win::Detail(error, "reading", from);
    }
    if (count == 0) break;
    error = writer.Write(std::span(buffer.data(), static_cast<std::size_t>(count)));
  }
  ::close(in);
  // Commit runs only when every read and write succeeded.
  if (error == 0) error = writer.Commit();
  return error == 0 ? win::ErrorDetail{} : win::Detail(error, "writing", to);
}

// Runs the registrar on `module` without a shell; its report of the result code is not needed.
win::ErrorDetail Register(const std::string& registrar, const std::string& module) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The registrar's standard output goes to /dev/null; only its exit status is used.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = registrar;
  std::string argument = module;
  // argv needs mutable char pointers, so the strings are copied into locals that live until the
  // spawn returns.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, registrar.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return win::Detail(win::ErrorFromErrno(spawned), "starting", registrar);
  int status = 0;
  // waitpid is retried on EINTR so that a signal does not lose the child's status.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return win::Detail(win::LastError(), "waiting for", registrar);
  }
  // Death by a signal and any non-zero exit both count as a failed registration.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return win::Detail(win::kErrorGenFailure, "registering", module,
                       "the registration program failed");
  return {};
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  // For example, {"a.so", "b.so"} gives "a.so, b.so".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::optional<Bundle> InstalledBundle(const std::string& programFolder) {
  const std::filesystem::path bin(programFolder);
  const std::filesystem::path modules = bin / ZIDUZ_MODULE_FOLDER_FROM_BIN;
  const std::filesystem::path data = bin / ZIDUZ_DATA_FOLDER_FROM_BIN;
  Bundle bundle;
  bundle.registrar = (bin / "ziduz-regsvr").lexically_normal().string();
  // Without the registrar nothing could be registered, so there is no bundle.
  if (!IsRegularFile(bundle.registrar)) return std::nullopt;
  for (const ModuleClass& entry : kModuleClasses) {
    const std::string module = (modules / entry.file).lexically_normal().string();
    // Every module in the table must be present; a missing one means no bundle, as for a run from
    // the build folder.
    if (!IsRegularFile(module)) return std::nullopt;
    bundle.modules.push_back(module);
  }
  std::error_code error;
  // The error_code form makes a missing data folder yield no files rather than throw.
  for (const auto& file : std::filesystem::directory_iterator(data, error))
    if (IsRegularFile(file.path().string()))
      bundle.files.push_back(file.path().lexically_normal().string());
  // Sorted so that files are copied and reported in the same order whatever order the directory
  // gives.
  std::sort(bundle.files.begin(), bundle.files.end());
  return bundle;
}

std::string ProgramFolder() {
  std::error_code error;
  // /proc/self/exe links to the running executable; when it cannot be read the result is an empty
  // folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

SetupOutcome SetUpHost(const std::string& home, const Bundle& bundle) {
  SetupOutcome outcome;
  const std::string install = home + "/install/";
  // If the folder cannot be created the run stops here and nothing is copied.
  if (const int error = platform::CreateFolders(install); error != 0) {
    outcome.problem = win::Detail(error, "creating", install).Message();
    return outcome;
  }
  // Shared by files and modules: it skips identical content, records each copied name, and on
  // failure stores the message and returns false so the caller stops.
  auto bringUpToDate = [&](const std::string& from, const std::string& to) {
    if (SameContent(from, to)) return true;
    if (const win::ErrorDetail copied = CopyFile(from, to); copied.Failed()) {
      outcome.problem = copied.Message();
      return false;
    }
    outcome.copied.push_back(FileName(to));
    return true;
  };
  for (const std::string& file : bundle.files)
    if (!bringUpToDate(file, install + FileName(file))) return outcome;

  for (const std::string& module : bundle.modules) {
    const std::string name = FileName(module);
    const std::string target = install + name;
    const ModuleClass* entry = ClassOf(name);
    const std::string named = entry != nullptr ? RegisteredModule(*entry) : std::string();
    // A registry entry that names a different file which exists marks a registration by hand, so
    // that module is neither copied nor registered; an entry naming a file that is gone is
    // replaced.
    if (!named.empty() && named != target && IsRegularFile(named)) {
      outcome.leftAlone.push_back(name);
      continue;
    }
    // Remembers the count so that a module not in the table can tell whether this call copied it.
    const std::size_t copiedBefore = outcome.copied.size();
    if (!bringUpToDate(module, target)) return outcome;
    // The registration names the module's path, not its content: a replaced module that is
    // named already needs nothing more.
    const bool namedHere = entry != nullptr && named == target && AddOnListed(*entry);
    // A module already named at the target with its add-on listed skips the registrar even if it
    // was just recopied; a missing add-on key makes it register again.
    if (namedHere || (entry == nullptr && outcome.copied.size() == copiedBefore)) continue;
    if (const win::ErrorDetail registered = Register(bundle.registrar, target);
        registered.Failed()) {
      outcome.problem = registered.Message();
      return outcome;
    }
    outcome.registered.push_back(name);
  }
  return outcome;
}

std::string OutcomeText(const SetupOutcome& outcome, const std::string& home) {
  std::string text;
  // Registrations take the line when there are any, and copies are reported only otherwise.
  if (!outcome.registered.empty())
    text = "Set up the host in " + home + "/install/: registered " + Joined(outcome.registered);
  else if (!outcome.copied.empty())
    text = "Updated the host's files in " + home + "/install/: " + Joined(outcome.copied);
  // A problem follows a semicolon or stands alone; modules left alone never appear in the line.
  if (!outcome.problem.empty())
    text +=
        (text.empty() ? "" : "; ") + std::string("Setting up the host failed: ") + outcome.problem;
  // The period is added only to a non-empty line, so nothing done still gives an empty result.
  if (!text.empty()) text += ".";
  return text;
}

}  // namespace desktopsetup
