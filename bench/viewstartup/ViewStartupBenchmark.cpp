// The music view's start-up against the work it cannot avoid (the store's Open, Load and Close,
// and filling the same rows into the grid), and a Show change to a card holding half the songs
// against filling those rows alone. Libraries of 10,000 and 100,000 songs, half of them on the
// console and half on one card.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/support/BenchHome.h"
#include "bench/support/QuietViewHost.h"
#include "bench/support/SongRows.h"
#include "grid/CGridCtrl.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/ViewComboBox.h"

namespace {

using QuietHost = benchsupport::QuietViewHost;

// One desktop home per library size, made once and entered when asked for.
void EnterHomeFor(int songs) {
  static std::map<int, std::unique_ptr<benchsupport::TempDesktopHome>> homes;
  auto& home = homes[songs];
  if (!home) {
    home = std::make_unique<benchsupport::TempDesktopHome>();
    benchsupport::WriteBytes(home->AddBenchUser() + "playlist.dat",
                             benchsupport::HalfOnCardLibrary(songs));
  }
  home->Enter();
}

// The grid as the view sets it up, and the rows as the view fills them.
std::unique_ptr<CGridCtrl> SongGrid() {
  auto grid = std::make_unique<CGridCtrl>(nullptr, 1, 3, 1, 0);
  grid->SetListMode(true);
  grid->EnableDragAndDrop(true);
  grid->SetColumnEditType(2, kEditTypeChoice);
  grid->SetColumnRoles({.choice = 2, .name = 1});
  grid->resize(440, 400);
  return grid;
}

using benchsupport::AppendSongRow;

void BM_ViewStartup(benchmark::State& state) {
  EnterHomeFor(static_cast<int>(state.range(0)));
  QuietHost host;
  for (auto _ : state) {
    auto view = std::make_unique<CMusicDlg>(host, host, host);
    view->Initialize();
    benchmark::DoNotOptimize(view->Grid().GetRowCount());
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}

void BM_StoreOpenLoadClose(benchmark::State& state) {
  EnterHomeFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CPlaylistDB db("Bench");
    db.Open();
    db.Load();
    db.Close();
    benchmark::DoNotOptimize(db.GetCount());
  }
}

// Filling `rows` rows into the grid, measured alone.
void BM_GridFill(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string track = " Artist 42 - A Song Title of Usual Length 12345";
  const std::string location = "Console";
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = SongGrid();
    state.ResumeTiming();
    for (int i = 0; i < rows; ++i) AppendSongRow(*grid, track, location);
    grid->FitColumnsToWidth();
    benchmark::DoNotOptimize(grid->GetRowCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
}

// Emptying a grid of `rows` rows, which a Show change away from all songs does first.
void BM_GridDeleteDataRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = SongGrid();
    for (int i = 0; i < rows; ++i) AppendSongRow(*grid, " Artist 42 - A Song Title", "Console");
    state.ResumeTiming();
    grid->DeleteDataRows();
    benchmark::DoNotOptimize(grid->GetRowCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
}

// From every song to the card holding half of them.
void BM_ShowChangeToHalfCard(benchmark::State& state) {
  EnterHomeFor(static_cast<int>(state.range(0)));
  QuietHost host;
  CMusicDlg view(host, host, host);
  view.Initialize();
  ViewComboBox& show = view.ShowCombo();
  for (auto _ : state) {
    state.PauseTiming();
    show.setCurrentIndex(0);
    view.OnShowChange();
    state.ResumeTiming();
    show.setCurrentIndex(2);
    view.OnShowChange();
    benchmark::DoNotOptimize(view.Grid().GetRowCount());
  }
}

// A key press that moves the focus to the next song and back: the details and the status panes
// follow it, and should cost the same at any size of library.
void BM_FocusKeyDownUp(benchmark::State& state) {
  EnterHomeFor(static_cast<int>(state.range(0)));
  QuietHost host;
  CMusicDlg view(host, host, host);
  view.Initialize();
  view.resize(700, 500);
  CGridCtrl& grid = view.Grid();
  for (auto _ : state) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QCoreApplication::sendEvent(&grid, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QCoreApplication::sendEvent(&grid, &release);
    }
    benchmark::DoNotOptimize(grid.GetFocusCell().row);
  }
}

}  // namespace

BENCHMARK(BM_FocusKeyDownUp)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewStartup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOpenLoadClose)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFill)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridDeleteDataRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowChangeToHalfCard)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Benchmarks run headless.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
