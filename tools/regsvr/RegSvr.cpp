// ziduz-regsvr [-u] PATH/Kavel.so: loads a module and calls its DllRegisterServer (or, with -u,
// DllUnregisterServer), then prints the result code. Only the file named is loaded.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/HostInterfaces.h"
#include "platform/com/ClassRegistry.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: ziduz-regsvr [-u] PATH/MODULE.so\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  const char* module = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-u") == 0 && module == nullptr) {
      unregister = true;
    } else if (module == nullptr && argv[i][0] != '-') {
      module = argv[i];
    } else {
      return Usage();
    }
  }
  if (module == nullptr) return Usage();
  // An absolute path names exactly this file: a bare name would make dlopen search for one.
  char path[PATH_MAX];
  if (::realpath(module, path) == nullptr) {
    std::fprintf(stderr, "ziduz-regsvr: %s: %s\n", module, std::strerror(errno));
    return 1;
  }
  // Only a regular file is a module: dlopen would wait forever on a pipe.
  struct stat info {};
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "ziduz-regsvr: %s: not a regular file\n", path);
    return 1;
  }
  void* handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "ziduz-regsvr: %s\n", ::dlerror());
    return 1;
  }
  const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const auto entry = reinterpret_cast<com::DllRegisterServerFunction>(::dlsym(handle, entryName));
  if (entry == nullptr) {
    std::fprintf(stderr, "ziduz-regsvr: %s has no %s\n", path, entryName);
    return 1;
  }
  const com::HRESULT result = entry();
  std::printf("%s: %s returned 0x%08X\n", path, entryName, static_cast<unsigned>(result));
  // The module adds itself to the host only through the host's add-on manager, and skips that
  // quietly when the manager cannot be had; say why here, where someone reads it.
  if (const std::string why = com::ClassLoadProblem(host::CLSID_AddOnManager); !why.empty())
    std::fprintf(stderr, "ziduz-regsvr: the host's add-on manager cannot be used, so %s: %s\n",
                 unregister ? "the extension was not removed from the host"
                            : "the extension was not added to the host",
                 why.c_str());
  // The module stays until the program ends: unloading it would unload the window-system
  // libraries it pulled in, whose allocations are meant to last as long as the process.
  return com::Succeeded(result) ? 0 : 1;
}
