#pragma once

#include <string>

class CPlaylistDB;

// The names an import has claimed in the song folders and not yet seen saved in a record. A
// batch that is killed between making a copy and saving its record leaves the copy, or an empty
// claim, or a temporary file beside it; the next batch removes those that no record names.
// Only names written here are ever removed: a file the user put in a song folder stays.
class CopyJournal {
 public:
  // `libraryFolder` ends with "/".
  explicit CopyJournal(const std::string& libraryFolder);

  // Notes a claimed name before any byte is copied to it; best effort (a journal that cannot be
  // written leaves at worst a file behind, never a record without its copy).
  void NoteClaimed(const std::string& path) const;

  // Removes each noted copy that no record of `db` (live or hidden) names, with the temporary
  // files of our naming beside it that no writer holds, then empties the journal. Run with the
  // library loaded and no other writer at work.
  void RemoveUnrecorded(const CPlaylistDB& db) const;

  // Every noted name is now named by a saved record or gone.
  void Clear() const;

  static constexpr char kFileName[] = "playlist.dat.adding";

 private:
  std::string m_folder;
  std::string m_path;
};
