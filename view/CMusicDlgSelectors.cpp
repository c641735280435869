#include <QTimer>
#include <algorithm>

#include "cards/CCardLabels.h"
#include "cards/ProductRegistry.h"
#include "cards/UserInfoFile.h"
#include "grid/CGridCtrl.h"
#include "import/ImportLocation.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "view/DetailsPanel.h"
#include "view/ViewComboBox.h"
#include "view/logic/Selectors.h"
#include "view/logic/SongTexts.h"

// The Show and Default Location selectors: their items, what choosing one does, and the choices
// saved between sessions.

namespace {

void Fill(ViewComboBox& combo, const std::vector<std::string>& items) {
  combo.clear();
  for (const std::string& item : items) combo.addItem(QString::fromStdString(item));
}

std::vector<std::string> Items(const ViewComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
  return items;
}

}  // namespace

void CMusicDlg::FillShowCombo() {
  Fill(*d->showCombo, d->library.ShowItems());
}

void CMusicDlg::RefillShow() {
  FillShowCombo();
  d->showCombo->setCurrentIndex(d->library.RefillShowIndex());
}

void CMusicDlg::RefillShowKeepingIndex() {
  const int index = d->showCombo->currentIndex();
  FillShowCombo();
  d->showCombo->setCurrentIndex(KeptIndex(index, d->showCombo->count()));
}

void CMusicDlg::RefillDefaultLocation() {
  Fill(*d->locationCombo, d->library.DefaultLocationItems());
}

void CMusicDlg::RefillDefaultLocationKeepingChoice() {
  const QString chosen = d->locationCombo->currentText();
  RefillDefaultLocation();
  d->locationCombo->setCurrentIndex(std::max(d->locationCombo->findText(chosen), 0));
}

void CMusicDlg::ChooseDefaultLocationFromRegistry() {
  d->locationCombo->setCurrentIndex(d->library.DefaultLocationFromRegistry(Items(*d->locationCombo)));
}

void CMusicDlg::RestoreSavedSelections(bool showToo) {
  const MusicLibrary::SavedChoice choice =
      d->library.SavedSelections(d->showCombo->count(), d->locationCombo->count());
  if (showToo) {
    d->showCombo->setCurrentIndex(choice.show);
    d->library.SetShowSelection(choice.show);
  }
  d->locationCombo->setCurrentIndex(choice.location);
}

void CMusicDlg::SaveUserInfo() {
  d->library.SaveSelections();
}

void CMusicDlg::SaveUserInfoAfterRefill() {
  // Twelve bytes, but written safely, flush and all: the rows are shown first. What is saved is
  // the choice of now, into the library of now.
  d->library.SaveSelectionsLater();
  d->userInfoTimer->start();
}

void CMusicDlg::WriteSavedSelections() {
  d->library.WriteDeferredSelections();
}

void CMusicDlg::SetDropDownWidths() {
  const int width = DropDownWidth(d->library.LongestLabel());
  d->showCombo->SetDropDownWidth(width);
  d->locationCombo->SetDropDownWidth(width);
}

void CMusicDlg::SelectFirstRow() {
  if (!HasSongRow()) {
    ShowDetails(kNoRow);
    EnableRemove(false);
    return;
  }
  d->grid->ResetSelection();
  SelectRow(1);
  d->grid->setFocus();
  d->grid->ScrollRowIntoView(0);
  ShowDetails(1);
  EnableRemove(RowImage(1) != kImageWasteBin);
  d->grid->viewport()->update();
}

void CMusicDlg::OnShowDropDown() {
  d->library.SetShowSelection(d->showCombo->currentIndex());
}

void CMusicDlg::OnShowCloseUp() {
  // The grid's "no items" text comes back once the list is gone.
  if (!HasSongRow()) d->grid->viewport()->update();
}

void CMusicDlg::OnShowChange() {
  bool refill = true;
  if (d->showCombo->currentText() == QString::fromUtf8(LoadString(kIdsManageCards))) {
    const int releases = d->library.Releases();
    refill = d->manageCards();
    if (d->library.Releases() != releases) {
      // The host took the library while the dialog was open: it comes back with the host's
      // reload, and until then the view neither loads nor marks it.
      d->showCombo->setCurrentIndex(0);
      return;
    }
    FillShowCombo();
    d->showCombo->setCurrentIndex(
        refill ? 0 : KeptIndex(d->library.ShowSelection(), d->showCombo->count()));
    RefillDefaultLocationKeepingChoice();
    d->library.Refresh();
  }
  if (refill) {
    d->grid->DeleteDataRows();
    ShowDetails(kNoRow);
    RebuildRowMap();
    FillGrid();
    SelectFirstRow();
    UpdateStatusPanes();
    UpdateTotalTime();
    d->details->update();
    d->grid->viewport()->update();
  } else {
    d->grid->setFocus();
  }
  d->library.SetShowSelection(d->showCombo->currentIndex());
  SaveUserInfoAfterRefill();
}

void CMusicDlg::OnDefaultLocationChange() {
  d->library.SaveDefaultLocation(d->locationCombo->currentText().toStdString());
}
