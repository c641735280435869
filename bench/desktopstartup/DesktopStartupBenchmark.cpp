// The desktop's start-up with the music module (registry look-up, dlopen, class factory, client
// site, control window and the view's start-up) against the view's start-up alone in a window of
// the same size, on a library of 10,000 songs, half on the console and half on one card. The
// module is unloaded after every round, so each round loads it again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BenchHome.h"
#include "bench/support/QuietViewHost.h"
#include "desktop/DesktopWindow.h"
#include "grid/CGridCtrl.h"
#include "platform/com/ClassRegistry.h"
#include "view/CMusicDlg.h"

namespace {

constexpr int kSongs = 10000;
constexpr QSize kWindowSize(1000, 640);

using QuietHost = benchsupport::QuietViewHost;

// A desktop home with the library and both modules installed and registered, made once.
class BenchHome {
 public:
  BenchHome() {
    benchsupport::WriteBytes(m_home.AddBenchUser() + "playlist.dat",
                             benchsupport::HalfOnCardLibrary(kSongs));
    const std::string install = m_home.Path() + "/install/";
    std::filesystem::create_directories(install);
    for (const char* module : {DESKTOP_HOST_MODULE, KAVEL_MODULE}) {
      const std::string target = install + std::filesystem::path(module).filename().string();
      std::filesystem::copy_file(module, target);
      const std::string command = std::string(ZIDUZ_REGSVR) + " '" + target + "' >/dev/null";
      if (std::system(command.c_str()) != 0) std::abort();
    }
  }

 private:
  benchsupport::TempDesktopHome m_home;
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
