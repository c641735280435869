#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "import/ImportTexts.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "view/DetailsPanel.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongTexts.h"

// Start-up and the library operations: the view loads the user's library once at start, lets it
// go while the host works on the library files, and loads it again afterwards or for another user.

int CMusicDlg::Initialize() {
  PlaceControls();
  d->details->show();
  EnableRemove(false);

  d->focusRowLastSeen = -1;
  d->library.SetChanged(false);

  if (!SetUpGrid()) return 0;

  const int loaded = LoadLibrary();
  SetDropDownWidths();

  ResetRowMap();
  FillGrid();
  d->library.SetShowSelection(0);
  d->library.Remember(-1, SongRecord{});
  UpdateTotalTime();

  FillShowCombo();
  RefillDefaultLocation();
  ChooseDefaultLocationFromRegistry();
  RestoreSavedSelections(true);
  if (d->library.ShowSelection() != 0 && d->showCombo->currentIndex() != 0) {
    // The rows and the total always match the restored Show selection.
    d->grid->DeleteDataRows();
    RebuildRowMap();
    FillGrid();
    UpdateTotalTime();
  }

  d->grid->SetOwner(this);
  if (loaded != kDbOk) d->library.ShowMessage(d->library.LoadFailureText(loaded), kModuleCaption);

  if (HasSongRow()) {
    // The song focused when the view last closed, when it is still on its row.
    const int row = d->library.SavedFocusRow();
    SelectRow(row);
    ShowDetails(row);
    EnableRemove(RowImage(row) != kImageWasteBin);
    if (row != 1) d->grid->ScrollRowIntoView(row);
    d->grid->setFocus();
  }
  return 1;
}

int CMusicDlg::LoadLibrary() {
  const int result = d->library.Load();
  d->library.ReloadCardLabels();
  return result;
}

void CMusicDlg::ResetDetailsPanel() {
  d->details->SetText(std::string());
  d->details->Recalculate();
}

void CMusicDlg::ReleaseLibrary() {
  d->library.SetShowSelection(
      d->showCombo->currentText() == QString::fromUtf8(LoadString(kIdsManageCards))
          ? 0
          : d->showCombo->currentIndex());
  d->library.Release(HasSongRow() ? FocusRow() : -1);
}

void CMusicDlg::ReloadLibrary() {
  d->library.Drop(false);
  d->grid->DeleteDataRows();
  ShowDetails(kNoRow);
  d->showCombo->clear();
  ResetDetailsPanel();
  LoadLibrary();
  SetDropDownWidths();
}

void CMusicDlg::InitialFill() {
  ResetRowMap();
  FillGrid();
  RefillDefaultLocation();
  // The Default Location items are "Console" and then the usable slot labels, slot 1 first.
  d->locationCombo->setCurrentIndex(d->locationCombo->count() > 1 ? 1 : 0);
  FillShowCombo();
  d->showCombo->setCurrentIndex(0);
  d->library.SetShowSelection(0);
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
  const int row = d->library.RowToReselect();
  SelectRow(row);
  ShowDetails(row);
  EnableRemove(RowImage(row) != kImageWasteBin);
  // The selected row is brought into view: the remembered one, or the first.
  d->grid->ScrollRowIntoView(row == 1 ? 0 : row);
  d->grid->setFocus();
}

void CMusicDlg::RestoreView() {
  RefillShow();
  RebuildRowMap();
  d->grid->DeleteDataRows();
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
  d->grid->DeleteDataRows();
  ShowDetails(kNoRow);
  d->showCombo->clear();
  ResetDetailsPanel();
  d->library.SetShowSelection(0);
  d->library.EnsureLoaded();
  // A position the store does not hold selects the first row, as any song that no longer matches.
  const bool known = position >= 0 && position < d->library.Store()->GetCount();
  d->library.Remember(known ? position + 1 : -1, d->library.ReadRecord(known ? position : -1));
  RestoreView();
}

void CMusicDlg::ReopenLibrary() {
  if (d->library.HasStore()) {
    d->library.Drop(false);
    d->library.Labels().FreeLabels();
    d->library.FreeRows();
  }
  d->grid->DeleteDataRows();
  ShowDetails(kNoRow);
  ResetDetailsPanel();
  LoadLibrary();
  RefillShowKeepingIndex();
  SetDropDownWidths();
  RebuildRowMap();
  d->grid->DeleteDataRows();
  FillGrid();
  RefillDefaultLocation();
  ChooseDefaultLocationFromRegistry();
  ReselectAfterReload();
  UpdateStatusPanes();
  UpdateTotalTime();
}
