/*
 * Runs an Add Song command or a drop as one batch: Add Song asks the chooser for files and a
 * Location and remembers the chosen folder, a drop expands its paths, and both end in RunBatch.
 * RunBatch drives an ImportSession under a copying window, whose callbacks report progress, show
 * per-file messages, tell the view of each recorded song and collect songs taken back. After the
 * window closes the view is refreshed and the summary boxes follow. m_running, set by
 * RunningBatch, makes a call arriving during a batch return an empty result.
 */
#include "import/AddSongsRunner.h"

#include <QCoreApplication>
#include <QString>

#include "cards/ProductRegistry.h"
#include "cards/SaveFailureText.h"
#include "import/AddFolder.h"
#include "import/BatchTexts.h"
#include "import/CCopyingFileDlg.h"
#include "import/DroppedPaths.h"
#include "import/ImportPaths.h"
#include "import/ImportTexts.h"
#include "import/OutcomeTexts.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/LibraryInfo.h"

namespace {

// A long list would not fit on the screen; the rest is counted.
constexpr std::size_t kMaxListedPaths = 20;

// One batch at a time: a second Add Song or drop that arrives while a batch runs (from a nested
// event loop) is ignored. The view marks itself busy around each call.
class RunningBatch {
 public:
  // Set on construction and cleared in the destructor, so the flag drops on every way out of a
  // batch, exceptions included.
  explicit RunningBatch(bool& running) : m_running(running) { m_running = true; }
  ~RunningBatch() { m_running = false; }
  RunningBatch(const RunningBatch&) = delete;
  RunningBatch& operator=(const RunningBatch&) = delete;

 private:
  bool& m_running;
};

// The buffer starts zeroed and "" is the default, so a missing value gives an empty string.
std::string MusicAddFilePath() {
  char buffer[kRegistryBufferSize] = {};
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kMusicAddFilePathValue,
                   "", buffer, sizeof buffer);
  return buffer;
}

// Lets repaints and the copying window's Cancel run in the middle of a batch; it is also where a
// second Add or drop can arrive and meet m_running.
void DispatchPendingEvents() {
  QCoreApplication::processEvents();
}

}  // namespace

AddSongsRunner::AddSongsRunner(IAddSongsView& view, IImportMessages& messages,
                               IAddFileChooser& chooser)
    : m_view(view), m_messages(messages), m_chooser(chooser) {}

AddBatchResult AddSongsRunner::AddSongs(CPlaylistDB& db, const LibraryInfo& info, int presetIndex) {
  if (m_running) return {};
  const RunningBatch running(m_running);
  // Computed on first use; when it comes back empty it is tried again on the next Add Song.
  if (m_addFolder.empty()) m_addFolder = DefaultAddFolder();
  std::string folder = MusicAddFilePath();
  if (folder.empty()) folder = m_addFolder;

  m_view.AddFileDialogOpening();
  const std::optional<AddFileChoice> choice =
      m_chooser.Choose(m_view.Window(), folder, LocationChoices(info.cardSlots), presetIndex);
  // Called before the empty-choice check, so the view restores its Remove item on Cancel and on an
  // Add with no files alike.
  m_view.AddFileDialogClosed(choice.has_value());
  if (!choice || choice->paths.empty()) return {};

  const std::string chosenFolder = SelectionFolder(choice->pathName, choice->paths.size() > 1);
  // Stored before the import runs, so the folder is remembered whatever becomes of the batch.
  SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kMusicAddFilePathValue,
                   chosenFolder);
  m_addFolder = chosenFolder;

  const ImportLocation location = LocationForIndex(info.cardSlots, choice->locationIndex);
  return RunBatch(db, info, choice->paths, location, choice->locationText);
}

AddBatchResult AddSongsRunner::AddDroppedFiles(CPlaylistDB& db, const LibraryInfo& info,
                                               const std::vector<std::string>& paths,
                                               const ImportLocation& location,
                                               const std::string& locationText) {
  if (m_running) return {};
  const RunningBatch running(m_running);
  return RunBatch(db, info, ExpandDroppedPaths(paths), location, locationText);
}

AddBatchResult AddSongsRunner::RunBatch(CPlaylistDB& db, const LibraryInfo& info,
                                        std::vector<std::string> paths,
                                        const ImportLocation& location,
                                        const std::string& locationText) {
  AddBatchResult result;
  // Counted before paths is moved into the session, for the cancelled-batch message.
  const std::size_t total = paths.size();
  std::vector<ImportOutcome> takenBack;
  {
    CCopyingFileDlg window(m_view.Window());
    window.ShowOverView();
    DispatchPendingEvents();

    ImportSession session(db, info.libraryFolder, location);
    session.onProgress = [&window](const ImportProgress& progress) {
      window.SetProgress(progress.fileIndex, progress.fileCount, progress.bytesCopied,
                         progress.bytesTotal);
      DispatchPendingEvents();
    };
    session.onOutcome = [this, &locationText](const ImportOutcome& outcome) {
      ShowOutcome(outcome);
      if (outcome.Recorded()) m_view.SongAdded(outcome, locationText);
      DispatchPendingEvents();
    };
    session.cancelRequested = [&window] { return window.CancelRequested(); };
    // Only outcomes flagged takenBack in a saved group are kept, for the view and the end message.
    session.onSaved = [&takenBack](std::span<const ImportOutcome> group) {
      for (const ImportOutcome& outcome : group)
        if (outcome.takenBack) takenBack.push_back(outcome);
    };
    result.outcomes = session.Run(std::move(paths));
    result.cancelled = session.Cancelled();
  }
  // The boxes after the batch come in this order: skipped paths, taken-back songs, then duplicates
  // and the cancel count.
  if (!takenBack.empty()) m_view.SongsTakenBack();
  m_view.RefreshAfterAdd(location.Key());
  ShowSkippedPaths(result.outcomes);
  ShowTakenBack(takenBack, db, info);
  ShowBatchEnd(result, total);
  return result;
}

