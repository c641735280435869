/*
 * Entry point of `ziduz`. Each command file registers a Command through a static
 * CommandRegistration, which appends it to a function-local registry. main then picks the command
 * whose name equals the first argument, gives --help or -h a chance first, and returns the
 * command's result as the exit status. The registry is a function-local static, so registrations
 * made from other files' static initializers find it constructed whatever their order.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Signals.h"
#include "tools/ziduz/Command.h"

namespace ziduz {

namespace {

std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

void PrintOverview(std::FILE* out) {
  std::fprintf(out,
               "usage: ziduz COMMAND [ARGS...]\n\nThe music library of the handheld, from the "
               "command line.\n\ncommands:\n");
  // Commands are listed in registration order, which follows the static initialization of the
  // command files.
  for (const Command& command : Registry())
    std::fprintf(out, "  ziduz %s\n", command.synopsis.c_str());
  std::fprintf(out, "\n'ziduz COMMAND --help' tells more about one command.\n");
}

}  // namespace

CommandRegistration::CommandRegistration(Command command) {
  Registry().push_back(std::move(command));
}

const std::vector<Command>& Commands() {
  return Registry();
}

bool PrintHelpIfAsked(const Command& command, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // A --help or -h anywhere among the command's arguments wins, even one placed where a value
    // was expected.
    if (arg == "--help" || arg == "-h") {
      std::fputs(command.help.c_str(), stdout);
      return true;
    }
  }
  return false;
}

}  // namespace ziduz

int main(int argc, char** argv) {
  platform::PrepareProcess();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // With no arguments the overview goes to stderr with the usage status. When help is asked for,
  // it goes to stdout with 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    ziduz::PrintOverview(args.empty() ? stderr : stdout);
    return args.empty() ? ziduz::kExitUsage : 0;
  }
  for (const ziduz::Command& command : ziduz::Commands()) {
    if (command.name != args[0]) continue;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (ziduz::PrintHelpIfAsked(command, rest)) return 0;
    // The command's return value becomes the process exit status.
    return command.run(rest);
  }
  std::fprintf(stderr, "ziduz: unknown command '%s'\n\n", args[0].c_str());
  ziduz::PrintOverview(stderr);
  return ziduz::kExitUsage;
}
