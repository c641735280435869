// `ziduz library`: every record of a user's library, as the store holds it.
#include <cstdio>

#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/Json.h"
#include "tools/ziduz/UserLibrary.h"

namespace ziduz {
namespace {

// Declared ahead so the registration below can name it.
int RunLibrary(const std::vector<std::string>& args);

// Constructed during static initialization, which adds the command to the registry that main
// searches by name.
const CommandRegistration kLibrary({
    "library",
    "library [--user NAME]",
    "usage: ziduz library [--user NAME]\n\n"
    "Opens, loads and closes the library of a user of the desktop host (the host's first user\n"
    "when none is named; the library is created when it does not exist) and prints one JSON\n"
    "object per record, in store order, live and hidden: its position (null when hidden),\n"
    "whether it is live, and every field of the record. A path or name that is not UTF-8 also\n"
    "comes as <field>Bytes: its bytes, \\xHH for each one outside printable ASCII. A summary\n"
    "goes to stderr.\n",
    RunLibrary,
});

// A position of -1 marks a record that is not live and prints null. Live records get their index
// counted among live records only.
std::string RecordLine(const SongRecord& record, int position) {
  JsonObject line;
  if (position >= 0)
    line.Add("position", static_cast<std::int64_t>(position));
  else
    line.AddNull("position");
  // Path fields use AddPath so that non-UTF-8 bytes also come out as <field>Bytes. Artist, album
  // and title are plain strings, with U+FFFD standing for invalid bytes.
  line.Add("live", IsLive(record))
      .Add("reserved0", std::int64_t{record.reserved0})
      .Add("orderKey", std::int64_t{record.orderKey})
      .Add("changeFlags", std::int64_t{record.changeFlags})
      .Add("syncState", std::int64_t{record.syncState})
      .Add("reserved16", std::int64_t{record.reserved16})
      .Add("durationSeconds", std::int64_t{record.durationSeconds})
      .Add("cardId", LocationCardId(record))
      .Add("label", LocationLabel(record))
      .AddPath("deviceFileName", text::AreaText(record.deviceFileName))
      .Add("artist", text::AreaText(record.artist))
      .Add("album", text::AreaText(record.album))
      .Add("title", text::AreaText(record.title))
      .AddPath("libraryPath", text::AreaText(record.libraryPath))
      .AddPath("sourcePath", text::AreaText(record.sourcePath));
  return line.Str();
}

int RunLibrary(const std::vector<std::string>& args) {
  std::unique_ptr<CPlaylistDB> loaded;
  // A nonzero status from LoadUserLibrary is returned as it is. `loaded` is dereferenced only when
  // the status is 0.
  if (const int status = LoadUserLibrary("library", args, loaded)) return status;
  const CPlaylistDB& db = *loaded;

  int position = 0;
  // position advances only for live records, so afterwards it is the song count. For example,
  // records live, hidden, live print positions 0, null, 1, and the summary says 2 songs and 1
  // hidden record.
  for (const SongRecord& record : db.Records())
    std::puts(RecordLine(record, IsLive(record) ? position++ : -1).c_str());
  // For people: what was read, on stderr so that the JSON lines stay clean.
  std::fprintf(stderr, "ziduz: %s: %d songs, %zu hidden records\n", db.Path().c_str(), position,
               db.Records().size() - static_cast<std::size_t>(position));
  return 0;
}

}  // namespace
}  // namespace ziduz
