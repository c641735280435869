// The host's users and the registry file against plainly reading the same file: a lookup of the
// last user walks every user, a registry read finds the last key, each at a size far beyond any
// real host.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchHome.h"
#include "platform/HostUsers.h"
#include "platform/Registry.h"
#include "platform/SafeFileWriter.h"

namespace {

constexpr int kUsers = 20000;
constexpr int kKeys = 200000;

// A desktop home of its own for the life of the program.
class BenchHome {
 public:
  BenchHome() : m_path(m_home.Path()) {
    std::ofstream users(m_path + "/users.ini");
    for (int i = 0; i < kUsers; ++i)
      users << "[user]\nid = " << i + 1 << "\nname = User " << i << "\ndirectory = user" << i
            << "\n";
    // As the registry writes it: a key per section, a blank line after each.
    std::ofstream registry(m_path + "/registry.ini");
    registry << "; registry of the stand-in host\n";
    for (int i = 0; i < kKeys; ++i)
      registry << "[HKEY_LOCAL_MACHINE\\software\\Bench\\Key " << i << "]\n\"Value\"=\"text " << i
               << "\"\n\n";
  }
  const std::string& Path() const { return m_path; }

 private:
  benchsupport::TempDesktopHome m_home;  // first: the files are made in it
  std::string m_path;
};

const BenchHome& Home() {
  static const BenchHome home;
  return home;
}

// The baseline: the file's bytes into memory, nothing more.
std::string ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  ::fstat(fd, &info);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void BM_ReadUsersFile(benchmark::State& state) {
  const std::string path = Home().Path() + "/users.ini";
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(path));
}
BENCHMARK(BM_ReadUsersFile)->Unit(benchmark::kMillisecond);

// A second baseline: the file read line by line, as a plain reader of a text file does.
std::size_t ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::size_t lines = 0;
  while (std::getline(in, line)) lines += !line.empty();
  return lines;
}

void BM_ReadUsersFileLines(benchmark::State& state) {
  const std::string path = Home().Path() + "/users.ini";
  for (auto _ : state) benchmark::DoNotOptimize(ReadLines(path));
}
BENCHMARK(BM_ReadUsersFileLines)->Unit(benchmark::kMillisecond);

void BM_FindLastUser(benchmark::State& state) {
  Home();
  const std::string last = "User " + std::to_string(kUsers - 1);
  for (auto _ : state) {
    std::uint32_t id = 0;
    if (hostusers::FindUserId(last, id) != 0 || id != kUsers) state.SkipWithError("not found");
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(BM_FindLastUser)->Unit(benchmark::kMillisecond);

void BM_ReadRegistryFile(benchmark::State& state) {
  const std::string path = Home().Path() + "/registry.ini";
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(path));
}
BENCHMARK(BM_ReadRegistryFile)->Unit(benchmark::kMillisecond);

void BM_ReadRegistryFileLines(benchmark::State& state) {
  const std::string path = Home().Path() + "/registry.ini";
  for (auto _ : state) benchmark::DoNotOptimize(ReadLines(path));
}
BENCHMARK(BM_ReadRegistryFileLines)->Unit(benchmark::kMillisecond);

void BM_GetLastRegistryValue(benchmark::State& state) {
  Home();
  const platform::RegistryKey key{platform::RegistryRoot::kLocalMachine,
                                  "software\\Bench\\Key " + std::to_string(kKeys - 1)};
  for (auto _ : state) {
    std::string value;
    if (platform::RegistryGetString(key, "value", value) != 0) state.SkipWithError("not found");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_GetLastRegistryValue)->Unit(benchmark::kMillisecond);

// A change rewrites the file safely: against reading it and writing the same bytes the same way.
void BM_RewriteRegistryFile(benchmark::State& state) {
  const std::string path = Home().Path() + "/registry.ini";
  for (auto _ : state) {
    const std::string bytes = ReadWhole(path);
    if (platform::WriteFileSafely(path, std::as_bytes(std::span(bytes.data(), bytes.size()))) != 0)
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_RewriteRegistryFile)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SetLastRegistryValue(benchmark::State& state) {
  Home();
  const platform::RegistryKey key{platform::RegistryRoot::kLocalMachine,
                                  "software\\Bench\\Key " + std::to_string(kKeys - 1)};
  int round = 0;
  for (auto _ : state) {
    if (platform::RegistrySetString(key, "value", "text " + std::to_string(round++)) != 0)
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SetLastRegistryValue)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
