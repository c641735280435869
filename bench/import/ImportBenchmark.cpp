// Importing 100 songs of about 1 MB against a plain copy of the same files followed by a flush of
// the file system (what `cp` and `sync` do), in the same run: into an empty library and into one
// of 10,000 songs. Then 10 songs into 10,000 and into 100,000, and the peak memory of an import
// into 100,000 songs beside the library file's size and an import into an empty library.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchHome.h"
#include "import/ImportSession.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "store/RecordCodec.h"

namespace {

constexpr int kSongs = 100;
constexpr char kUser[] = "Bench";

// A 128 kbit/s Layer III frame header; the frames are 417 bytes long.
std::string Frames(std::size_t bytes) {
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  std::string out;
  while (out.size() < bytes) out += frame;
  return out;
}

// A host of its own with one user, and the songs to import.
class BenchHome {
 public:
  BenchHome() : m_home(m_temp.Path()) {
    m_temp.AddBenchUser();
    std::filesystem::create_directories(m_home + "/music");
    const std::string audio = Frames(1 << 20);
    for (int i = 0; i < kSongs; ++i) {
      m_songs.push_back(m_home + "/music/song" + std::to_string(i) + ".mp3");
      std::ofstream(m_songs.back(), std::ios::binary) << audio << i;
    }
    CPlaylistDB db(kUser);
    db.Open();  // creates the folders
    m_library = db.Path();
    db.Close();
    m_folder = m_library.substr(0, m_library.rfind('/') + 1);
  }
  // The library file with `songs` songs of the console and no copies.
  void ResetLibrary(int songs) {
    std::filesystem::remove_all(m_folder + "0");
    std::filesystem::remove_all(m_home + "/plain");
    benchsupport::WriteBytes(
        m_library, benchsupport::LibraryBytes(songs, false, [songs](int i) {
          SongRecord record{};
          std::snprintf(record.deviceFileName, sizeof record.deviceFileName, "song %06d.mp3", i);
          std::snprintf(record.sourcePath, sizeof record.sourcePath, "/old/song %06d.mp3", i);
          SetLocation(record, "0", "");
          record.orderKey = static_cast<std::uint32_t>(songs - i) * 0x10000;
          record.syncState = kPendingCopy;
          return record;
        }));
  }

  const std::vector<std::string>& Songs() const { return m_songs; }
  const std::string& Home() const { return m_home; }
  const std::string& Folder() const { return m_folder; }

 private:
  benchsupport::TempDesktopHome m_temp;  // first: everything else is made in it
  std::string m_home;
  std::string m_library;
  std::string m_folder;
  std::vector<std::string> m_songs;
};

BenchHome& Home() {
  static BenchHome home;
  return home;
}

// The yardstick: the same files copied with a plain read and write loop, then flushed.
void BM_PlainCopyAndSync(benchmark::State& state) {
  BenchHome& home = Home();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    state.PauseTiming();
    home.ResetLibrary(0);
    std::filesystem::create_directories(home.Home() + "/plain");
    state.ResumeTiming();
    for (const std::string& song : home.Songs()) {
      const int in = ::open(song.c_str(), O_RDONLY);
      const std::string target = home.Home() + "/plain/" + song.substr(song.rfind('/') + 1);
      const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
        if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
      ::close(in);
      ::close(out);
    }
    ::sync();
  }
}

// What `ziduz add` does: the library open for the whole batch, loaded, the songs imported.
bool ImportSongs(const std::vector<std::string>& songs, const std::string& folder) {
  CPlaylistDB db(kUser);
  if (db.Open() != kDbOk || db.Load() != kDbOk) return false;
  ImportSession session(db, folder, {});
  bool added = true;
  for (const ImportOutcome& outcome : session.Run(songs))
    added = added && outcome.status == ImportStatus::kAdded;
  db.Close();
  return added;
}

void Import(benchmark::State& state, int librarySongs, std::size_t songs = kSongs) {
  BenchHome& home = Home();
  const std::vector<std::string> batch(home.Songs().begin(), home.Songs().begin() + songs);
  for (auto _ : state) {
    state.PauseTiming();
    home.ResetLibrary(librarySongs);
    ::sync();
    state.ResumeTiming();
    if (!ImportSongs(batch, home.Folder())) state.SkipWithError("a song was not added");
  }
}

void BM_Import10Into10000Songs(benchmark::State& state) {
  Import(state, 10000, 10);
}

void BM_Import10Into100000Songs(benchmark::State& state) {
  Import(state, 100000, 10);
}

// The peak resident memory of a process that imports 10 songs into a library of `songs` songs,
// in KiB, beside the size of that library file.
void PeakMemory(benchmark::State& state, int songs) {
  BenchHome& home = Home();
  const std::vector<std::string> batch(home.Songs().begin(), home.Songs().begin() + 10);
  long peak = 0;
  for (auto _ : state) {
    home.ResetLibrary(songs);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(ImportSongs(batch, home.Folder()) ? 0 : 1);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the import failed");
    peak = usage.ru_maxrss;
  }
  state.counters["peak_KiB"] = static_cast<double>(peak);
  state.counters["library_KiB"] =
      static_cast<double>(kHeaderSize + std::uint64_t{static_cast<std::uint64_t>(songs)} * kRecordSize) / 1024;
}

void BM_PeakMemoryEmptyLibrary(benchmark::State& state) {
  PeakMemory(state, 0);
}

void BM_PeakMemory100000Songs(benchmark::State& state) {
  PeakMemory(state, 100000);
}

void BM_ImportIntoEmptyLibrary(benchmark::State& state) {
  Import(state, 0);
}

void BM_ImportInto10000Songs(benchmark::State& state) {
  Import(state, 10000);
}

BENCHMARK(BM_PlainCopyAndSync)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportIntoEmptyLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportInto10000Songs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import10Into10000Songs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Import10Into100000Songs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeakMemoryEmptyLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemory100000Songs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
