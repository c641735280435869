// ReadMp3Info on a 5-minute 128 kbit/s MPEG 1 stereo stream without a "Xing" header, against a
// plain sequential read of the same file and against the literal frame walk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "metadata/ScopedMp3Info.h"
#include "platform/File.h"
#include "tests/metadata/LiteralFrameWalk.h"
#include "tests/metadata/Mp3Bytes.h"

namespace {

// 300 seconds of 1152-sample frames at 44100 Hz, every third frame padded: about 4.8 MB.
class StreamFile {
 public:
  StreamFile() {
    char pattern[] = "/tmp/ziduz-bench-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) std::abort();
    ::close(fd);
    m_path = pattern;
    const int frames = 300 * 44100 / 1152 + 1;
    mp3bytes::WriteFile(m_path, mp3bytes::Frames(mp3bytes::FrameSpec{}, frames, 3));
  }
  ~StreamFile() { std::remove(m_path.c_str()); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

const StreamFile& Stream() {
  static const StreamFile file;
  return file;
}

platform::File OpenStream() {
  platform::File file;
  if (platform::File::Open(Stream().Path(), platform::FileAccess::kRead,
                           platform::FileShare::kShareAll, platform::FileCreate::kOpenExisting,
                           file) != 0)
    std::abort();
  return file;
}

void BM_ReadMp3Info(benchmark::State& state) {
  for (auto _ : state) {
    ScopedMp3Info info;
    if (info.Read(Stream().Path()) != kMp3NoTag || info->durationSeconds != 300) std::abort();
    benchmark::DoNotOptimize(info->durationSeconds);
  }
}
BENCHMARK(BM_ReadMp3Info)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  std::vector<std::byte> buffer(256 * 1024);
  for (auto _ : state) {
    platform::File file = OpenStream();
    std::size_t total = 0;
    std::size_t got = 0;
    do {
      file.Read(buffer, got);
      total += got;
    } while (got == buffer.size());
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_LiteralWalk(benchmark::State& state) {
  for (auto _ : state) {
    platform::File file = OpenStream();
    benchmark::DoNotOptimize(CountFramesLiterally(file, {0xFFFB, 3, 0}));
  }
}
BENCHMARK(BM_LiteralWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
