#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "import/ImportLocation.h"
#include "platform/WinError.h"
#include "store/CopyJournal.h"

class CPlaylistDB;

// What became of one file of an import.
enum class ImportStatus {
  kAdded,      // copied and recorded at the top of the library, saved with its group
  kDuplicate,  // the same source path is already at this Location
  kSkipped,    // see the reason
  kBadMp3,     // no usable MPEG Layer III stream
  kCopyError,  // recorded without a library copy, which could not be made (see noFreeName, error)
  kSaveError,  // not added: the library file could not be saved, the song was taken back out
};

enum class SkipReason {
  kNone,
  kPathTooLong,   // the source path, or the copy's path in the library, does not fit a record
  kNotMp3,        // the name does not end in ".mp3"
  kCannotOpen,    // missing, unreadable, or not a regular file (a pipe or a device)
  kNoCardFolder,  // the Location's card has an empty ID, which names no folder
};

struct ImportOutcome {
  std::string sourcePath;
  ImportStatus status = ImportStatus::kSkipped;
  SkipReason reason = SkipReason::kNone;
  std::string libraryPath;  // the recorded copy path (empty when no copy could be made)
  std::string copyPath;     // kCopyError and kPathTooLong: the copy name that failed
  bool noFreeName = false;  // kCopyError: the wanted name and all 1000 numbered names are taken
  int error = 0;            // kCopyError: a Windows error code; kSaveError: the store's result
  // kBadMp3, kCopyError and kSaveError: the step that failed, on which file, and why.
  win::ErrorDetail detail;
  bool takenBack = false;  // kSaveError: recorded, then taken back when its group was not saved
  std::string baseName;    // the file name without ".mp3"
  std::string trackText;   // the track text of the new row, for recorded songs

  bool Recorded() const {
    return status == ImportStatus::kAdded || status == ImportStatus::kCopyError;
  }
};

struct ImportProgress {
  std::size_t fileIndex = 0;  // 0-based, in processing order
  std::size_t fileCount = 0;
  std::string path;
  std::uint64_t bytesCopied = 0;
  std::uint64_t bytesTotal = 0;
};

// One batch of files going to one Location: the per-file steps of the Add Song command without
// any window. A widget layer asks for the files and the Location, shows the progress and the
// messages of the outcomes, and lists the recorded songs; a file it cannot use never stops the
// batch.
//
// Every recorded song is inserted at the top of the store at once, and the songs are saved in
// groups: the library is written when `groupInterval` has passed since the last save and at the
// end, and the copies of a group are flushed together just before. A kill loses at most the last
// group, whose copies the next batch removes (CopyJournal). When the store is open (a caller that
// holds the library's writer lock for the whole batch) a group is saved with Save; otherwise with
// Open, Save and Close. A save that fails takes the group's songs back out of the store and
// deletes their copies, so what the saved outcomes say is what the library file holds.
//
// Tag texts that are not UTF-8 are read in the user's "Legacy tag encoding", from the settings in
// the library folder.
class ImportSession {
 public:
  // `libraryFolder` ends with "/"; the store is loaded.
  ImportSession(CPlaylistDB& db, std::string libraryFolder, ImportLocation location);

  // Told when a file starts and as its bytes are copied.
  std::function<void(const ImportProgress&)> onProgress;
  // Told after each file, before the next one starts (the view shows its messages here).
  std::function<void(const ImportOutcome&)> onOutcome;
  // Asked before each file; true stops the batch there. Songs already added stay added.
  std::function<bool()> cancelRequested;
  // Told after each save with the outcomes of the files since the save before, as the library
  // file now holds them: the songs of a save that failed come as kSaveError.
  std::function<void(std::span<const ImportOutcome>)> onSaved;
  // How long recorded songs may wait for the next save; zero saves after every file.
  std::chrono::milliseconds groupInterval{500};

  // Imports the paths in descending order of their bytes; the outcomes are in that order and
  // end early when the batch was cancelled.
  std::vector<ImportOutcome> Run(std::vector<std::string> paths);
  bool Cancelled() const { return m_cancelled; }

  // The per-file steps for one path.
  ImportOutcome ImportFile(const std::string& path);

 private:
  void Record(ImportOutcome& outcome, const SongRecord& record);
  void SaveGroup(std::vector<ImportOutcome>& outcomes, std::size_t first);
  void TakeBack(const ImportOutcome& outcome);
  void Report(std::uint64_t copied, std::uint64_t total);

  CPlaylistDB& m_db;
  std::string m_libraryFolder;
  ImportLocation m_location;
  CopyJournal m_journal;
  std::string m_legacyEncoding;
  bool m_cancelled = false;
  bool m_copiesUnflushed = false;
  std::chrono::steady_clock::time_point m_lastSave;
  ImportProgress m_progress;
};

// The source paths of the outcomes skipped for `reason`, for the one message at the end of a
// batch.
std::vector<std::string> SkippedPaths(const std::vector<ImportOutcome>& outcomes,
                                      SkipReason reason);
inline std::vector<std::string> TooLongPaths(const std::vector<ImportOutcome>& outcomes) {
  return SkippedPaths(outcomes, SkipReason::kPathTooLong);
}
