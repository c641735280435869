#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "grid/GridImageList.h"
#include "grid/IGridOwner.h"
#include "store/LibraryInfo.h"
#include "store/SongRecord.h"
#include "view/DialogTemplate.h"
#include "view/logic/RowMap.h"

class CGridCtrl;
class CPlaylistDB;
class DetailsPanel;
class IMessageBoxes;
class IShell;
class IViewHost;
class QLabel;
class QPushButton;
class ViewComboBox;

// The music view: the current user's songs in a three-column grid, filtered by the Show selector,
// with the Default Location selector, the total time, the host's two status panes and the details
// of the focused song. The view keeps the library in memory and writes it at every change.
//
// Its work is split by concern: CMusicDlg.cpp (construction and window events),
// CMusicDlgLayout.cpp (placement), CMusicDlgLibrary.cpp (start-up and the library operations),
// CMusicDlgGrid.cpp (grid set-up, the row map, filling, the grid's calls),
// CMusicDlgSelectors.cpp (the two selectors and their saved choices), CMusicDlgDetails.cpp
// (details, total time, status panes, logo link).
class CMusicDlg : public QWidget, public IGridOwner {
  Q_OBJECT

 public:
  // ShowDetails' "no row": clears the header and the details.
  static constexpr int kNoRow = 65535;

  CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell, QWidget* parent = nullptr);
  ~CMusicDlg() override;

  // The dialog's initialisation: 1, or 0 when the grid could not be set up.
  int Initialize();

  // The Manage Cards dialog; it answers whether a card was deleted. Without one, choosing
  // "Manage Cards..." changes nothing.
  void SetManageCards(std::function<bool()> run) { m_manageCards = std::move(run); }
  // The host names the user whose library the next (re)load opens.
  void SetCurrentUserName(const std::string& name) { m_userName = name; }
  const std::string& CurrentUserName() const { return m_userName; }

  // Row map.
  void ResetRowMap();
  void RebuildRowMap();
  unsigned GetVisibleCount() const;
  // The store position of row-map entry `index` (grid row index + 1), or -1.
  int RowToPosition(int index);
  void FillGrid();
  // Focus, and the Track and Location cells selected.
  void SelectRow(int row);

  // Library operations, at the host's library work, Find and user changes.
  void ReleaseLibrary();
  void ReloadLibrary();
  void InitialFill();
  void RestoreView();
  void ShowFoundSong(int position);
  void ReopenLibrary();

  // Selectors.
  void SelectFirstRow();
  void OnShowDropDown();
  void OnShowChange();
  void OnShowCloseUp();
  void OnDefaultLocationChange();
  void SaveUserInfo();

  // Details and status.
  void ShowDetails(int row);
  void UpdateTotalTime();
  void UpdateStatusPanes();
  void ClearStatusPanes();
  bool HasPendingChanges() const;
  void OpenLogoLink();

  // The Remove button and the host menu's Delete and Select All.
  void EnableRemove(bool enable);
  void UpdateMenuState();
  // Set by the view's own removal of songs.
  void SetChangedFlag(bool changed) { m_changed = changed; }

  // Song commands (CMusicDlgCommands.cpp) and the context menu (CMusicDlgMenus.cpp).
  void RemoveSelected();
  void SelectAllRows();
  // The selected rows: selected cells / 3, as the grid keeps whole rows selected.
  int SelectedRowCount() const;
  bool IsRowSelected(int row) const;
  // A context-menu command.
  void OnCommand(int id);
  // The menu resource a context menu at the focus row would show: 214, 215 or 220.
  int ContextMenuId();

  // IGridOwner.
  void SyncSelection() override;
  void PlaySong(int row) override;
  void AddDroppedFiles(const std::vector<std::string>& paths) override;
  void MoveSelectedRows(int dropRow, bool lowerHalf) override;
  void ChangeLocation(int row, int locationCode) override;
  void RefreshAfterChange() override;
  bool CanChangeLocation(int row) override;
  void FillChoiceList(int row, GridChoiceList& list, std::uint32_t extra) override;
  void GridCommand(int controlId, int notifyCode) override;

  // What the host and tests look at.
  CGridCtrl& Grid() const { return *m_grid; }
  ViewComboBox& ShowCombo() const { return *m_showCombo; }
  ViewComboBox& DefaultLocationCombo() const { return *m_locationCombo; }
  QPushButton& RemoveButton() const { return *m_removeButton; }
  QPushButton& AddSongButton() const { return *m_addButton; }
  QLabel& TotalTimeLabel() const { return *m_totalTime; }
  QLabel& SongNameLabel() const { return *m_songName; }
  QLabel& LocationNameLabel() const { return *m_locationName; }
  DetailsPanel& Details() const { return *m_details; }
  const CPlaylistDB* Store() const { return m_store.get(); }
  const LibraryInfo& Info() const { return m_libraryInfo; }
  int ShowSelection() const { return m_showSelection; }
  int RememberedRow() const { return m_rememberedRow; }
  int MessageBoxGuard() const { return m_messageBoxGuard; }
  const std::string& DetailsText() const { return m_detailsText; }
  // The logo's place in the bottom bar, the link's area.
  QRect LogoRect() const;
  // The size at which every control stands at its design position.
  QSize DesignSize() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Construction and placement (CMusicDlgLayout.cpp).
  void CreateControls();
  QRect DesignRect(int id) const;
  void PlaceControls();
  void PlaceSelectorRow(int width);

  // Grid (CMusicDlgGrid.cpp).
  int SetUpGrid();
  void AppendSongRow(const SongRecord& record);
  // The three cells of song row `row`, as FillGrid gives them.
  void FillSongRow(int row, const SongRecord& record);
  void ForEachVisibleRecord(const std::function<void(const SongRecord&)>& visit) const;
  int RowImage(int row) const;
  bool HasSongRow() const;
  int FocusRow() const;

  // Library (CMusicDlgLibrary.cpp).
  // The store for the current user, opened, loaded and closed; the first failing result or 0.
  int CreateAndLoadStore();
  void EnsureStore();
  void DestroyStore(bool save);
  void ReloadCardLabels();
  void ShowLoadFailure(int result);
  void ReselectAfterReload();
  SongRecord ReadRecord(int position) const;

  // Selectors (CMusicDlgSelectors.cpp).
  void FillShowCombo();
  void RefillShow();
  void RefillShowKeepingIndex();
  void RefillDefaultLocation();
  void ChooseDefaultLocationFromRegistry();
  void RestoreSavedSelections(bool showToo);
  void SetDropDownWidths();
  void ShowChanged(bool refill);

  // Song commands (CMusicDlgCommands.cpp).
  void ConnectCommands();
  // Open, Save, Close: 0, or the first failing result.
  int SaveLibrary();
  // The one message of a command whose change is still unsaved after its last save.
  void ReportUnsavedChange(int result);

  // Message boxes go through here, so that the guard flag tells the host one is open.
  void ShowMessage(const std::string& text, const std::string& caption);
  void ResetDetailsPanel();

  IViewHost& m_host;
  IMessageBoxes& m_messageBoxes;
  IShell& m_shell;
  std::function<bool()> m_manageCards;
  std::string m_userName;

  // Controls of template 201.
  CGridCtrl* m_grid = nullptr;
  ViewComboBox* m_showCombo = nullptr;
  ViewComboBox* m_locationCombo = nullptr;
  QLabel* m_showLabel = nullptr;
  QLabel* m_locationLabel = nullptr;
  QLabel* m_songName = nullptr;
  QLabel* m_locationName = nullptr;
  QLabel* m_totalTime = nullptr;
  QPushButton* m_addButton = nullptr;
  QPushButton* m_removeButton = nullptr;
  DetailsPanel* m_details = nullptr;
  DialogUnits m_units;
  QPixmap m_logo;
  QPixmap m_listTab;
  GridImageList m_statusImages;
  QSize m_clientSize;

  // View state.
  std::unique_ptr<CPlaylistDB> m_store;
  bool m_storeLoaded = false;
  LibraryInfo m_libraryInfo;
  RowMap m_rowMap;
  int m_focusRowLastSeen = -1;
  int m_showSelection = 0;
  int m_rememberedRow = -1;
  SongRecord m_rememberedRecord{};
  bool m_changed = false;
  int m_refillFlag = 1;
  int m_messageBoxGuard = 1;
  std::string m_songNameText;
  std::string m_locationText;
  std::string m_detailsText;
};
