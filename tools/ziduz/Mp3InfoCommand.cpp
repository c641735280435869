// `ziduz mp3info FILE...`: what ReadMp3Info makes of MP3 files, for looking at real files by hand.
#include <cstdio>

#include "metadata/Mp3Texts.h"
#include "metadata/ScopedMp3Info.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

int RunMp3Info(const std::vector<std::string>& args);

const CommandRegistration kMp3Info({
    "mp3info",
    "mp3info FILE...",
    "usage: ziduz mp3info FILE...\n\n"
    "Reads each file's ID3 tags and MPEG audio stream as an import would (texts converted to\n"
    "UTF-8, trailing spaces of title, artist and album removed) and prints one JSON object per\n"
    "file: path, result and resultName, title, artist, album, track, year, lyrics (null when\n"
    "absent), the six text encodings as read, bitRate (kbit/s), sampleRate (Hz), channels and\n"
    "durationSeconds. A file that is not usable still gets its line with its result.\n",
    RunMp3Info,
});

void AddText(JsonObject& line, std::string_view name, const char* text) {
  if (text == nullptr)
    line.AddNull(name);
  else
    line.Add(name, text);
}

std::string InfoLine(const std::string& path, int result, const Mp3Info& info) {
  JsonObject line;
  line.Add("path", path)
      .Add("result", std::int64_t{result})
      .Add("resultName", Mp3ResultName(result));
  AddText(line, "title", info.title);
  AddText(line, "artist", info.artist);
  AddText(line, "album", info.album);
  AddText(line, "track", info.track);
  AddText(line, "year", info.year);
  AddText(line, "lyrics", info.lyrics);
  line.Add("titleEncoding", std::int64_t{info.titleEncoding})
      .Add("artistEncoding", std::int64_t{info.artistEncoding})
      .Add("albumEncoding", std::int64_t{info.albumEncoding})
      .Add("trackEncoding", std::int64_t{info.trackEncoding})
      .Add("yearEncoding", std::int64_t{info.yearEncoding})
      .Add("lyricsEncoding", std::int64_t{info.lyricsEncoding})
      .Add("bitRate", std::int64_t{info.bitRate})
      .Add("sampleRate", std::int64_t{info.sampleRate})
      .Add("channels", std::int64_t{info.channels})
      .Add("durationSeconds", std::int64_t{info.durationSeconds});
  return line.Str();
}

int RunMp3Info(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs("usage: ziduz mp3info FILE...\n", stderr);
    return kExitUsage;
  }
  for (const std::string& path : args) {
    ScopedMp3Info info;
    const int result = info.Read(path);
    ConvertMp3Texts(info.Get());
    TrimMp3Texts(info.Get());
    std::puts(InfoLine(path, result, info.Get()).c_str());
  }
  return 0;
}

}  // namespace
}  // namespace ziduz
