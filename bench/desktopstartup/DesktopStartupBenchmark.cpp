// The desktop's start-up with the music module (registry look-up, dlopen, class factory, client
// site, control window and the view's start-up) against the view's start-up alone in a window of
// the same size, on a library of 10,000 songs, half on the console and half on one card. The
// module is unloaded after every round, so each round loads it again.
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

#include "desktop/DesktopWindow.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "platform/com/ClassRegistry.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "view/CMusicDlg.h"
#include "view/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

namespace {

constexpr int kSongs = 10000;
constexpr QSize kWindowSize(1000, 640);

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

void WriteLibrary(const std::string& file) {
  PlaylistHeader header{};
  header.headerSize = kHeaderSize;
  header.formatVersion = kFormatVersion;
  header.recordCount = kSongs;
  std::strcpy(header.cardSlots[0].label, "Red card");
  std::strcpy(header.cardSlots[0].cardId, "C1");
  std::vector<std::byte> bytes(kHeaderSize + std::size_t(kSongs) * kRecordSize);
  EncodeHeader(header, std::span(bytes).first<kHeaderSize>());
  for (int i = 0; i < kSongs; ++i) {
    SongRecord record{};
    record.orderKey = static_cast<std::uint32_t>(kSongs - i);
    record.syncState = kOnHandheld;
    record.durationSeconds = 180 + i % 120;
    std::snprintf(record.deviceFileName, sizeof record.deviceFileName, "/MP3/Song %d.mp3", i);
    std::snprintf(record.artist, sizeof record.artist, "Artist %d", i % 97);
    std::snprintf(record.title, sizeof record.title, "A Song Title of Usual Length %d", i);
    std::snprintf(record.sourcePath, sizeof record.sourcePath, "/nowhere/Song %d.mp3", i);
    if (i % 2 == 0)
      SetLocation(record, "0", "");
    else
      SetLocation(record, "C1", "Red card");
    EncodeRecord(
        record,
        std::span(bytes).subspan(kHeaderSize + std::size_t(i) * kRecordSize).first<kRecordSize>());
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A desktop home with the library and both modules installed and registered, made once.
class BenchHome {
 public:
  BenchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ziduz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    ::setenv("ZIDUZ_DESKTOP_HOME", m_path.c_str(), 1);
    const std::string folder = m_path + "/core/bench/Halvane Ziduz/";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(m_path + "/install");
    std::ofstream(m_path + "/users.ini") << "[user]\nid = 1\nname = Bench\ndirectory = bench\n";
    WriteLibrary(folder + "playlist.dat");
    for (const char* module : {DESKTOP_HOST_MODULE, KAVEL_MODULE}) {
      const std::string target =
          m_path + "/install/" + std::filesystem::path(module).filename().string();
      std::filesystem::copy_file(module, target);
      const std::string command = std::string(ZIDUZ_REGSVR) + " '" + target + "' >/dev/null";
      if (std::system(command.c_str()) != 0) std::abort();
    }
  }
  ~BenchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

 private:
  std::string m_path;
};

const BenchHome& Home() {
  static BenchHome home;
  return home;
}

void BM_ViewStartupAlone(benchmark::State& state) {
  Home();
  QuietHost host;
  for (auto _ : state) {
    auto page = std::make_unique<QWidget>();
    page->resize(kWindowSize);
    auto* view = new CMusicDlg(host, host, host, page.get());
    view->setGeometry(page->rect());
    view->Initialize();
    benchmark::DoNotOptimize(view->Grid().GetRowCount());
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}

void BM_DesktopStartupWithModule(benchmark::State& state) {
  Home();
  for (auto _ : state) {
    auto window = std::make_unique<DesktopWindow>();
    window->resize(kWindowSize);
    if (!window->StartExtension().isEmpty()) {
      state.SkipWithError("the module did not start");
      break;
    }
    state.PauseTiming();
    window.reset();
    com::CoFreeUnusedLibraries();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_ViewStartupAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopStartupWithModule)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
