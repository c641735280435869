// A sync of 200 pending songs of 1 MB into an empty console, against copying the same files with
// a plain loop and flushing them, and against `rsync -a` followed by `sync -f` when rsync is
// there (scripts/install-deps.sh rsync). And a sync with nothing to do on a library of 100,000
// songs that are all on the device, against loading that library.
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
#include "store/RecordCodec.h"
#include "sync/SyncRun.h"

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
  void Enter() const { m_home.Enter(); }

 private:
  benchsupport::TempDesktopHome m_home;  // first: everything else is made in it
  std::string m_root;
  std::string m_library;
  std::vector<std::string> m_sources;
};

World& TheWorld() {
  static World world;
  world.Enter();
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

// The same bytes copied file by file through a buffer, then flushed as the sync flushes them.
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
    const int plain = ::open((world.Root() + "/plain").c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(plain);
    ::close(plain);
  }
  state.SetBytesProcessed(state.iterations() * kSongs * static_cast<std::int64_t>(kSongBytes));
}
BENCHMARK(BM_PlainCopyLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// What people would do by hand: rsync, then flush that file system.
void BM_RsyncThenSync(benchmark::State& state) {
  if (std::system("command -v rsync >/dev/null 2>&1") != 0) {
    state.SkipWithError("rsync is not installed (scripts/install-deps.sh rsync)");
    return;
  }
  World& world = TheWorld();
  const std::string command = "rsync -a '" + world.Root() + "/music/' '" + world.Root() +
                              "/plain/' && sync -f '" + world.Root() + "/plain'";
  for (auto _ : state) {
    state.PauseTiming();
    world.Reset();
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("rsync failed");
  }
  state.SetBytesProcessed(state.iterations() * kSongs * static_cast<std::int64_t>(kSongBytes));
}
BENCHMARK(BM_RsyncThenSync)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kLargeLibrary = 100'000;

// A library of 100,000 songs, all on the console of the device already, playlist included, in
// folders of 1,000 as a large collection would be.
class LargeWorld {
 public:
  LargeWorld() : m_root(m_home.Path()) {
    m_home.AddBenchUser();
    CPlaylistDB db("Bench");
    db.Open();  // creates the folders
    const std::string library = db.Path();
    db.Close();
    const auto name = [](int i) {
      char text[64];
      std::snprintf(text, sizeof text, "Album %03d/Song %06d.mp3", i / 1000, i);
      return std::string(text);
    };
    benchsupport::WriteBytes(
        library, benchsupport::LibraryBytes(kLargeLibrary, false, [&](int i) {
          SongRecord record{};
          std::snprintf(record.deviceFileName, sizeof record.deviceFileName, "%s", name(i).c_str());
          std::snprintf(record.title, sizeof record.title, "Song number %d", i);
          SetLocation(record, "0", "");
          record.orderKey = static_cast<std::uint32_t>(kLargeLibrary - i) * 0x100;
          record.syncState = kOnHandheld;
          return record;
        }));
    const std::string console = m_root + "/device/console/";
    for (int i = 0; i < kLargeLibrary; ++i) {
      if (i % 1000 == 0)
        std::filesystem::create_directories(console + name(i).substr(0, name(i).find('/')));
      std::ofstream(console + name(i));  // empty: only the names count here
    }
    devicesync::SyncRequest request;
    request.userName = "Bench";
    request.deviceRoot = m_root + "/device";
    m_settled = devicesync::RunSync(request).status == devicesync::SyncStatus::kSynced;
  }
  void Enter() const { m_home.Enter(); }
  const std::string& Root() const { return m_root; }
  bool Settled() const { return m_settled; }

 private:
  benchsupport::TempDesktopHome m_home;
  std::string m_root;
  bool m_settled = false;
};

LargeWorld& TheLargeWorld() {
  static LargeWorld world;
  world.Enter();
  return world;
}

void BM_SyncWithNothingToDo(benchmark::State& state) {
  LargeWorld& world = TheLargeWorld();
  if (!world.Settled()) state.SkipWithError("the first sync failed");
  devicesync::SyncRequest request;
  request.userName = "Bench";
  request.deviceRoot = world.Root() + "/device";
  for (auto _ : state) {
    const devicesync::SyncReport report = devicesync::RunSync(request);
    if (report.status != devicesync::SyncStatus::kSynced || !report.summary.copied.empty() ||
        !report.summary.found.empty() || !report.summary.playlists.empty())
      state.SkipWithError("the sync had something to do");
  }
}
BENCHMARK(BM_SyncWithNothingToDo)->Unit(benchmark::kMillisecond)->UseRealTime();

// What `ziduz library` does before it prints: open, load, close.
void BM_LoadLargeLibrary(benchmark::State& state) {
  TheLargeWorld();
  for (auto _ : state) {
    CPlaylistDB db("Bench");
    if (db.Open() != kDbOk || db.Load() != kDbOk) state.SkipWithError("the library did not load");
    db.Close();
    if (db.GetCount() != kLargeLibrary) state.SkipWithError("songs are missing");
  }
}
BENCHMARK(BM_LoadLargeLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same two as commands: `ziduz sync` against `ziduz library`, which loads the library and
// prints every record.
void RunCommand(benchmark::State& state, const std::string& arguments) {
  TheLargeWorld();
  const std::string command = std::string(ZIDUZ_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
}
void BM_SyncCommandWithNothingToDo(benchmark::State& state) {
  RunCommand(state, "sync --user Bench --device '" + TheLargeWorld().Root() + "/device'");
}
BENCHMARK(BM_SyncCommandWithNothingToDo)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_LibraryCommand(benchmark::State& state) {
  RunCommand(state, "library --user Bench");
}
BENCHMARK(BM_LibraryCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
