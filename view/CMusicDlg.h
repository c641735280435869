#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "grid/IGridOwner.h"
#include "import/AddSongsInterfaces.h"
#include "view/IMusicView.h"
#include "view/logic/IMusicLibraryView.h"

class AddSongsRunner;
class CCardLabels;
class MusicLibrary;
struct LibraryInfo;
struct SongRecord;
class CGridCtrl;
class CPlaylistDB;
struct ImportLocation;
class DetailsPanel;
class IMessageBoxes;
class IShell;
class IViewHost;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class SplitterBar;
class QMenu;
class ViewComboBox;

// The music view: the current user's songs in a three-column grid, filtered by the Show selector,
// with the Default Location selector, the total time, the host's two status panes and the details
// of the focused song. The view keeps the library in memory and writes it at every change.
//
// Its work is split by concern: CMusicDlg.cpp (construction and window events),
// CMusicDlgLayout.cpp (the controls), CMusicDlgResize.cpp (layout, painting, the saved layout),
// CMusicDlgLibrary.cpp (start-up and the library operations),
// CMusicDlgGrid.cpp (grid set-up, the row map, filling, the grid's calls),
// CMusicDlgSelectors.cpp (the two selectors and their saved choices), CMusicDlgDetails.cpp
// (details, total time, status panes, logo link), CMusicDlgAdd.cpp (adding songs),
// CMusicDlgHost.cpp (the host's events), CMusicDlgSettings.cpp (the port's own user settings).
class CMusicDlg : public QWidget,
                  public IGridOwner,
                  public IAddSongsView,
                  private IMusicLibraryView {
  Q_OBJECT

 public:
  // ShowDetails' "no row": clears the header and the details.
  static constexpr int kNoRow = 65535;

  // The window of `library`, which outlives it.
  CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell, MusicLibrary& library,
            QWidget* parent = nullptr);
  // A window with a library of its own, for the host's current user, its cards kept in `labels`.
  CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell, CCardLabels& labels,
            QWidget* parent = nullptr);
  ~CMusicDlg() override;

  // The dialog's initialisation: 1, or 0 when the grid could not be set up.
  int Initialize();

  // The Manage Cards dialog; it answers whether a card was deleted. Without one, choosing
  // "Manage Cards..." changes nothing.
  void SetManageCards(std::function<bool()> run);
  // Asks which legacy tag encoding to use, given the current one (LegacyEncoding.h); nothing when
  // the person cancels. Without one the view asks with a list dialog of its own.
  using LegacyEncodingChooser = std::function<std::optional<std::string>(const std::string&)>;
  void SetLegacyEncodingChooser(LegacyEncodingChooser choose);
  // The host names the user whose library the next (re)load opens.
  void SetCurrentUserName(const std::string& name);
  const std::string& CurrentUserName() const;
  // The library behind the view.
  MusicLibrary& Library();
  const MusicLibrary& Library() const;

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
  // The same, once the event loop has shown what changed; a later choice replaces a waiting one.
  void SaveUserInfoAfterRefill();
  void WriteSavedSelections();

  // Details and status.
  void ShowDetails(int row);
  void UpdateTotalTime();
  void UpdateStatusPanes();
  void ClearStatusPanes();
  bool HasPendingChanges() const;
  void OpenLogoLink();
  // The details panel's "Legacy Tag Encoding...": asks, saves the user's choice in the library
  // folder, and shows the details again in it.
  void ChooseLegacyTagEncoding();

  // The Remove button and the host menu's Delete and Select All.
  void EnableRemove(bool enable);
  void UpdateMenuState();
  // Set by the view's own removal of songs.
  void SetChangedFlag(bool changed);

  // Adding songs (CMusicDlgAdd.cpp): the Add Song command, also the host's Alt+O.
  void AddSongs();
  // The Add File dialog the Add Song command runs; the real one when none is set. Set before
  // the first Add Song.
  void SetAddFileChooser(IAddFileChooser* chooser);
  void SetDefaultButton();
  // True while the view holds the mark that keeps other writers off its library.
  bool HoldsLibraryMark() const;

  // IAddSongsView.
  QWidget* Window() override;
  void AddFileDialogOpening() override;
  void AddFileDialogClosed(bool added) override;
  void SongAdded(const ImportOutcome& outcome, const std::string& locationText) override;
  void RefreshAfterAdd(const std::string& locationKey) override;
  void SongsTakenBack() override;

  // The host's events (CMusicDlgHost.cpp). The guard flag the host asks before its library
  // work: 1 when no message box of the view is open and no command of its own runs, else 0.
  int HostGuardFlag() const;
  // Before and after the host's library work; false, with nothing done, while the view is busy.
  bool ReleaseLibraryForHost();
  bool ReloadLibraryForHost(bool clearChangedFlag);
  // Another user's library: at a view-shown event, or at once for a switch while current.
  void ReloadForShownUser(const std::string& userName);
  void SwitchToUser(const std::string& userName);
  void EndInPlaceEdit();
  // The dialog navigation of a Tab or Enter key-down at the keyboard focus: false when the focus
  // is not in the view.
  bool NavigateDialog(DialogKey key);
  // The help page in the host's installation folder, at the music view's topic.
  void OpenHelp();
  void RepaintWithHostColors();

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
  void MarkCurrentLocation(QMenu& menu) const;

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
  CGridCtrl& Grid() const;
  ViewComboBox& ShowCombo() const;
  ViewComboBox& DefaultLocationCombo() const;
  QPushButton& RemoveButton() const;
  QPushButton& AddSongButton() const;
  QLabel& TotalTimeLabel() const;
  QLabel& SongNameLabel() const;
  QLabel& LocationNameLabel() const;
  DetailsPanel& Details() const;
  const CPlaylistDB* Store() const;
  const LibraryInfo& Info() const;
  int ShowSelection() const;
  int RememberedRow() const;
  // 1 while the view is free, 0 while a message box, a dialog or a command of its own runs.
  int MessageBoxGuard() const;
  const std::string& DetailsText() const;
  // The logo's place in the bottom bar, the link's area.
  QRect LogoRect() const;
  // The size at which every control stands at its design position.
  QSize DesignSize() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  CMusicDlg(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
            std::unique_ptr<MusicLibrary> ownLibrary, MusicLibrary* library, QWidget* parent);
  // Construction and placement (CMusicDlgLayout.cpp).
  void CreateControls();
  QRect DesignRect(int id) const;

  // Layout (CMusicDlgResize.cpp).
  void StartLayout();
  void SetMinimumViewSize();
  void PlaceControls();
  int LocationColumnMinimum() const;
  void KeepLocationColumnReadable();
  void RefitColumns();
  void FitLocationHeader();
  void ApplyRects();
  void EndSplitterDrag(int offset);
  void SaveLayout() const;
  QWidget* ControlWidget(int id) const;
  std::vector<int> ColumnWidths() const;

  // The host's colours on every part, the focus ring and the Tab order (CMusicDlgColors.cpp).
  void ApplyHostColors();
  void PaintFocusRing(QPainter& painter) const;
  void SetTabOrder();

  // Grid (CMusicDlgGrid.cpp).
  int SetUpGrid();
  void AppendSongRow(const SongRecord& record);
  // The three cells of song row `row`, as FillGrid gives them.
  void FillSongRow(int row, const SongRecord& record);
  void SetSongCells(int row, std::uint32_t syncState, const std::string& trackText,
                    const std::string& locationText);
  int RowImage(int row) const;
  bool HasSongRow() const;
  int FocusRow() const;

  // Library (CMusicDlgLibrary.cpp).
  // The store for the current user, loaded, with its cards; the first failing result or 0.
  int LoadLibrary();
  void ReselectAfterReload();

  // Selectors (CMusicDlgSelectors.cpp).
  void FillShowCombo();
  void RefillShow();
  void RefillShowKeepingIndex();
  void RefillDefaultLocation();
  // After Manage Cards: the list loses deleted cards and keeps the choice when it is still there.
  void RefillDefaultLocationKeepingChoice();
  void ChooseDefaultLocationFromRegistry();
  void RestoreSavedSelections(bool showToo);
  void SetDropDownWidths();

  // Adding songs (CMusicDlgAdd.cpp).
  void ConnectAddSongs();
  bool CanAddSongs();
  AddSongsRunner& AddRunner();
  void AddSongRow(const std::string& trackText, const std::string& locationText);

  // Song commands (CMusicDlgCommands.cpp).
  void ConnectCommands();
  // The port's own per-user settings (CMusicDlgSettings.cpp).
  void ConnectSettings();
  // The rows selected in the grid, from the bottom up.
  std::vector<int> SelectedRowsBottomUp() const;

  // IMusicLibraryView: the library's messages and questions. Others go through the library's
  // own ShowMessage, so that the host sees the view busy while one is open.
  void ShowMessage(const std::string& text, const std::string& caption) override;
  bool Ask(const std::string& text, const std::string& caption) override;
  void ResetDetailsPanel();
  // The focused song noted in the library folder, for the next start.
  void KeepFocusedSong();

  // The controls and the state of the window (MusicDlgPrivate.h).
  struct Private;
  std::unique_ptr<Private> d;
};
