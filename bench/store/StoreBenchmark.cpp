// The library store against the physical limit of the same machine: reading, respectively writing
// and flushing, the same number of bytes once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// The user name that AddBenchUser writes into users.ini, and under which every CPlaylistDB here
// finds its library.
constexpr char kUser[] = "Bench";

// A host of its own with one user, whose library holds `songs` songs.
class BenchLibrary {
 public:
  // The TempDesktopHome member is built first and enters its folder, so the CPlaylistDB made here
  // resolves its paths inside this host.
  explicit BenchLibrary(int songs) {
    m_home.AddBenchUser();
    CPlaylistDB db(kUser);
    // Open is called only to create the folders and learn the library path. Close comes before the
    // file is overwritten directly.
    db.Open();  // creates the folders
    m_path = db.Path();
    db.Close();
    // The file is written directly: the songs in order, keys spaced as a renumbering spaces them.
    const std::uint32_t step =
        std::min<std::uint32_t>(0x10000, 0xFFFFFFFFu / static_cast<std::uint32_t>(songs));
    benchsupport::WriteBytes(m_path, benchsupport::LibraryBytes(songs, false, [songs, step](int i) {
                               SongRecord record{};
                               std::snprintf(record.deviceFileName, sizeof record.deviceFileName,
                                             "Music/song %06d.mp3", i);
                               std::snprintf(record.title, sizeof record.title, "Song number %d",
                                             i);
                               std::strcpy(record.artist, "An artist");
                               SetLocation(record, "0", "");
                               // Keys fall as i rises, so song 0 gets the largest. For 10,000
                               // songs, 0xFFFFFFFF/10,000 is 429,496, capped to step 65,536, and
                               // the top key is 655,360,000. For 100,000 songs, step is 42,949 and
                               // the top key is 4,294,900,000, just under the uint32 limit.
                               record.orderKey = static_cast<std::uint32_t>(songs - i) * step;
                               record.syncState = kPendingCopy;
                               return record;
                             }));
  }
  void Enter() const { m_home.Enter(); }
  const std::string& Path() const { return m_path; }
  std::size_t Bytes() const { return std::filesystem::file_size(m_path); }

 private:
  benchsupport::TempDesktopHome m_home;
  std::string m_path;
};

// The first call builds both libraries, since both static declarations come before the choice. Any
// argument other than 10'000 selects the large one.
BenchLibrary& Library(int songs) {
  static BenchLibrary small(10'000);
  static BenchLibrary large(100'000);
  BenchLibrary& library = songs == 10'000 ? small : large;
  // Both homes set the same environment variable, and the last one built wins, so the chosen home
  // is entered again on every call.
  library.Enter();
  return library;
}

void PlainRead(benchmark::State& state) {
  BenchLibrary& library = Library(static_cast<int>(state.range(0)));
  // The buffer is sized once, outside the timing, to the file's size. The read loop stops when the
  // buffer is full or at end of file or error.
  std::vector<char> buffer(library.Bytes());
  for (auto _ : state) {
    const int fd = ::open(library.Path().c_str(), O_RDONLY);
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void PlainWriteAndFlush(benchmark::State& state) {
  BenchLibrary& library = Library(static_cast<int>(state.range(0)));
  // The buffer is one record longer than the library file, the size of a library with one more
  // song.
  std::vector<char> buffer(library.Bytes() + kRecordSize, 'x');
  const std::string path = library.Path() + ".plain";
  for (auto _ : state) {
    // The file is truncated, rewritten and fsynced each iteration, so flushing to the device is
    // part of the timing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void OpenLoadClose(benchmark::State& state) {
  // The call only builds the library and enters its home; the result is not needed.
  Library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh CPlaylistDB is made each iteration, so construction, open, load and close are all
    // timed.
    CPlaylistDB db(kUser);
    db.Open();
    db.Load();
    db.Close();
    benchmark::DoNotOptimize(db.Records().data());
  }
}

// The library is loaded once, outside the loop. Each iteration then edits the records held in
// memory.
void TopInsertAndSave(benchmark::State& state) {
  Library(static_cast<int>(state.range(0)));
  CPlaylistDB db(kUser);
  db.Open();
  db.Load();
  db.Close();
  SongRecord record{};
  std::strcpy(record.deviceFileName, "Music/new.mp3");
  SetLocation(record, "0", "");
  for (auto _ : state) {
    // Only the insert and the save are timed. The delete runs with timing paused, so every
    // iteration inserts into a library of the same size.
    db.InsertRecord(record);
    db.Open();
    db.Save();
    db.Close();
    state.PauseTiming();
    db.DeleteRecord(0);  // keep the library at its size
    state.ResumeTiming();
  }
}

void MoveBottomToTop(benchmark::State& state) {
  Library(static_cast<int>(state.range(0)));
  CPlaylistDB db(kUser);
  db.Open();
  db.Load();
  db.Close();
  // Each move is done in memory only and is never saved; the count stays the same while the order
  // rotates.
  for (auto _ : state) db.MoveRecord(db.GetCount() - 1, 0);
}

void GetCount(benchmark::State& state) {
  Library(static_cast<int>(state.range(0)));
  CPlaylistDB db(kUser);
  db.Open();
  db.Load();
  db.Close();
  for (auto _ : state) benchmark::DoNotOptimize(db.GetCount());
}

}  // namespace

BENCHMARK(PlainRead)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLoadClose)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteAndFlush)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(TopInsertAndSave)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveBottomToTop)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
// GetCount alone is fast enough that it is reported in microseconds.
BENCHMARK(GetCount)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
