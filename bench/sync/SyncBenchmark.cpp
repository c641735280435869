// A sync of 200 pending songs of 1 MB into an empty console, against copying the same files with
// a plain loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchHome.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "tools/sync/SyncRun.h"

namespace {

constexpr int kSongs = 200;
constexpr std::size_t kSongBytes = 1 << 20;

// A host with one user, its library of pending songs and their files, in a temporary folder.
class World {
 public:
  World() : m_root(m_home.Path()) {
    m_home.AddBenchUser();
    std::filesystem::create_directories(m_root + "/music");
    std::string bytes(kSongBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
    CPlaylistDB db("Bench");
    db.Open();
    db.Load();
    for (int i = 0; i < kSongs; ++i) {
      const std::string name = "song" + std::to_string(i) + ".mp3";
      m_sources.push_back(m_root + "/music/" + name);
      std::ofstream(m_sources.back(), std::ios::binary).write(bytes.data(), bytes.size());
      SongRecord record{};
      std::strncpy(record.deviceFileName, name.c_str(), sizeof record.deviceFileName - 1);
      std::strncpy(record.sourcePath, m_sources.back().c_str(), sizeof record.sourcePath - 1);
      SetLocation(record, "0", "");
      record.orderKey = static_cast<std::uint32_t>(i);
      db.InsertRecord(record);
    }
    db.Save();
    db.Close();
    m_library = db.Path();
    std::filesystem::copy_file(m_library, m_root + "/pending.dat");
  }

  // The console empty again and every song pending.
  void Reset() {
    std::filesystem::remove_all(m_root + "/device");
    std::filesystem::remove_all(m_root + "/plain");
    std::filesystem::create_directories(m_root + "/plain");
    std::filesystem::copy_file(m_root + "/pending.dat", m_library,
                               std::filesystem::copy_options::overwrite_existing);
  }

  const std::string& Root() const { return m_root; }
  const std::vector<std::string>& Sources() const { return m_sources; }

 private:
  benchsupport::TempDesktopHome m_home;  // first: everything else is made in it
  std::string m_root;
  std::string m_library;
  std::vector<std::string> m_sources;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SyncPendingSongs(benchmark::State& state) {
  World& world = TheWorld();
  devicesync::SyncRequest request;
  request.userName = "Bench";
  request.deviceRoot = world.Root() + "/device";
  for (auto _ : state) {
    state.PauseTiming();
    world.Reset();
    state.ResumeTiming();
    const devicesync::SyncReport report = devicesync::RunSync(request);
    if (report.summary.copied.size() != kSongs) state.SkipWithError("not every song was copied");
  }
  state.SetBytesProcessed(state.iterations() * kSongs * static_cast<std::int64_t>(kSongBytes));
}
BENCHMARK(BM_SyncPendingSongs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes copied file by file through a buffer, nothing else.
void BM_PlainCopyLoop(benchmark::State& state) {
  World& world = TheWorld();
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    state.PauseTiming();
    world.Reset();
    state.ResumeTiming();
    for (const std::string& source : world.Sources()) {
      const int from = ::open(source.c_str(), O_RDONLY);
      const std::string target =
          world.Root() + "/plain/" + std::filesystem::path(source).filename().string();
      const int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      for (ssize_t got; (got = ::read(from, buffer.data(), buffer.size())) > 0;)
        if (::write(to, buffer.data(), static_cast<std::size_t>(got)) != got) break;
      ::close(to);
      ::close(from);
    }
  }
  state.SetBytesProcessed(state.iterations() * kSongs * static_cast<std::int64_t>(kSongBytes));
}
BENCHMARK(BM_PlainCopyLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
