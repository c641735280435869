#include "import/ImportSession.h"

#include <algorithm>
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
#include "store/CopyJournal.h"
#include "store/Location.h"

namespace {

// Saves the store as the view does after a change, or only saves when the caller keeps the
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
      m_journal(m_libraryFolder),
      m_legacyEncoding(ReadLegacyTagEncoding(m_libraryFolder)) {}

std::vector<ImportOutcome> ImportSession::Run(std::vector<std::string> paths) {
  SortSelection(paths);
  m_cancelled = false;
  // What a batch that was killed left in the song folders goes before this one claims names.
  m_journal.RemoveUnrecorded(m_db);
  std::vector<ImportOutcome> outcomes;
  outcomes.reserve(paths.size());
  std::size_t unsaved = 0;  // the first outcome since the last save
  m_lastSave = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (cancelRequested && cancelRequested()) {
      m_cancelled = true;
      break;
    }
    m_progress = ImportProgress{i, paths.size(), paths[i], 0, 0};
    if (onProgress) onProgress(m_progress);
    outcomes.push_back(ImportFile(paths[i]));
    if (onOutcome) onOutcome(outcomes.back());
    if (std::chrono::steady_clock::now() - m_lastSave >= groupInterval) {
      SaveGroup(outcomes, unsaved);
      unsaved = outcomes.size();
    }
  }
  SaveGroup(outcomes, unsaved);
  // Every copy of the batch is now named by a saved record, or was removed with its record.
  m_journal.Clear();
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
    outcome.detail = win::Detail(win::kErrorInvalidData, "reading the song", path,
                                 "no usable MPEG Layer III stream was found in it");
    return outcome;
  }
  ConvertMp3Texts(info.Get(), m_legacyEncoding);
  TrimMp3Texts(info.Get());
  const SongRecord built = BuildSongRecord(info.Get(), m_location, path, fileName);
  outcome.trackText = NewRowTrackText(info.Get(), outcome.baseName);

  LibraryCopyResult copy;
  if (const int error = EnsureCardFolder(folder)) {
    copy.path = wanted;
    copy.detail = win::Detail(error, "creating the card's folder", folder);
  } else {
    CopyOptions options;
    options.progress = [this](std::uint64_t copied, std::uint64_t total) { Report(copied, total); };
    options.claimed = [this](const std::string& claimed) { m_journal.NoteClaimed(claimed); };
    // The group's copies are flushed together, before the save that records them.
    options.flushLater = true;
    copy = CopyIntoLibrary(path, wanted, options);
    m_copiesUnflushed = m_copiesUnflushed || copy.status == CopyStatus::kCopied;
  }
  if (copy.status == CopyStatus::kPathTooLong) {
    outcome.copyPath = copy.path;
    return skip(SkipReason::kPathTooLong);
  }

  SongRecord record = built;
  // A record names only a copy that is there and its own: a failed copy's name is free again and
  // goes to the next song of that name. Without a copy the sync takes the song from its source.
  if (copy.status == CopyStatus::kCopied) text::CopyToArea(record.libraryPath, copy.path);
  outcome.libraryPath = text::AreaText(record.libraryPath);
  if (copy.status == CopyStatus::kCopied) {
    outcome.status = ImportStatus::kAdded;
  } else {
    outcome.status = ImportStatus::kCopyError;
    outcome.copyPath = copy.path;
    outcome.noFreeName = copy.status == CopyStatus::kNoFreeName;
    outcome.detail =
        outcome.noFreeName
            ? win::Detail(win::kErrorFileExists, "copying the song into the library as", copy.path,
                          "the name and all 1000 numbered names are taken")
            : std::move(copy.detail);
    outcome.error = outcome.detail.code;
  }
  Record(outcome, record);
  return outcome;
}

void ImportSession::Record(ImportOutcome& outcome, const SongRecord& record) {
  if (const int inserted = m_db.InsertRecord(record)) {
    if (!outcome.libraryPath.empty()) platform::DeleteFile(outcome.libraryPath);
    outcome.status = ImportStatus::kSaveError;
    outcome.error = inserted;
    outcome.detail =
        win::Detail(inserted, "recording the song", outcome.sourcePath, DescribeDbResult(inserted));
    outcome.libraryPath.clear();
  }
}

void ImportSession::SaveGroup(std::vector<ImportOutcome>& outcomes, std::size_t first) {
  const auto group = std::span(outcomes).subspan(first);
  m_lastSave = std::chrono::steady_clock::now();
  if (std::none_of(group.begin(), group.end(),
                   [](const ImportOutcome& o) { return o.Recorded(); })) {
    if (onSaved) onSaved(group);
    return;
  }
  // The copies reach the disk before the library that names them.
  int result = 0;
  if (m_copiesUnflushed && platform::FlushFileSystem(m_libraryFolder) != 0) result = kDbErrWrite;
  m_copiesUnflushed = false;
  if (result == kDbOk) result = SaveLibrary(m_db);
  if (result != kDbOk) {
    // Taken back out, so that the store agrees with the file; deleting a record deletes its copy.
    for (ImportOutcome& outcome : group) {
      if (!outcome.Recorded()) continue;
      TakeBack(outcome);
      outcome.takenBack = true;
      outcome.status = ImportStatus::kSaveError;
      outcome.error = result;
      outcome.detail =
          win::Detail(result, "saving the library", m_db.Path(), DescribeDbResult(result));
      outcome.libraryPath.clear();
    }
  }
  if (onSaved) onSaved(group);
}

// A song of this batch is the only live record of its source file at its Location.
void ImportSession::TakeBack(const ImportOutcome& outcome) {
  int position = 0;
  for (const SongRecord& record : m_db.Records()) {
    if (!IsLive(record)) continue;
    if (text::AreaText(record.sourcePath) == outcome.sourcePath &&
        text::EqualsNoCase(LocationCardId(record), m_location.Key()) &&
        text::AreaText(record.libraryPath) == outcome.libraryPath) {
      m_db.DeleteRecord(position);
      return;
    }
    ++position;
  }
}

std::vector<std::string> SkippedPaths(const std::vector<ImportOutcome>& outcomes,
                                      SkipReason reason) {
  std::vector<std::string> paths;
  for (const ImportOutcome& outcome : outcomes)
    if (outcome.status == ImportStatus::kSkipped && outcome.reason == reason)
      paths.push_back(outcome.sourcePath);
  return paths;
}
