// The song commands on a 10,000-song library against the save they cannot avoid: one Open, Save
// and Close of that library. Removing and moving save once per row, so they are compared with
// 100 saves as well; changing location saves once for the whole command, and so do the
// command-line remove and move.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchHome.h"
#include "bench/support/QuietViewHost.h"
#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "view/CMusicDlg.h"
#include "view/logic/SongCommands.h"

namespace {

constexpr int kSongs = 10000;

using QuietHost = benchsupport::QuietViewHost;

// A desktop home whose one user has 10,000 songs waiting for the sync, all on the console, and
// one known card; the library file is written afresh before every measured command.
class BenchHome {
 public:
  BenchHome()
      : m_folder(m_home.AddBenchUser()),
        m_bytes(benchsupport::LibraryBytes(kSongs, true, [](int i) {
          SongRecord record = benchsupport::UsualSong(i);
          record.orderKey = static_cast<std::uint32_t>(kSongs - i) * 16;
          record.syncState = kPendingCopy;
          std::snprintf(record.sourcePath, sizeof record.sourcePath,
                        "/home/someone/Music/Some Album/Song %d.mp3", i);
          SetLocation(record, "0", "");
          return record;
        })) {}

  void WriteLibrary() const { benchsupport::WriteBytes(m_folder + "playlist.dat", m_bytes); }

 private:
  benchsupport::TempDesktopHome m_home;  // first: the other members are made in it
  std::string m_folder;
  std::vector<std::byte> m_bytes;
};

const BenchHome& Home() {
  static const BenchHome home;
  return home;
}

// A started view on a fresh copy of the library, with rows first..last selected.
std::unique_ptr<CMusicDlg> StartView(QuietHost& host, int first, int last) {
  Home().WriteLibrary();
  auto view = std::make_unique<CMusicDlg>(host, host, host);
  if (!view->Initialize()) std::abort();
  view->resize(700, 500);
  view->Grid().ResetSelection();
  view->Grid().SetFocusCell(first, 0);
  view->Grid().SelectRange(first, 0, last, 2, false);
  return view;
}

void BM_OpenSaveClose(benchmark::State& state) {
  Home().WriteLibrary();
  CPlaylistDB db("Bench");
  if (db.Open() != kDbOk || db.Load() != kDbOk) std::abort();
  db.Close();
  SongRecord record{};
  db.GetRecord(0, &record);
  for (auto _ : state) {
    db.PutRecord(0, record);  // a change, so that Save writes
    db.Open();
    db.Save();
    db.Close();
  }
}
BENCHMARK(BM_OpenSaveClose)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every command below runs on its own view; making and ending the view is not measured.
template <typename Command>
void RunCommand(benchmark::State& state, int first, int last, Command command) {
  QuietHost host;
  for (auto _ : state) {
    state.PauseTiming();
    auto view = StartView(host, first, last);
    state.ResumeTiming();
    command(*view);
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}

void BM_Remove100Rows(benchmark::State& state) {
  RunCommand(state, 4001, 4100, [](CMusicDlg& view) { view.RemoveSelected(); });
}
BENCHMARK(BM_Remove100Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Move100Rows(benchmark::State& state) {
  RunCommand(state, 4001, 4100, [](CMusicDlg& view) { view.MoveSelectedRows(9000, true); });
}
BENCHMARK(BM_Move100Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChangeLocation1000Rows(benchmark::State& state) {
  RunCommand(state, 2001, 3000, [](CMusicDlg& view) { view.ChangeLocation(2001, 2); });
}
BENCHMARK(BM_ChangeLocation1000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// What `ziduz remove` and `ziduz move` do with 100 songs: open and load the library, change the
// songs from the bottom up, save once. Against the plain rewrite: open, load, one change, save.
template <typename Change>
void RunLibraryCommand(benchmark::State& state, Change change) {
  for (auto _ : state) {
    state.PauseTiming();
    Home().WriteLibrary();
    state.ResumeTiming();
    CPlaylistDB db("Bench");
    if (db.Open() != kDbOk || db.Load() != kDbOk) std::abort();
    change(db);
    if (db.Save() != kDbOk) std::abort();
    db.Close();
  }
}

void BM_LoadAndRewrite(benchmark::State& state) {
  RunLibraryCommand(state, [](CPlaylistDB& db) {
    SongRecord record{};
    db.GetRecord(0, &record);
    db.PutRecord(0, record);
  });
}
BENCHMARK(BM_LoadAndRewrite)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RemoveCommand100Songs(benchmark::State& state) {
  RunLibraryCommand(state, [](CPlaylistDB& db) {
    for (int position = 4099; position >= 4000; --position) RemoveSong(db, position);
  });
}
BENCHMARK(BM_RemoveCommand100Songs)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MoveCommand100Songs(benchmark::State& state) {
  RunLibraryCommand(state, [](CPlaylistDB& db) {
    LocationChange change(db, "C1", "Red");
    for (int position = 4099; position >= 4000; --position) change.Move(db, position);
  });
}
BENCHMARK(BM_MoveCommand100Songs)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Home();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
