#pragma once

#include <string>

#include "tests/support/RunProgram.h"

using CommandRun = ProgramRun;

// Runs the `ziduz` program with `arguments` (as a shell would split them) and collects what it
// prints on stdout and its exit status.
inline CommandRun Ziduz(const std::string& arguments) {
  return RunCaptured(std::string(ZIDUZ_PROGRAM) + " " + arguments + " 2>/dev/null");
}
