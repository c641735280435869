// The song commands on a 10,000-song library against the save they cannot avoid: one Open, Save
// and Close of that library. Removing and moving save once per row, so they are compared with
// 100 saves as well; changing location saves once for the whole command.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "view/CMusicDlg.h"
#include "view/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

namespace {

constexpr int kSongs = 10000;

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

// A desktop home whose one user has 10,000 songs waiting for the sync, all on the console, and
// one known card; the library file is written afresh before every measured command.
class BenchHome {
 public:
  BenchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ziduz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    m_folder = m_path + "/core/bench/Halvane Ziduz/";
    std::filesystem::create_directories(m_folder);
    std::ofstream(m_path + "/users.ini") << "[user]\nid = 1\nname = Bench\ndirectory = bench\n";
    PlaylistHeader header{};
    header.headerSize = kHeaderSize;
    header.formatVersion = kFormatVersion;
    header.recordCount = kSongs;
    std::strcpy(header.cardSlots[0].label, "Red card");
    std::strcpy(header.cardSlots[0].cardId, "C1");
    m_bytes.resize(kHeaderSize + std::size_t{kSongs} * kRecordSize);
    EncodeHeader(header, std::span(m_bytes).first<kHeaderSize>());
    for (int i = 0; i < kSongs; ++i) {
      SongRecord record{};
      record.orderKey = static_cast<std::uint32_t>(kSongs - i) * 16;
      record.syncState = kPendingCopy;
      record.durationSeconds = 180 + i % 120;
      std::snprintf(record.deviceFileName, sizeof record.deviceFileName, "/MP3/Song %d.mp3", i);
      std::snprintf(record.artist, sizeof record.artist, "Artist %d", i % 97);
      std::snprintf(record.title, sizeof record.title, "A Song Title of Usual Length %d", i);
      std::snprintf(record.sourcePath, sizeof record.sourcePath,
                    "/home/someone/Music/Some Album/Song %d.mp3", i);
      SetLocation(record, "0", "");
      EncodeRecord(record, std::span(m_bytes)
                               .subspan(kHeaderSize + std::size_t(i) * kRecordSize)
                               .first<kRecordSize>());
    }
    ::setenv("ZIDUZ_DESKTOP_HOME", m_path.c_str(), 1);
  }
  ~BenchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  void WriteLibrary() const {
    std::ofstream out(m_folder + "playlist.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_bytes.data()), std::streamsize(m_bytes.size()));
  }

 private:
  std::string m_path;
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
