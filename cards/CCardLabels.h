#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/WinError.h"
#include "store/LibraryInfo.h"
#include "store/SongRecord.h"

// The list of every memory card this user's library has seen: "Labels.lst" in the library folder,
// merged with the two cards of the last sync. Lookups by card ID or label ignore case; deleting
// by label does not. Positions are 0-based; location codes are 2 for the first entry, 3 for the
// next and so on (0 and 1 stand for all songs and the console).
//
// Card IDs and labels come from files another program writes: they are texts to show and to
// compare, never paths.
class CCardLabels {
 public:
  // The module-wide list that the view, the import and the Manage Cards dialog share.
  static CCardLabels& Instance();

  // Loads "Labels.lst" of info.libraryFolder, merges the cards of the header slots and rewrites
  // the file. 0, or the Windows error of the rewrite (callers may ignore it: the list in memory
  // is used either way).
  int LoadAndMerge(LibraryInfo info);
  // The same, also handing back what could not be done and with which file (code 0 when all
  // went well).
  int LoadAndMerge(LibraryInfo info, win::ErrorDetail& detail);
  // Writes the list (count 0 when none is loaded) to "Labels.lst" of the library folder the list
  // was last loaded from; 0 or a Windows error code.
  int SaveLabels() const;
  int SaveLabels(win::ErrorDetail& detail) const;
  void FreeLabels();

  bool IsLoaded() const { return m_loaded; }
  // The number of entries, also stored in `count`; 0 when no list is loaded.
  int GetLabelCount(int& count) const;
  int GetLabelCount() const;
  // 1 and the label at `position`, else 0.
  int LabelAt(int position, std::string& label) const;
  // 1 and the label of the last entry with this card ID (ignoring case), else 0.
  int LabelForId(std::string_view cardId, std::string& label) const;
  // 1 and the card ID of the first entry with this label (ignoring case), else 0.
  int IdForLabel(std::string& cardId, std::string_view label) const;
  // 1 and the card ID or label of the entry at location code `code` (entry code - 2), else 0.
  int IdAtLocation(std::string& cardId, int code) const;
  int LabelAtLocation(std::string& label, int code) const;
  // Removes the first entry whose label is exactly `label`; 1 when one was removed, else 0. Only
  // the list in memory changes.
  int DeleteLabel(std::string_view label);
  // The length in characters of the longest label; 0 when there is none.
  int LongestLabel() const;

  // The path of "Labels.lst" in a library folder that ends with "/".
  static std::string LabelFilePath(const std::string& libraryFolder);

 private:
  const CardLabelEntry* EntryAt(int position) const;

  std::vector<CardLabelEntry> m_entries;
  bool m_loaded = false;
  std::string m_libraryFolder;  // of the last LoadAndMerge; SaveLabels writes there
  bool m_unreadFile = false;    // its Labels.lst exists but could not be read
};
