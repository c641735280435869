// Find next over a large library whose only match is its last song, against a plain scan that
// lower-cases copies of the same four texts of every record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "cards/CCardLabels.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "view/logic/LibraryFind.h"

namespace {

// With 100,000 songs and the match at position 99,999, both searches visit every record before
// they answer.
constexpr int kSongs = 100000;

// The area's size N is deduced from the array argument, so each field below is filled without its
// length being passed.
template <std::size_t N>
void Put(char (&area)[N], const std::string& text) {
  text::CopyToArea(area, text);
}

// Songs with texts of ordinary length; only the last one holds "Needle".
const RecordArray& Library() {
  // Built once on first use and kept for both benchmarks; the first call comes before any timed
  // loop.
  static const RecordArray records = [] {
    RecordArray out(kSongs);
    for (int i = 0; i < kSongs; ++i) {
      SongRecord& record = out[i];
      const std::string n = std::to_string(i);
      SetLocation(record, kConsoleCardId, "");
      Put(record.artist, "Artist Number " + std::to_string(i % 97));
      Put(record.album, "The Album Of The Year " + std::to_string(i % 211));
      // No other text holds "needle" in any case, so a hit on an earlier record means the search
      // is wrong.
      Put(record.title, i == kSongs - 1 ? "The Needle Song" : "A Song Called Track " + n);
      Put(record.sourcePath, "/home/someone/Music/Collection/Track " + n + ".mp3");
      Put(record.deviceFileName, "MP3-Track " + n + ".mp3");
    }
    return out;
  }();
  return records;
}

void BM_FindNext(benchmark::State& state) {
  const RecordArray& records = Library();
  const CCardLabels labels;
  // Argument 0 searches for "NEEDLE" without matching case, which must still find "Needle";
  // argument 1 searches for "Needle" with case.
  const bool matchCase = state.range(0) != 0;
  LibraryFind find;
  for (auto _ : state) {
    find.Begin(matchCase ? "Needle" : "NEEDLE", matchCase);
    const auto answer = find.Next(records, labels);
    if (!answer || answer->position != kSongs - 1) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_FindNext)->Arg(0)->Arg(1)->ArgNames({"matchCase"})->Unit(benchmark::kMillisecond);

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Takes the source path, or the device file name when that is empty, drops everything up to the
// last slash and then the last four characters: "/home/someone/Music/Collection/Track 7.mp3" gives
// "Track 7". A name shorter than four characters gives an empty text.
std::string_view PlainFileName(const SongRecord& record) {
  std::string_view path = text::AreaText(record.sourcePath);
  if (path.empty()) path = text::AreaText(record.deviceFileName);
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return path.substr(0, path.size() < 4 ? 0 : path.size() - 4);
}

// The reference: four lower-cased copies per record and a substring search in each.
void BM_PlainLowerCaseScan(benchmark::State& state) {
  const RecordArray& records = Library();
  const std::string needle = "needle";
  for (auto _ : state) {
    int found = -1;
    for (int i = 0; i < kSongs && found < 0; ++i) {
      const SongRecord& r = records[i];
      // Each record without a match pays for all four lowered copies; the `||` stops only at the
      // first text that matches.
      if (Lowered(PlainFileName(r)).find(needle) != std::string::npos ||
          Lowered(text::AreaText(r.artist)).find(needle) != std::string::npos ||
          Lowered(text::AreaText(r.album)).find(needle) != std::string::npos ||
          Lowered(text::AreaText(r.title)).find(needle) != std::string::npos)
        found = i;
    }
    if (found != kSongs - 1) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainLowerCaseScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
