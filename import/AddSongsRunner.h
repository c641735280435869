#pragma once

#include <string>
#include <vector>

#include "import/AddSongsInterfaces.h"
#include "import/ImportLocation.h"
#include "import/ImportSession.h"

class CPlaylistDB;
struct LibraryInfo;

// What became of a batch.
struct AddBatchResult {
  std::vector<ImportOutcome> outcomes;  // in processing order
  bool cancelled = false;
};

// The Add Song command and the drop of files on the song list, for the view: asks for the files
// and the Location, runs the import with the copying window, shows the messages of the outcomes
// and tells the view of every song recorded. The view owns it for its whole life (the add folder
// lives as long as the view).
//
// No worker thread: the store is not thread-safe. The batch dispatches pending events after
// every step of a copy, so the view repaints and the copying window's Cancel is heard; the
// copying window is window-modal, and a second batch asked for during one is refused.
class AddSongsRunner {
 public:
  AddSongsRunner(IAddSongsView& view, IImportMessages& messages, IAddFileChooser& chooser);

  // The Add Song command: the Add File dialog opens in MusicAddFilePath, else in the add folder,
  // with the console and the selectable cards of `info` as choices and `presetIndex` (the
  // Default Location selection) preselected; after Add, MusicAddFilePath and the add folder
  // become the folder of the chosen files and the files are imported.
  AddBatchResult AddSongs(CPlaylistDB& db, const LibraryInfo& info, int presetIndex);

  // Dropped files, and the MP3 files inside dropped folders, imported to the Location the view
  // shows, `locationText` being its text. A file that cannot be used is skipped and the rest of
  // the drop goes on.
  AddBatchResult AddDroppedFiles(CPlaylistDB& db, const LibraryInfo& info,
                                 const std::vector<std::string>& paths,
                                 const ImportLocation& location, const std::string& locationText);

  const std::string& AddFolder() const { return m_addFolder; }
  bool Busy() const { return m_running; }

 private:
  AddBatchResult RunBatch(CPlaylistDB& db, const LibraryInfo& info, std::vector<std::string> paths,
                          const ImportLocation& location, const std::string& locationText);
  void ShowOutcome(const ImportOutcome& outcome);
  // One message for each kind of skip the user is told of, listing the files.
  void ShowSkippedPaths(const std::vector<ImportOutcome>& outcomes);
  void ShowBatchEnd(const AddBatchResult& result, std::size_t total);
  // One message for the songs taken back because their group could not be saved.
  void ShowTakenBack(const std::vector<ImportOutcome>& takenBack, const CPlaylistDB& db,
                     const LibraryInfo& info);

  IAddSongsView& m_view;
  IImportMessages& m_messages;
  IAddFileChooser& m_chooser;
  std::string m_addFolder;
  bool m_running = false;
};

// The text of the message that lists the files not added because their paths are too long for
// the library; empty when there are none. At most `maxListed` paths are named.
std::string TooLongPathsMessage(const std::vector<std::string>& paths, std::size_t maxListed);
// The same for any list of skipped files under its own first line.
std::string SkippedPathsMessage(const char* header, const std::vector<std::string>& paths,
                                std::size_t maxListed);
