// The music view's start-up against the work it cannot avoid (the store's Open, Load and Close,
// and filling the same rows into the grid), and a Show change to a card holding half the songs
// against filling those rows alone. Libraries of 10,000 and 100,000 songs, half of them on the
// console and half on one card.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "grid/CGridCtrl.h"
#include "grid/CellItem.h"
#include "grid/HostColors.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "view/CMusicDlg.h"
#include "view/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"
#include "view/ViewComboBox.h"

namespace {

class QuietHost : public IViewHost, public IMessageBoxes, public IShell {
 public:
  std::string CurrentUserName() const override { return "Bench"; }
  bool HasStatusBar() const override { return true; }
  void SetStatusText(int, const std::string&) override {}
  void EnableDeleteItem(bool) override {}
  void EnableSelectAllItem(bool) override {}
  std::uint32_t HostColor(int index) const override { return GetHostColor(index); }
  MessageAnswer Show(const std::string&, const std::string&, MessageButtons, MessageIcon) override {
    return MessageAnswer::kOk;
  }
  bool OpenLocalFile(const std::string&) override { return true; }
};

// One desktop home per library size, made once; every song has a missing source file, so the
// first details are the short ones and cost no disk reading beyond a look-up.
class BenchHome {
 public:
  explicit BenchHome(int songs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ziduz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    const std::string folder = m_path + "/core/bench/Halvane Ziduz/";
    std::filesystem::create_directories(folder);
    std::ofstream(m_path + "/users.ini") << "[user]\nid = 1\nname = Bench\ndirectory = bench\n";

    PlaylistHeader header{};
    header.headerSize = kHeaderSize;
    header.formatVersion = kFormatVersion;
    header.recordCount = static_cast<std::uint32_t>(songs);
    std::strcpy(header.cardSlots[0].label, "Red card");
    std::strcpy(header.cardSlots[0].cardId, "C1");
    std::vector<std::byte> bytes(kHeaderSize + std::size_t(songs) * kRecordSize);
    EncodeHeader(header, std::span(bytes).first<kHeaderSize>());
    for (int i = 0; i < songs; ++i) {
      SongRecord record{};
      record.orderKey = static_cast<std::uint32_t>(songs - i);
      record.syncState = kOnHandheld;
      record.durationSeconds = 180 + i % 120;
      const std::string n = std::to_string(i);
      std::snprintf(record.deviceFileName, sizeof record.deviceFileName, "/MP3/Song %s.mp3",
                    n.c_str());
      std::snprintf(record.artist, sizeof record.artist, "Artist %d", i % 97);
      std::snprintf(record.title, sizeof record.title, "A Song Title of Usual Length %s",
                    n.c_str());
      std::snprintf(record.sourcePath, sizeof record.sourcePath, "/nowhere/Song %s.mp3", n.c_str());
      if (i % 2 == 0)
        SetLocation(record, "0", "");
      else
        SetLocation(record, "C1", "Red card");
      EncodeRecord(record, std::span(bytes)
                               .subspan(kHeaderSize + std::size_t(i) * kRecordSize)
                               .first<kRecordSize>());
    }
    std::ofstream out(folder + "playlist.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ~BenchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  void Enter() const { ::setenv("ZIDUZ_DESKTOP_HOME", m_path.c_str(), 1); }

 private:
  std::string m_path;
};

const BenchHome& HomeFor(int songs) {
  static std::map<int, std::unique_ptr<BenchHome>> homes;
  auto& home = homes[songs];
  if (!home) home = std::make_unique<BenchHome>(songs);
  home->Enter();
  return *home;
}

// The grid as the view sets it up, and the rows as the view fills them.
std::unique_ptr<CGridCtrl> SongGrid() {
  auto grid = std::make_unique<CGridCtrl>(nullptr, 1, 3, 1, 0);
  grid->SetListMode(true);
  grid->EnableDragAndDrop(true);
  grid->SetColumnEditType(2, kEditTypeChoice);
  grid->resize(440, 400);
  return grid;
}

void AppendRow(CGridCtrl& grid, const std::string& track, const std::string& location) {
  const int row = grid.InsertRow(" ", -1);
  CellItem item;
  item.row = row;
  item.col = 0;
  item.mask = kCellMaskImage | kCellMaskFormat;
  item.image = 1;
  item.format = 0x8025;
  grid.SetCell(item);
  item.mask = kCellMaskText | kCellMaskFormat;
  item.format = 0x8024;
  item.col = 1;
  item.text = track;
  grid.SetCell(item);
  item.col = 2;
  item.text = location;
  grid.SetCell(item);
  grid.SetCellData(row, 2, 0);
}

void BM_ViewStartup(benchmark::State& state) {
  HomeFor(static_cast<int>(state.range(0)));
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
  HomeFor(static_cast<int>(state.range(0)));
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
    for (int i = 0; i < rows; ++i) AppendRow(*grid, track, location);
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
    for (int i = 0; i < rows; ++i) AppendRow(*grid, " Artist 42 - A Song Title", "Console");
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
  HomeFor(static_cast<int>(state.range(0)));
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

}  // namespace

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
