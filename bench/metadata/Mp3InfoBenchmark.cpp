// ReadMp3Info on a 5-minute 128 kbit/s MPEG 1 stereo stream without a "Xing" header, against a
// plain sequential read of the same file and against the literal frame walk; and a folder of songs
// read as an import reads them, once tagged ID3v2.3 and once ID3v2.4 with the same texts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/Mp3Texts.h"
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

// UTF-16 little-endian with a byte-order mark, as ID3v2.3 writers store texts.
std::string Utf16Text(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (const char16_t unit : text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

// 40 songs of 10 seconds, each tagged as a current tagger writes: title, artist, album, track,
// year, a page of lyrics, a 16 KB picture and 2 KB of padding. Version 3 texts are UTF-16,
// version 4 texts UTF-8 with the recording time.
class TaggedFolder {
 public:
  explicit TaggedFolder(int major) {
    char pattern[] = "/tmp/ziduz-bench-tags-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    m_folder = pattern;
    const std::string audio = mp3bytes::Frames(mp3bytes::FrameSpec{}, 10 * 44100 / 1152, 3);
    std::string lyrics;
    for (int line = 0; line < 30; ++line) lyrics += "A line of the song that goes on a while\n";
    const std::string picture = std::string("\0image/jpeg\0\x03\0", 14) + std::string(16384, 'p');
    for (int i = 0; i < 40; ++i) {
      const std::string n = std::to_string(i + 1);
      std::string body;
      if (major == 3) {
        const std::u16string number(n.begin(), n.end());
        body = mp3bytes::Frame3("TIT2", "\x01" + Utf16Text(u"S\u00F8ng number " + number)) +
               mp3bytes::Frame3("TPE1", "\x01" + Utf16Text(u"\u00D8rsted Quartet")) +
               mp3bytes::Frame3("TALB", "\x01" + Utf16Text(u"Collected Works")) +
               mp3bytes::Frame3("TRCK", std::string(1, '\0') + n + "/40") +
               mp3bytes::Frame3("TYER", std::string("\0"
                                                    "2003",
                                                    5)) +
               mp3bytes::Frame3("USLT", std::string("\x00"
                                                    "eng\0",
                                                    5) +
                                            lyrics) +
               mp3bytes::Frame3("APIC", picture);
      } else {
        body = mp3bytes::Frame4("TIT2", "\x03S\xC3\xB8ng number " + n) +
               mp3bytes::Frame4("TPE1", "\x03\xC3\x98rsted Quartet") +
               mp3bytes::Frame4("TALB",
                                "\x03"
                                "Collected Works") +
               mp3bytes::Frame4("TRCK", "\x03" + n + "/40") +
               mp3bytes::Frame4("TDRC",
                                "\x03"
                                "2003-05-01") +
               mp3bytes::Frame4("USLT", std::string("\x03"
                                                    "eng\0",
                                                    5) +
                                            lyrics) +
               mp3bytes::Frame4("APIC", picture);
      }
      body += std::string(2048, '\0');
      const std::string path = m_folder + "/song" + n + ".mp3";
      mp3bytes::WriteFile(path, mp3bytes::Id3v2(major, 0, body) + audio);
      m_paths.push_back(path);
    }
  }
  ~TaggedFolder() { std::filesystem::remove_all(m_folder); }
  const std::vector<std::string>& Paths() const { return m_paths; }

 private:
  std::string m_folder;
  std::vector<std::string> m_paths;
};

// Reads every song of the folder as an import does: the tags and stream, then the texts
// converted and trimmed.
void ReadFolder(benchmark::State& state, const TaggedFolder& folder) {
  for (auto _ : state) {
    for (const std::string& path : folder.Paths()) {
      ScopedMp3Info info;
      info.Read(path);
      ConvertMp3Texts(info.Get());
      TrimMp3Texts(info.Get());
      if (info->title == nullptr || info->durationSeconds == 0) {
        state.SkipWithError("a song's title or play time was not read");
        return;
      }
      benchmark::DoNotOptimize(info->title);
    }
  }
}

void BM_ReadFolderId3v23(benchmark::State& state) {
  static const TaggedFolder folder(3);
  ReadFolder(state, folder);
}
BENCHMARK(BM_ReadFolderId3v23)->Unit(benchmark::kMillisecond);

void BM_ReadFolderId3v24(benchmark::State& state) {
  static const TaggedFolder folder(4);
  ReadFolder(state, folder);
}
BENCHMARK(BM_ReadFolderId3v24)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
