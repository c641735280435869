// `ziduz mp3info FILE...`: what ReadMp3Info makes of MP3 files, for looking at real files by hand.
#include <cstdio>
#include <string>

#include "metadata/LegacyEncoding.h"
#include "metadata/Mp3Texts.h"
#include "metadata/ScopedMp3Info.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

// Declared ahead so the registration below can name it.
int RunMp3Info(const std::vector<std::string>& args);

// The legacy code pages, one a line with what they are for.
std::string EncodingList() {
  std::string list;
  // Pads each name out to column 12 so the labels line up; a 5-character name gets 7 spaces.
  for (const LegacyEncoding& encoding : LegacyEncodings())
    list += "  " + std::string(encoding.name) + std::string(12 - encoding.name.size(), ' ') +
            std::string(encoding.label) + "\n";
  return list;
}

// The help text is assembled when this registration is constructed, with the encoding list
// appended at its end.
const CommandRegistration kMp3Info({
    "mp3info",
    "mp3info [--legacy-encoding NAME] FILE...",
    "usage: ziduz mp3info [--legacy-encoding NAME] FILE...\n\n"
    "Reads each file's ID3 tags and MPEG audio stream as an import would (texts converted to\n"
    "UTF-8, trailing spaces of title, artist and album removed) and prints one JSON object per\n"
    "file: path, result and resultName, tags (the tags the texts came from: \"ID3v2.2\",\n"
    "\"ID3v2.3\", \"ID3v2.4\", \"ID3v2.4 appended\" for one at the end of the file, \"ID3v1\", or\n"
    "\"ID3v2.4+ID3v1\" when an ID3v1 tag filled in behind ID3v2.4; null for none), title, artist, "
    "album, track, year, lyrics (null when absent), the\n"
    "six text encodings as read, bitRate (kbit/s), sampleRate (Hz), channels and\n"
    "durationSeconds. A file that is not usable still gets its line with its result.\n\n"
    "--legacy-encoding NAME reads the texts that are not UTF-8 (ID3v1, and ID3v2 texts declared\n"
    "ISO-8859-1) in code page NAME instead of ISO-8859-1, as the user setting \"Legacy tag\n"
    "encoding\" does. NAME is one of:\n" +
        EncodingList(),
    RunMp3Info,
});

// A null text gives JSON null, so an absent field stays distinct from an empty string.
void AddText(JsonObject& line, std::string_view name, const char* text) {
  if (text == nullptr)
    line.AddNull(name);
  else
    line.Add(name, text);
}

// The tags the texts came from, or empty for none.
std::string TagsRead(const Mp3Info& info) {
  std::string tags;
  // For example, id3v2Major 4 with id3v2Appended and id3v1Read gives "ID3v2.4 appended+ID3v1".
  if (info.id3v2Major != 0) tags = "ID3v2." + std::to_string(info.id3v2Major);
  if (info.id3v2Appended) tags += " appended";
  // ID3v1 alone gives "ID3v1". After an ID3v2 name it is joined with "+".
  if (info.id3v1Read) tags += tags.empty() ? "ID3v1" : "+ID3v1";
  return tags;
}

std::string InfoLine(const std::string& path, int result, const Mp3Info& info) {
  JsonObject line;
  line.Add("path", path)
      .Add("result", std::int64_t{result})
      .Add("resultName", Mp3ResultName(result));
  const std::string tags = TagsRead(info);
  // No tags read gives null rather than an empty string.
  AddText(line, "tags", tags.empty() ? nullptr : tags.c_str());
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

int Usage() {
  std::fputs("usage: ziduz mp3info [--legacy-encoding NAME] FILE...\n", stderr);
  return kExitUsage;
}

int RunMp3Info(const std::vector<std::string>& args) {
  // The default holds unless --legacy-encoding is given. A later --legacy-encoding replaces an
  // earlier one.
  std::string_view legacyEncoding = kDefaultLegacyEncoding;
  std::vector<std::string> paths;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--" every argument is a path, so files whose names look like options can still be
    // read.
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--legacy-encoding") {
      if (i + 1 == args.size()) return Usage();
      legacyEncoding = FindLegacyEncoding(args[++i]);
      // FindLegacyEncoding gives an empty view for a name it does not know.
      if (legacyEncoding.empty()) {
        std::fprintf(stderr, "ziduz mp3info: no legacy encoding named '%s'; see --help\n",
                     args[i].c_str());
        return kExitUsage;
      }
    } else {
      // Anything else, including an unrecognised option before "--", is taken as a path.
      paths.push_back(arg);
    }
  }
  if (paths.empty()) return Usage();
  for (const std::string& path : paths) {
    // A fresh ScopedMp3Info per file keeps one file's texts out of the next file's line.
    ScopedMp3Info info;
    const int result = info.Read(path);
    // Conversion runs before trimming, so trailing spaces are trimmed from the converted UTF-8
    // text. Both steps run whatever Read returned.
    ConvertMp3Texts(info.Get(), legacyEncoding);
    TrimMp3Texts(info.Get());
    std::puts(InfoLine(path, result, info.Get()).c_str());
  }
  // Returns 0 even when files could not be read; failures show only in each line's result.
  return 0;
}

}  // namespace
}  // namespace ziduz
