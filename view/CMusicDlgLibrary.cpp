#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongTexts.h"

// Start-up and the library operations: the view loads the user's library once at start, lets it
// go while the host works on the library files, and loads it again afterwards or for another user.

int CMusicDlg::Initialize() {
  PlaceControls();
  m_details->show();
  EnableRemove(false);

  m_focusRowLastSeen = -1;
  m_library.SetChanged(false);

  if (!SetUpGrid()) return 0;

  const int loaded = LoadLibrary();
  SetDropDownWidths();

  ResetRowMap();
  FillGrid();
  m_library.SetShowSelection(0);
  m_library.Remember(-1, SongRecord{});
  UpdateTotalTime();

  FillShowCombo();
  RefillDefaultLocation();
  ChooseDefaultLocationFromRegistry();
  RestoreSavedSelections(true);
  if (m_library.ShowSelection() != 0 && m_showCombo->currentIndex() != 0) {
    // The rows and the total always match the restored Show selection.
    m_grid->DeleteDataRows();
    RebuildRowMap();
    FillGrid();
    UpdateTotalTime();
  }

  m_grid->SetOwner(this);
  if (loaded != kDbOk) m_library.ShowMessage(m_library.LoadFailureText(loaded), "Ziduz");

  if (HasSongRow()) {
    SelectRow(1);
    ShowDetails(1);
    EnableRemove(RowImage(1) != kImageWasteBin);
    m_grid->setFocus();
  }
  return 1;
}

int CMusicDlg::LoadLibrary() {
  const int result = m_library.Load();
  m_library.ReloadCardLabels();
  return result;
}

void CMusicDlg::ResetDetailsPanel() {
  m_details->SetText(std::string());
  m_details->Recalculate();
}

void CMusicDlg::ReleaseLibrary() {
  m_library.SetShowSelection(
      m_showCombo->currentText() == QString::fromUtf8(LoadString(kIdsManageCards))
          ? 0
          : m_showCombo->currentIndex());
  m_library.Release(HasSongRow() ? FocusRow() : -1);
}

void CMusicDlg::ReloadLibrary() {
  m_library.Drop(false);
  m_grid->DeleteDataRows();
  ShowDetails(kNoRow);
  m_showCombo->clear();
  ResetDetailsPanel();
  LoadLibrary();
  SetDropDownWidths();
}

void CMusicDlg::InitialFill() {
  ResetRowMap();
  FillGrid();
  RefillDefaultLocation();
  // The Default Location items are "Console" and then the usable slot labels, slot 1 first.
  m_locationCombo->setCurrentIndex(m_locationCombo->count() > 1 ? 1 : 0);
  FillShowCombo();
  m_showCombo->setCurrentIndex(0);
  m_library.SetShowSelection(0);
  SelectFirstRow();
  UpdateStatusPanes();
  UpdateTotalTime();
  update();
}

void CMusicDlg::ReselectAfterReload() {
  if (!HasSongRow()) {
    ShowDetails(kNoRow);
    EnableRemove(false);
    return;
  }
  const int row = m_library.RowToReselect();
  SelectRow(row);
  ShowDetails(row);
  EnableRemove(RowImage(row) != kImageWasteBin);
  // The selected row is brought into view: the remembered one, or the first.
  m_grid->ScrollRowIntoView(row == 1 ? 0 : row);
  m_grid->setFocus();
}

void CMusicDlg::RestoreView() {
  RefillShow();
  RebuildRowMap();
  m_grid->DeleteDataRows();
  FillGrid();
  RefillDefaultLocation();
  // Only the Default Location is taken from the saved selections: the rows were just filled for
  // the Show selection, and the list must name the songs it shows.
  RestoreSavedSelections(false);
  ReselectAfterReload();
  UpdateStatusPanes();
  UpdateTotalTime();
  update();
}

void CMusicDlg::ShowFoundSong(int position) {
  m_grid->DeleteDataRows();
  ShowDetails(kNoRow);
  m_showCombo->clear();
  ResetDetailsPanel();
  m_library.SetShowSelection(0);
  m_library.EnsureLoaded();
  // A position the store does not hold selects the first row, as any song that no longer matches.
  const bool known = position >= 0 && position < m_library.Store()->GetCount();
  m_library.Remember(known ? position + 1 : -1, m_library.ReadRecord(known ? position : -1));
  RestoreView();
}

void CMusicDlg::ReopenLibrary() {
  if (m_library.HasStore()) {
    m_library.Drop(false);
    m_library.Labels().FreeLabels();
    m_library.FreeRows();
  }
  m_grid->DeleteDataRows();
  ShowDetails(kNoRow);
  ResetDetailsPanel();
  LoadLibrary();
  RefillShowKeepingIndex();
  SetDropDownWidths();
  RebuildRowMap();
  m_grid->DeleteDataRows();
  FillGrid();
  RefillDefaultLocation();
  ChooseDefaultLocationFromRegistry();
  ReselectAfterReload();
  UpdateStatusPanes();
  UpdateTotalTime();
}
