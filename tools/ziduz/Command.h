#pragma once

#include <functional>
#include <string>
#include <vector>

// A subcommand of the `ziduz` program. Each one lives in its own source file and registers itself
// with a static CommandRegistration.
namespace ziduz {

// Exit status for wrong usage.
inline constexpr int kExitUsage = 2;

using CommandMain = std::function<int(const std::vector<std::string>& args)>;

struct Command {
  std::string name;
  std::string synopsis;  // one line for the overview, e.g. "library [--user NAME]"
  std::string help;      // the text of `ziduz NAME --help`
  CommandMain run;
};

struct CommandRegistration {
  explicit CommandRegistration(Command command);
};

const std::vector<Command>& Commands();

// True when `args` asks for help ("--help" or "-h"); prints `command.help` then. The program
// does this for every command before running it.
bool PrintHelpIfAsked(const Command& command, const std::vector<std::string>& args);

}  // namespace ziduz
