// The details of a song against reading its MP3 alone, and the row map of a card against the
// per-record reads the row map would otherwise make.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchHome.h"
#include "cards/CCardLabels.h"
#include "metadata/ScopedMp3Info.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "tests/metadata/Mp3Bytes.h"
#include "view/logic/DetailsText.h"
#include "view/logic/RowMap.h"

namespace {

// A tagged 5-minute 128 kbit/s stream without a "Xing" header: about 4.8 MB.
class SongFile {
 public:
  // mkstemp creates a uniquely named file, and the descriptor is closed at once because only the
  // name is kept. A failure aborts the program.
  SongFile() {
    char pattern[] = "/tmp/ziduz-bench-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) std::abort();
    ::close(fd);
    m_path = pattern;
    using namespace mp3bytes;
    // Each text frame starts with a zero encoding byte. The literals are split so that "\0" is not
    // read together with the following digits as one octal escape, and the explicit lengths keep
    // the embedded zero.
    const std::string tag = Frame3("TIT2", std::string("\0A Title", 8)) +
                            Frame3("TYER", std::string("\0"
                                                       "2003",
                                                       5)) +
                            Frame3("TRCK", std::string("\0"
                                                       "4/9",
                                                       4));
    // 300 × 44,100 / 1,152 is 11,484 in integer division, plus one gives 11,485 frames of 1,152
    // samples, just over 300 seconds at 44.1 kHz. That is why the reader must report a duration of
    // 300.
    const int frames = 300 * 44100 / 1152 + 1;
    WriteFile(m_path, Id3v2(3, 0, tag) + Frames(FrameSpec{}, frames, 3));
  }
  // The file is removed when the static SongFile is destroyed at program exit.
  ~SongFile() { std::remove(m_path.c_str()); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

const SongFile& Song() {
  static const SongFile file;
  return file;
}

void BM_ReadMp3Info(benchmark::State& state) {
  const std::string& path = Song().Path();  // made before the timing starts
  for (auto _ : state) {
    ScopedMp3Info info;
    // Any misread aborts the whole run rather than skipping this one benchmark.
    if (info.Read(path) != kMp3Ok || info->durationSeconds != 300) std::abort();
    benchmark::DoNotOptimize(info->bitRate);
  }
}
BENCHMARK(BM_ReadMp3Info)->Unit(benchmark::kMillisecond);

// sourcePath points at the generated MP3, so ReadDetailsText reads that file. Its result must then
// contain the bit rate, "128kbps".
void BM_ReadDetailsText(benchmark::State& state) {
  SongRecord record{};
  text::CopyToArea(record.title, "A Title");
  text::CopyToArea(record.deviceFileName, "MP3-A Title.mp3");
  text::CopyToArea(record.sourcePath, Song().Path());
  record.durationSeconds = 300;
  for (auto _ : state) {
    const std::string details = ReadDetailsText(record);
    if (details.find("128kbps") == std::string::npos) std::abort();
    benchmark::DoNotOptimize(details.data());
  }
}
BENCHMARK(BM_ReadDetailsText)->Unit(benchmark::kMillisecond);

// A host of its own whose one user has 100,000 songs, every other one on card "CARD1".
class BenchLibrary {
 public:
  static constexpr int kSongs = 100000;

  BenchLibrary() {
    m_home.AddBenchUser();
    {
      CPlaylistDB db("Bench");
      db.Open();  // creates the folders
      m_path = db.Path();
      db.Close();
    }
    benchsupport::WriteBytes(m_path, benchsupport::LibraryBytes(kSongs, false, [](int i) {
                               SongRecord record{};
                               // Spacing keys by 0x1000 keeps the top key, 100,000 × 4,096 =
                               // 409,600,000, well inside uint32.
                               record.orderKey = static_cast<std::uint32_t>(kSongs - i) * 0x1000;
                               std::snprintf(record.deviceFileName, sizeof record.deviceFileName,
                                             "Music/song %06d.mp3", i);
                               std::snprintf(record.title, sizeof record.title, "Song number %d",
                                             i);
                               // Even positions go to CARD1, so 50,000 of the 100,000 songs are on
                               // the card.
                               if (i % 2 == 0)
                                 SetLocation(record, "CARD1", "Red card");
                               else
                                 SetLocation(record, "0", "");
                               return record;
                             }));
    // The library is loaded once and closed, and its records stay in memory for every benchmark
    // that uses Db().
    m_db = std::make_unique<CPlaylistDB>("Bench");
    if (m_db->Open() != 0 || m_db->Load() != 0) std::abort();
    m_db->Close();
    // Slot 0 names CARD1 so that LoadAndMerge gives the labels object a card whose id matches the
    // records' locations.
    LibraryInfo info;
    text::CopyToArea(info.cardSlots[0].cardId, "CARD1");
    text::CopyToArea(info.cardSlots[0].label, "Red card");
    m_labels.LoadAndMerge(info);
  }

  const CPlaylistDB& Db() const { return *m_db; }
  const CCardLabels& Labels() const { return m_labels; }

 private:
  benchsupport::TempDesktopHome m_home;  // first, so that it is removed last
  std::string m_path;
  std::unique_ptr<CPlaylistDB> m_db;
  CCardLabels m_labels;
};

const BenchLibrary& Library() {
  static const BenchLibrary library;
  return library;
}

void BM_RowMapRebuildCard(benchmark::State& state) {
  const BenchLibrary& library = Library();  // made before the timing starts
  RowMap map;
  for (auto _ : state) {
    map.Rebuild(library.Db(), 2, library.Labels());
    // The rebuild must show exactly the CARD1 songs, 100,000 / 2 = 50,000.
    if (map.GetVisibleCount() != BenchLibrary::kSongs / 2) std::abort();
  }
}
BENCHMARK(BM_RowMapRebuildCard)->Unit(benchmark::kMillisecond);

void BM_RowMapRebuildAll(benchmark::State& state) {
  const BenchLibrary& library = Library();
  RowMap map;
  for (auto _ : state) {
    map.Rebuild(library.Db(), 0, library.Labels());
    benchmark::DoNotOptimize(map.GetVisibleCount());
  }
}
BENCHMARK(BM_RowMapRebuildAll)->Unit(benchmark::kMillisecond);

// What a rebuild through GetRecord, one copied record per position, costs.
void BM_CopyEveryRecord(benchmark::State& state) {
  const CPlaylistDB& db = Library().Db();
  for (auto _ : state) {
    int matches = 0;
    SongRecord record;
    // GetCount is read on every pass, and GetRecord copies each record out before the card id is
    // compared without regard to case. The check after the loop expects the same 50,000 matches as
    // the row map.
    for (int p = 0; p < db.GetCount(); ++p) {
      db.GetRecord(p, &record);
      if (text::EqualsNoCase(LocationCardId(record), "CARD1")) ++matches;
    }
    if (matches != BenchLibrary::kSongs / 2) std::abort();
  }
}
BENCHMARK(BM_CopyEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
