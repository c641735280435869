// `ziduz cards`: the card label list of a user's library, merged as the view does at start.
#include <cstdio>

#include "cards/CCardLabels.h"
#include "store/CPlaylistDB.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/HostUser.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

int RunCards(const std::vector<std::string>& args);

const CommandRegistration kCards({
    "cards",
    "cards [--user NAME]",
    "usage: ziduz cards [--user NAME]\n\n"
    "Loads the library of a user of the desktop host (the host's first user when none is\n"
    "named), merges the two cards of the last HotSync into the card label list and rewrites\n"
    "Labels.lst, as the view does when it starts. Prints one JSON object per entry, in list\n"
    "order: its label and cardId.\n",
    RunCards,
});

int Fail(const char* step, int result, const CPlaylistDB& db) {
  std::fprintf(stderr, "ziduz cards: %s %s failed: %s (%d)\n", step,
               db.Path().empty() ? "the library" : db.Path().c_str(), DescribeDbResult(result),
               result);
  return 1;
}

int RunCards(const std::vector<std::string>& args) {
  for (const Command& command : Commands())
    if (command.name == "cards" && PrintHelpIfAsked(command, args)) return 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--user") {
      ++i;
      continue;
    }
    std::fprintf(stderr, "ziduz cards: unexpected argument '%s'\n", args[i].c_str());
    return kExitUsage;
  }
  const std::optional<std::string> user = UserFromArgs(args);
  if (!user) return kExitUsage;

  CPlaylistDB db(*user);
  if (const int result = db.Open()) return Fail("opening", result, db);
  const int loaded = db.Load();
  db.Close();
  if (loaded != kDbOk) return Fail("loading", loaded, db);
  LibraryInfo info;
  if (const int result = db.GetLibraryInfo(&info)) return Fail("reading", result, db);

  CCardLabels& labels = CCardLabels::Instance();
  if (const int result = labels.LoadAndMerge(info))
    // The list in memory stands even when the file could not be rewritten, as in the view.
    std::fprintf(stderr, "ziduz cards: writing %s failed (error %d)\n",
                 CCardLabels::LabelFilePath(info.libraryFolder).c_str(), result);
  std::string label;
  std::string cardId;
  for (int position = 0; labels.LabelAt(position, label) == 1; ++position) {
    labels.IdAtLocation(cardId, position + 2);
    std::puts(JsonObject().Add("label", label).Add("cardId", cardId).Str().c_str());
  }
  labels.FreeLabels();
  return 0;
}

}  // namespace
}  // namespace ziduz
