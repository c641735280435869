#include "platform/FileFaults.h"

#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<int> g_taken{0};
std::atomic<int> g_failAt{0};
std::atomic<int> g_error{0};

}  // namespace

void FailNthFileStep(int nth, int error) {
  g_taken = 0;
  g_error = error;
  g_failAt = nth;
}

int FileStepsTaken() {
  return g_taken;
}

int InjectedFileFault(FileStep) {
  const int step = ++g_taken;
  if (step != g_failAt.load(std::memory_order_relaxed)) return 0;
  // No clean-up of any kind: what a killed writer leaves is what the test is about.
  if (g_error == kDieAtStep) ::_exit(kDiedAtStepStatus);
  return g_error;
}

}  // namespace platform
