#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// What a program run through the shell printed on stdout, and its exit status (-1 when it did
// not exit by itself).
struct ProgramRun {
  int status = -1;
  std::string out;
};

// Runs `command` with /bin/sh; redirections in it choose which stream is collected.
inline ProgramRun RunCaptured(const std::string& command) {
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
