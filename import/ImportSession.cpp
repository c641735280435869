#include "import/ImportSession.h"

#include <utility>

#include "cards/UserSettingsFile.h"
#include "import/DuplicateCheck.h"
#include "import/ImportPaths.h"
#include "import/LibraryCopy.h"
#include "import/SongRecordBuilder.h"
#include "metadata/ScopedMp3Info.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/WinError.h"
#include "store/CPlaylistDB.h"

namespace {

// Saves the store as the view does after every change, or only saves when the caller keeps the
// library open for the whole batch.
int SaveLibrary(CPlaylistDB& db) {
  if (db.IsOpen()) return db.Save();
  if (const int result = db.Open()) return result;
  const int result = db.Save();
  db.Close();
  return result;
}

// The card's sub-folder, created when there is no entry of that name.
int EnsureCardFolder(const std::string& folder) {
  if (platform::FileExists(folder)) return 0;
  return platform::CreateDirectory(folder);
}

}  // namespace

ImportSession::ImportSession(CPlaylistDB& db, std::string libraryFolder, ImportLocation location)
    : m_db(db),
      m_libraryFolder(std::move(libraryFolder)),
      m_location(std::move(location)),
      m_legacyEncoding(ReadLegacyTagEncoding(m_libraryFolder)) {}

std::vector<ImportOutcome> ImportSession::Run(std::vector<std::string> paths) {
  SortSelection(paths);
  m_cancelled = false;
  std::vector<ImportOutcome> outcomes;
  outcomes.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (cancelRequested && cancelRequested()) {
      m_cancelled = true;
      break;
    }
    m_progress = ImportProgress{i, paths.size(), paths[i], 0, 0};
    if (onProgress) onProgress(m_progress);
    outcomes.push_back(ImportFile(paths[i]));
    if (onOutcome) onOutcome(outcomes.back());
  }
  return outcomes;
}

void ImportSession::Report(std::uint64_t copied, std::uint64_t total) {
  m_progress.bytesCopied = copied;
  m_progress.bytesTotal = total;
  if (onProgress) onProgress(m_progress);
}

ImportOutcome ImportSession::ImportFile(const std::string& path) {
  ImportOutcome outcome;
  outcome.sourcePath = path;
  const auto skip = [&outcome](SkipReason reason) {
    outcome.status = ImportStatus::kSkipped;
    outcome.reason = reason;
    return outcome;
  };

  if (IsDuplicateSong(m_db, path, m_location.Key())) {
    outcome.status = ImportStatus::kDuplicate;
    return outcome;
  }
  if (!FitsPathField(path)) return skip(SkipReason::kPathTooLong);
  if (!HasMp3Extension(path)) return skip(SkipReason::kNotMp3);
  const std::string cardFolder = CardFolderName(m_location.cardId);
  if (cardFolder.empty()) return skip(SkipReason::kNoCardFolder);

  const std::string_view fileName = FileNameOf(path);
  outcome.baseName = BaseNameOf(fileName);
  const std::string folder = m_libraryFolder + cardFolder;
  const std::string wanted = folder + "/" + std::string(fileName);
  // Known before the file is read: a copy under this name could never be recorded.
  if (!FitsPathField(wanted)) {
    outcome.copyPath = wanted;
    return skip(SkipReason::kPathTooLong);
  }

  ScopedMp3Info info;
  const int read = info.Read(path);
  if (read == kMp3CannotOpen) return skip(SkipReason::kCannotOpen);
  if (read == kMp3BadStream) {
    outcome.status = ImportStatus::kBadMp3;
    return outcome;
  }
  ConvertMp3Texts(info.Get(), m_legacyEncoding);
  TrimMp3Texts(info.Get());
  const SongRecord built = BuildSongRecord(info.Get(), m_location, path, fileName);
  outcome.trackText = NewRowTrackText(info.Get(), outcome.baseName);

  LibraryCopyResult copy;
  if (const int error = EnsureCardFolder(folder)) {
    copy.path = wanted;
    copy.error = error;
  } else {
    copy = CopyIntoLibrary(
        path, wanted, [this](std::uint64_t copied, std::uint64_t total) { Report(copied, total); });
  }
  if (copy.status == CopyStatus::kPathTooLong) {
    outcome.copyPath = copy.path;
    return skip(SkipReason::kPathTooLong);
  }

  SongRecord record = built;
  // As the library has always recorded them: a song whose names were all taken has no copy; a
  // failed copy keeps the name that was chosen.
  if (copy.status != CopyStatus::kNoFreeName) text::CopyToArea(record.libraryPath, copy.path);
  outcome.libraryPath = text::AreaText(record.libraryPath);
  if (copy.status == CopyStatus::kCopied) {
    outcome.status = ImportStatus::kAdded;
  } else {
    outcome.status = ImportStatus::kCopyError;
    outcome.copyPath = copy.path;
    outcome.noFreeName = copy.status == CopyStatus::kNoFreeName;
    outcome.error = copy.status == CopyStatus::kNoFreeName ? win::kErrorFileExists : copy.error;
  }
  Record(outcome, record);
  return outcome;
}

void ImportSession::Record(ImportOutcome& outcome, const SongRecord& record) {
  const auto fail = [&outcome](int result) {
    outcome.status = ImportStatus::kSaveError;
    outcome.error = result;
    outcome.libraryPath.clear();
  };
  if (const int inserted = m_db.InsertRecord(record)) {
    if (!outcome.libraryPath.empty()) platform::DeleteFile(outcome.libraryPath);
    fail(inserted);
    return;
  }
  const int saved = SaveLibrary(m_db);
  if (saved == kDbOk) return;
  // Taken back out so that the store agrees with the file; deleting the record deletes its copy.
  SongRecord top{};
  if (m_db.GetRecord(0, &top) == kDbOk &&
      text::AreaText(top.sourcePath) == text::AreaText(record.sourcePath) &&
      text::AreaText(top.libraryPath) == text::AreaText(record.libraryPath))
    m_db.DeleteRecord(0);
  fail(saved);
}

std::vector<std::string> TooLongPaths(const std::vector<ImportOutcome>& outcomes) {
  std::vector<std::string> paths;
  for (const ImportOutcome& outcome : outcomes)
    if (outcome.status == ImportStatus::kSkipped && outcome.reason == SkipReason::kPathTooLong)
      paths.push_back(outcome.sourcePath);
  return paths;
}
