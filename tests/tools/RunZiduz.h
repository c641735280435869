#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs the `ziduz` program with `arguments` (as a shell would split them) and collects what it
// prints on stdout and its exit status.
struct CommandRun {
  int status = -1;
  std::string out;
};

inline CommandRun Ziduz(const std::string& arguments) {
  CommandRun run;
  FILE* pipe =
      ::popen((std::string(ZIDUZ_PROGRAM) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
