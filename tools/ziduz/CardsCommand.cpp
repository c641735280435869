// `ziduz cards`: the card label list of a user's library, merged as the view does at start.
#include <cstdio>

#include "cards/CCardLabels.h"
#include "store/CPlaylistDB.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/Json.h"
#include "tools/ziduz/UserLibrary.h"

namespace ziduz {
namespace {

int RunCards(const std::vector<std::string>& args);

const CommandRegistration kCards({
    "cards",
    "cards [--user NAME]",
    "usage: ziduz cards [--user NAME]\n\n"
    "Loads the library of a user of the desktop host (the host's first user when none is\n"
    "named), merges the two cards of the last sync into the card label list and rewrites\n"
    "Labels.lst, as the view does when it starts. Prints one JSON object per entry, in list\n"
    "order: its label and cardId. Exits with 1 when Labels.lst could not be read or written\n"
    "(the entries are printed all the same).\n",
    RunCards,
});

int RunCards(const std::vector<std::string>& args) {
  std::unique_ptr<CPlaylistDB> db;
  if (const int status = LoadUserLibrary("cards", args, db)) return status;
  LibraryInfo info;
  win::ErrorDetail detail;
  if (const int result = db->GetLibraryInfo(&info, detail)) {
    if (detail.Failed())
      std::fprintf(stderr, "ziduz cards: the library folder is not available: %s\n",
                   detail.Message().c_str());
    else
      std::fprintf(stderr, "ziduz cards: the library folder is not available: %s (%d)\n",
                   DescribeDbResult(result), result);
    return 1;
  }

  CCardLabels& labels = CCardLabels::Instance();
  // The list in memory stands even when the file could not be read or rewritten, as in the view,
  // and is printed; the failure is told and gives the exit status.
  const int merged = labels.LoadAndMerge(info, detail);
  if (merged != 0) std::fprintf(stderr, "ziduz cards: %s\n", detail.Message().c_str());
  std::string label;
  std::string cardId;
  for (int position = 0; labels.LabelAt(position, label) == 1; ++position) {
    labels.IdAtLocation(cardId, position + 2);
    std::puts(JsonObject().Add("label", label).Add("cardId", cardId).Str().c_str());
  }
  labels.FreeLabels();
  return merged == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ziduz
