/*
 * Opens a user's library for the ziduz commands, either only to read it or to change it, and turns
 * every failure into a message on stderr plus an exit status. LoadUserLibrary opens, loads and
 * closes at once. OpenLibraryForWriting keeps the library open and refuses it when the view's mark
 * test reports a view or an unusable mark, closing it again on every refusal.
 */
#include "tools/ziduz/UserLibrary.h"

#include <cctype>
#include <cstdio>

#include "platform/WinError.h"
#include "store/LibraryViewMark.h"

#include "tools/ziduz/Command.h"
#include "tools/ziduz/HostUser.h"

namespace ziduz {

namespace {

// Always returns 1, so a caller can return its result directly. The library's path is named only
// when the store reports one; otherwise the words "the library" stand in its place.
int Fail(const char* command, const char* step, int result, const CPlaylistDB& db,
         const win::ErrorDetail& detail) {
  // The store's detail names the real cause and place when it has one.
  if (detail.Failed()) {
    std::fprintf(stderr, "ziduz %s: %s the library failed: %s\n", command, step,
                 detail.Message().c_str());
    return 1;
  }
  std::fprintf(stderr, "ziduz %s: %s %s failed: %s (%d)\n", command, step,
               db.Path().empty() ? "the library" : db.Path().c_str(), DescribeDbResult(result),
               result);
  return 1;
}

}  // namespace

int LoadUserLibrary(const char* command, const std::vector<std::string>& args,
                    std::unique_ptr<CPlaylistDB>& db) {
  int status = 0;
  const std::optional<std::string> user = UserFromArgs(command, args, status);
  if (!user) return status;

  db = std::make_unique<CPlaylistDB>(*user);
  win::ErrorDetail detail;
  if (const int result = db->OpenWhenFree(kLockPatience, detail))
    return Fail(command, "opening", result, *db, detail);
  const int loaded = db->Load();
  // Closed whatever Load returned, so a read-only command never leaves the library held; the load
  // result is judged only after that.
  db->Close();
  // An empty detail makes Fail describe the load result and its code instead.
  if (loaded != kDbOk) return Fail(command, "loading", loaded, *db, {});
  return 0;
}

// Every refusal after the open closes `db` before returning. Only a full success leaves it open,
// with the writer lock still held.
int OpenLibraryForWriting(const char* command, CPlaylistDB& db, const char* nothingDone) {
  if (const int result = db.OpenWhenFree(kLockPatience)) {
    std::fprintf(stderr, "ziduz %s: the library %s cannot be opened: %s (%d); %s\n", command,
                 db.Path().c_str(), DescribeDbResult(result), result, nothingDone);
    return 1;
  }
  const int mark = LibraryViewMark::Test(db.Path());
  if (mark == win::kErrorSharingViolation) {
    db.Close();
    std::fprintf(stderr,
                 "ziduz %s: the library %s is open in a view, which would overwrite what is "
                 "changed now; make the change there or close the view first. %c%s.\n",
                 command, db.Path().c_str(), std::toupper(nothingDone[0]), nothingDone + 1);
    return 1;
  }
  // Any other non-zero result of the test leaves it unknown whether a view holds the library, so
  // the command refuses here too.
  if (mark != 0) {
    db.Close();
    std::fprintf(stderr,
                 "ziduz %s: whether a view holds the library cannot be told: its mark %s is "
                 "unusable (%s); %s\n",
                 command, LibraryViewMark::MarkPath(db.Path()).c_str(), win::DescribeError(mark),
                 nothingDone);
    return 1;
  }
  if (const int loaded = db.Load()) {
    db.Close();
    std::fprintf(stderr, "ziduz %s: the library %s cannot be read: %s (%d); %s\n", command,
                 db.Path().c_str(), DescribeDbResult(loaded), loaded, nothingDone);
    return 1;
  }
  return 0;
}

}  // namespace ziduz