void AddSongsRunner::ShowOutcome(const ImportOutcome& outcome) {
  QWidget* owner = m_view.Window();
  switch (outcome.status) {
    case ImportStatus::kDuplicate:
      // Told once at the end of the batch, in one box for all of them.
      break;
    case ImportStatus::kBadMp3:
      m_messages.Inform(owner, BadMp3Text(outcome), LoadString(kIdsMp3FormatCaption));
      break;
    case ImportStatus::kCopyError:
      // A copy that found no free file name gets its own text under the error caption; other copy
      // errors use the module caption.
      if (outcome.noFreeName)
        m_messages.Inform(owner, NoFreeNameText(outcome), kErrorCaption);
      else
        m_messages.Inform(owner, CopyErrorText(outcome), kModuleCaption);
      break;
    case ImportStatus::kSaveError:
      // The song is not in the library: saying nothing would pass it off as added.
      m_messages.Inform(owner, NotRecordedText(outcome), kModuleCaption);
      break;
    case ImportStatus::kAdded:
    case ImportStatus::kSkipped:
      break;
  }
}

// A batch of 400 files with many already in the library would otherwise be 400 boxes; and a
// cancelled batch says how far it got, so nobody has to count rows.
void AddSongsRunner::ShowBatchEnd(const AddBatchResult& result, std::size_t total) {
  std::vector<std::string> duplicates;
  std::size_t added = 0;
  for (const ImportOutcome& outcome : result.outcomes) {
    if (outcome.status == ImportStatus::kDuplicate) duplicates.push_back(outcome.sourcePath);
    // Example: 10 files, cancelled after 4 added and 1 duplicate: one box lists the duplicate, a
    // second reports 4 of 10. Skipped and failed files count as neither.
    if (outcome.status == ImportStatus::kAdded) ++added;
  }
  const std::string duplicateText = DuplicatesText(duplicates, kMaxListedPaths);
  if (!duplicateText.empty())
    m_messages.Inform(m_view.Window(), duplicateText, LoadString(kIdsAddCaption));
  if (result.cancelled)
    m_messages.Inform(m_view.Window(), CancelledBatchText(added, total),
                      LoadString(kIdsAddCaption));
}

void AddSongsRunner::ShowSkippedPaths(const std::vector<ImportOutcome>& outcomes) {
  // Each reason gets its own box; an empty list gives empty text and no box.
  for (const auto& [reason, header] : {std::pair{SkipReason::kPathTooLong, kPathsTooLongText},
                                       std::pair{SkipReason::kNoCardFolder, kNoCardFolderText}}) {
    const std::string text =
        SkippedPathsMessage(header, SkippedPaths(outcomes, reason), kMaxListedPaths);
    if (!text.empty()) m_messages.Inform(m_view.Window(), text, LoadString(kIdsAddCaption));
  }
}

void AddSongsRunner::ShowTakenBack(const std::vector<ImportOutcome>& takenBack,
                                   const CPlaylistDB& db, const LibraryInfo& info) {
  if (takenBack.empty()) return;
  std::vector<std::string> paths;
  for (const ImportOutcome& outcome : takenBack) paths.push_back(outcome.sourcePath);
  // The library size named in the failure reason: the header plus one record per record in the
  // store, in 64 bits so a large count cannot overflow; 100 records give kHeaderSize + 100 ×
  // kRecordSize.
  const std::uint64_t bytes = kHeaderSize + std::uint64_t{db.Records().size()} * kRecordSize;
  // Only the first taken-back song's error gives the reason for all of them.
  const std::string header = std::string(kAddFileErrorText) +
                             "\n\nThese files were not added because the library could not be "
                             "saved (" +
                             SaveFailureReason(takenBack.front().error, info.libraryFolder, bytes) +
                             "):";
  // header's buffer lives to the end of this statement, so c_str() stays valid for the call.
  m_messages.Inform(m_view.Window(), SkippedPathsMessage(header.c_str(), paths, kMaxListedPaths),
                    kModuleCaption);
}

// The too-long header with the shared list format.
std::string TooLongPathsMessage(const std::vector<std::string>& paths, std::size_t maxListed) {
  return SkippedPathsMessage(kPathsTooLongText, paths, maxListed);
}

std::string SkippedPathsMessage(const char* header, const std::vector<std::string>& paths,
                                std::size_t maxListed) {
  return ListedPathsText(header, paths, maxListed);
}
