/*
 * Keeps two atomic counters, live objects and module locks, which CanUnloadNow reads together. An
 * unlock never takes the lock count below zero.
 */
#include "host/ModuleState.h"

#include <atomic>

namespace kavel {

namespace {

std::atomic<long> g_liveObjects{0};
std::atomic<long> g_locks{0};

}  // namespace

void ObjectCreated() {
  ++g_liveObjects;
}
void ObjectDestroyed() {
  --g_liveObjects;
}
long LiveObjectCount() {
  return g_liveObjects;
}

void LockModule(bool lock) {
  if (lock) {
    ++g_locks;
  } else if (g_locks > 0) {
    --g_locks;
  }
}

com::HRESULT CanUnloadNow() {
  return g_liveObjects == 0 && g_locks == 0 ? com::S_OK : com::S_FALSE;
}

}  // namespace kavel
