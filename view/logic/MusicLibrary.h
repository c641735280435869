#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/LibraryInfo.h"
#include "store/LibraryViewMark.h"
#include "store/SongRecord.h"
#include "view/logic/IMusicLibraryView.h"
#include "view/logic/RowMap.h"
#include "view/logic/SongCommands.h"

class CCardLabels;
class CPlaylistDB;
struct ImportLocation;

// The current user's library as the music view works on it, without the window: the store and
// the mark that keeps other writers off it, the library folder and cards, the row map of the Show
// selection, the two selections, one busy state, the pending user switch, and the library's side
// of every command. The window keeps the controls and shows what this tells it.
class MusicLibrary {
 public:
  MusicLibrary(CCardLabels& labels, std::string userName);
  ~MusicLibrary();
  MusicLibrary(const MusicLibrary&) = delete;
  MusicLibrary& operator=(const MusicLibrary&) = delete;

  // The window that shows the library's messages; none before it is made and after it has gone,
  // when messages are dropped.
  void SetView(IMusicLibraryView* view) { m_view = view; }

  // --- The user and the store ---
  void SetUserName(const std::string& name) { m_userName = name; }
  const std::string& UserName() const { return m_userName; }
  // The store for the current user, opened, loaded and closed, with the view's mark taken and
  // what a killed add left behind removed; the first failing result or 0.
  int Load();
  // Loads the store when none is there (the host's library work let it go).
  void EnsureLoaded();
  // Lets the store go, written first when asked and allowed.
  void Drop(bool save);
  // Loads the memory again from the file of the store already there (after Manage Cards).
  void Refresh();
  // The library folder and cards of the loaded store, and the label list merged with them.
  void ReloadCardLabels();
  // The message for a library that did not load.
  std::string LoadFailureText(int result) const;
  bool HasStore() const { return m_store != nullptr; }
  const CPlaylistDB* Store() const { return m_store.get(); }
  // The store to change; loaded first when the host's work let it go.
  CPlaylistDB& Songs();
  bool IsLoaded() const { return m_loaded; }
  const LibraryInfo& Info() const { return m_info; }
  CCardLabels& Labels() const { return m_labels; }
  // The library's cards as the lists of locations offer them (deleted cards left out).
  LibraryInfo OfferedLocations() const;
  bool HoldsMark() const { return m_viewMark.IsHolding(); }
  // Only a loaded library whose mark this view holds is written; the mark is tried again here,
  // and a refusal said once per load.
  bool MayWrite();
  // Open, Save, Close: 0, or the first failing result.
  int Save();
  // The one message of a command whose change is still unsaved after its last save (a failure
  // `result`): nothing when the store holds no unsaved change.
  void ReportUnsavedChange(int result);

  // --- Rows ---
  // Every song as a row, in store order.
  void ResetRows();
  // The rows of the Show selection.
  void RebuildRows();
  void FreeRows() { m_rowMap.Free(); }
  int VisibleCount() const;
  // The store position of row-map entry `index` (grid row - 1), or -1.
  int RowToPosition(int index);
  // The record at `position`; a zero record for one the store does not hold.
  SongRecord ReadRecord(int position) const;
  // The visible songs' records in row order.
  void ForEachVisibleRecord(const std::function<void(const SongRecord&)>& visit) const;
  std::uint64_t VisibleSeconds() const;
  // The song on grid row `row` can change its location (it is not on its way to the handheld).
  bool CanChangeLocation(int row);

  // --- The two selections ---
  // The window's selectors report every change of their current item here.
  void SetShowIndex(int index) { m_showIndex = index; }
  void SetDefaultLocationIndex(int index) { m_locationIndex = index; }
  int ShowIndex() const { return m_showIndex; }
  int DefaultLocationIndex() const { return m_locationIndex; }
  // The Show selection as last chosen, kept while the list is refilled or the library is away.
  int ShowSelection() const { return m_showSelection; }
  void SetShowSelection(int index) { m_showSelection = index; }
  std::vector<std::string> ShowItems() const;
  int RefillShowIndex() const;
  std::vector<std::string> DefaultLocationItems() const;
  // The Default Location to start on, from the registry's choice for this user.
  int DefaultLocationFromRegistry(const std::vector<std::string>& items) const;
  struct SavedChoice {
    int show = 0;
    int location = 0;
  };
  // The choices saved in the library folder, fitted to lists of these sizes.
  SavedChoice SavedSelections(int showCount, int locationCount) const;
  // Saves the current choices into the library folder: at once, or once the window has shown
  // what changed (the caller's timer calls WriteDeferredSelections).
  void SaveSelections();
  void SaveSelectionsLater();
  void WriteDeferredSelections();
  // The focused song (grid row `row`, or none) kept in the library folder for the next start,
  // and the row to start on: that song's row when the same song is still there, else row 1.
  void SaveFocusedSong(int row);
  int SavedFocusRow();
  // The Default Location chosen: the registry keeps it for this user, the library folder too.
  void SaveDefaultLocation(const std::string& label);
  // Where dropped songs go: the Show selection's place, or the Default Location under "All".
  ImportLocation DropLocation(const std::string& shownText, const std::string& locationText,
                              std::string& locationTextOut) const;
  // The card ID Show is on ("0" for the console and "All"), or empty for an item naming no card.
  std::string ShownLocationKey() const;
  int LongestLabel() const;

