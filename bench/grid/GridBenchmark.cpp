// Filling the song grid against a QTableWidget, and one paint of the viewport with few and with
// many rows (only the rows in view are painted, so the two should cost about the same).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QRegion>
#include <QTableWidget>
#include <memory>
#include <string>

#include "bench/support/SongRows.h"
#include "grid/CGridCtrl.h"
#include "grid/CellItem.h"
#include "grid/GridChoiceList.h"
#include "grid/IGridOwner.h"

namespace {

constexpr int kFillRows = 10000;

// The view's answers, without any work of its own.
class QuietOwner : public IGridOwner {
 public:
  void SyncSelection() override {}
  void PlaySong(int) override {}
  void AddDroppedFiles(const std::vector<std::string>&) override {}
  void MoveSelectedRows(int, bool) override {}
  void ChangeLocation(int, int) override {}
  void RefreshAfterChange() override {}
  bool CanChangeLocation(int row) override { return row % 3 != 0; }
  void FillChoiceList(int, GridChoiceList&, std::uint32_t) override {}
  void GridCommand(int, int) override {}
};

std::unique_ptr<CGridCtrl> SongGrid() {
  auto grid = std::make_unique<CGridCtrl>(nullptr, 1, 3, 1, 0);
  grid->SetListMode(true);
  grid->EnableDragAndDrop(true);
  grid->SetColumnEditType(2, kEditTypeChoice);
  grid->SetColumnRoles({.choice = 2, .name = 1});
  grid->SetCellText(0, 0, "Status");
  grid->SetCellText(0, 1, "Track");
  grid->SetCellText(0, 2, "Location");
  grid->resize(440, 400);
  return grid;
}

const std::string kTrack = "Artist Name - A Song Title of Usual Length";
const std::string kLocation = "Console";

void AppendSongRow(CGridCtrl& grid) {
  benchsupport::AppendSongRow(grid, kTrack, kLocation);
}

void BM_GridFill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = SongGrid();
    state.ResumeTiming();
    for (int i = 0; i < kFillRows; ++i) AppendSongRow(*grid);
    benchmark::DoNotOptimize(grid->GetRowCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFillRows);
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond);

std::unique_ptr<QTableWidget> SongTable() {
  auto table = std::make_unique<QTableWidget>(0, 3);
  table->setHorizontalHeaderLabels({"Status", "Track", "Location"});
  table->resize(440, 400);
  return table;
}

// Fills a table widget with the same rows: appended one by one, as a Qt programmer would, or the
// table widget's quickest way, all rows at once and then the items.
void FillTableWidget(benchmark::State& state, bool allRowsAtOnce) {
  const QString track = QString::fromStdString(kTrack);
  const QString location = QString::fromStdString(kLocation);
  for (auto _ : state) {
    state.PauseTiming();
    auto table = SongTable();
    state.ResumeTiming();
    if (allRowsAtOnce) table->setRowCount(kFillRows);
    for (int row = 0; row < kFillRows; ++row) {
      if (!allRowsAtOnce) table->insertRow(row);
      table->setItem(row, 0, new QTableWidgetItem(" "));
      table->setItem(row, 1, new QTableWidgetItem(track));
      table->setItem(row, 2, new QTableWidgetItem(location));
    }
    benchmark::DoNotOptimize(table->rowCount());
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFillRows);
}

void BM_TableWidgetFillInsertRow(benchmark::State& state) {
  FillTableWidget(state, false);
}
BENCHMARK(BM_TableWidgetFillInsertRow)->Unit(benchmark::kMillisecond);

void BM_TableWidgetFillSetRowCount(benchmark::State& state) {
  FillTableWidget(state, true);
}
BENCHMARK(BM_TableWidgetFillSetRowCount)->Unit(benchmark::kMillisecond);

// Removing every song of a full selection row by row from the bottom, as the view's Remove does.
void BM_GridDeleteSelectedRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = SongGrid();
    for (int i = 0; i < kFillRows; ++i) AppendSongRow(*grid);
    grid->SelectAllCells();
    state.ResumeTiming();
    for (int row = grid->GetRowCount() - 1; row >= 1; --row)
      if (grid->IsCellSelected(row, 0)) grid->DeleteRow(row);
    benchmark::DoNotOptimize(grid->GetRowCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFillRows);
}
BENCHMARK(BM_GridDeleteSelectedRows)->Unit(benchmark::kMillisecond);

// The same with every other song selected and the bottom one deselected again: the rows left
// between the deleted ones must not make each deletion look at the whole selection.
void BM_GridDeleteEveryOtherRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = SongGrid();
    for (int i = 0; i < kFillRows; ++i) AppendSongRow(*grid);
    for (int row = 1; row <= kFillRows; row += 2)
      for (int col = 0; col < 3; ++col) grid->SetCellState(row, col, kCellSelected);
    grid->SetCellState(kFillRows - 1, 0, 0);
    state.ResumeTiming();
    for (int row = grid->GetRowCount() - 1; row >= 1; --row)
      if (grid->IsCellSelected(row, 0)) grid->DeleteRow(row);
    benchmark::DoNotOptimize(grid->GetRowCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFillRows / 2);
}
BENCHMARK(BM_GridDeleteEveryOtherRow)->Unit(benchmark::kMillisecond);

// One paint of the whole viewport, selection and choice markers included. Arguments: the number
// of rows, and whether the view is scrolled to the middle.
void BM_GridPaint(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  QuietOwner owner;
  auto grid = SongGrid();
  grid->SetOwner(&owner);
  for (int i = 0; i < rows; ++i) AppendSongRow(*grid);
  grid->FitColumnsToWidth();
  grid->SelectRange(3, 0, 5, 2, false);
  grid->SetFocusCell(3, 0);
  if (state.range(1) != 0) grid->ScrollRowIntoView(rows / 2);
  QPixmap target(grid->viewport()->size());
  for (auto _ : state) {
    grid->viewport()->render(&target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GridPaint)
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// Repainting the one cell whose text changed, with 10,000 rows.
void BM_GridPaintOneCell(benchmark::State& state) {
  QuietOwner owner;
  auto grid = SongGrid();
  grid->SetOwner(&owner);
  for (int i = 0; i < kFillRows; ++i) AppendSongRow(*grid);
  grid->FitColumnsToWidth();
  grid->ScrollRowIntoView(kFillRows / 2);
  GridRect cell;
  grid->Geometry().CellRect(grid->GetTopRow() + 5, 1, cell);
  const QRegion area(cell.x, cell.y, cell.width, cell.height);
  QPixmap target(grid->viewport()->size());
  for (auto _ : state) {
    grid->viewport()->render(&target, QPoint(cell.x, cell.y), area);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GridPaintOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