  // --- The status ---
  bool HasPendingChanges() const;
  void SetChanged(bool changed) { m_changed = changed; }
  // Pane 0: the reminder, and the room the pending songs need against the last sync's figure.
  std::string PendingPaneText() const;

  // --- Commands ---
  // Removes the songs on these grid rows, from the bottom up, saving after each as the window
  // deletes each row (`removed` gets the row first). The last failing save, or 0.
  int RemoveRows(const std::vector<int>& rowsBottomUp, const std::function<void(int)>& removed);
  // One row of a Change Location command; `change` is shared by the command's rows.
  MoveStatus ChangeLocationOfRow(LocationChange& change, int row);
  // The target of a location code (1 the console, 2 and up a card of the list): false when the
  // list has no such card.
  bool LocationTarget(int locationCode, std::string& cardId, std::string& label,
                      std::string& cellText) const;
  // Moves the song at position `from` to before the song now at `to`, and saves; 0 or the result.
  int MoveSong(int from, int to);

  // --- Busy: a message box, a dialog or a command of the view's own is running ---
  class BusyScope {
   public:
    explicit BusyScope(MusicLibrary& library) : m_library(&library) { ++m_library->m_busy; }
    ~BusyScope() {
      if (m_library != nullptr) --m_library->m_busy;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    // The library went while the scope was open (its window was destroyed under a dialog).
    void Abandon() { m_library = nullptr; }

   private:
    MusicLibrary* m_library;
  };
  bool IsBusy() const { return m_busy != 0; }
  // Messages and questions, with the busy state up while they are shown.
  void ShowMessage(const std::string& text, const std::string& caption);
  bool Ask(const std::string& text, const std::string& caption);

  // --- The host's library work ---
  // Before it: the choices and the library written, the focused song remembered (grid row
  // `focusRow`, or none), the store, the labels and the mark let go.
  void Release(int focusRow);
  // How many times the library was let go, so a dialog can tell it went meanwhile.
  int Releases() const { return m_releases; }
  // After a reload: the row to select, the remembered song's when it is still on that row.
  int RowToReselect();
  // Forgets the remembered song, or remembers the song at `position` for a Find.
  void Remember(int row, const SongRecord& record);
  int RememberedRow() const { return m_rememberedRow; }

  // --- The pending user switch ---
  // The user chosen while the view was not the host's current one; empty when none.
  const std::string& PendingUser() const { return m_pendingUser; }
  // The user whose library is open now: a switch to it leaves nothing pending.
  void MakeCurrentUser(const std::string& name);
  // The host switched to user `name`. While the view is the host's current one and free, the
  // switch is made now (true: the caller opens that library); else it waits for the view to be
  // shown, and overtakes any switch that waited before it.
  bool SwitchUser(const std::string& name, bool viewCurrent);
  // The view is shown: a waiting switch to another user is made (true: the caller opens that
  // library). One back to the current user leaves nothing to do; one that meets a busy view
  // waits for the next time.
  bool TakePendingUser();

 private:
  void HoldMark();

  IMusicLibraryView* m_view = nullptr;
  CCardLabels& m_labels;
  std::string m_userName;
  std::string m_pendingUser;

  std::unique_ptr<CPlaylistDB> m_store;
  bool m_loaded = false;
  LibraryViewMark m_viewMark;
  bool m_markRefusalShown = false;
  LibraryInfo m_info;
  RowMap m_rowMap;

  int m_showIndex = -1;
  int m_locationIndex = -1;
  int m_showSelection = 0;
  struct DeferredSelections {
    std::string libraryFolder;
    int show = 0;
    int location = 0;
  };
  std::optional<DeferredSelections> m_deferred;

  int m_rememberedRow = -1;
  SongRecord m_rememberedRecord{};
  bool m_changed = false;
  int m_releases = 0;
  int m_busy = 0;
};
