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
  Fill(*m_showCombo, m_library.ShowItems());
}

void CMusicDlg::RefillShow() {
  FillShowCombo();
  m_showCombo->setCurrentIndex(m_library.RefillShowIndex());
}

void CMusicDlg::RefillShowKeepingIndex() {
  const int index = m_showCombo->currentIndex();
  FillShowCombo();
  m_showCombo->setCurrentIndex(KeptIndex(index, m_showCombo->count()));
}

void CMusicDlg::RefillDefaultLocation() {
  Fill(*m_locationCombo, m_library.DefaultLocationItems());
}

void CMusicDlg::RefillDefaultLocationKeepingChoice() {
  const QString chosen = m_locationCombo->currentText();
  RefillDefaultLocation();
  m_locationCombo->setCurrentIndex(std::max(m_locationCombo->findText(chosen), 0));
}

void CMusicDlg::ChooseDefaultLocationFromRegistry() {
  m_locationCombo->setCurrentIndex(m_library.DefaultLocationFromRegistry(Items(*m_locationCombo)));
}

void CMusicDlg::RestoreSavedSelections(bool showToo) {
  const MusicLibrary::SavedChoice choice =
      m_library.SavedSelections(m_showCombo->count(), m_locationCombo->count());
  if (showToo) {
    m_showCombo->setCurrentIndex(choice.show);
    m_library.SetShowSelection(choice.show);
  }
  m_locationCombo->setCurrentIndex(choice.location);
}

void CMusicDlg::SaveUserInfo() {
  m_library.SaveSelections();
}

void CMusicDlg::SaveUserInfoAfterRefill() {
  // Twelve bytes, but written safely, flush and all: the rows are shown first. What is saved is
  // the choice of now, into the library of now.
  m_library.SaveSelectionsLater();
  m_userInfoTimer->start();
}

void CMusicDlg::WriteSavedSelections() {
  m_library.WriteDeferredSelections();
}

void CMusicDlg::SetDropDownWidths() {
  const int width = DropDownWidth(m_library.LongestLabel());
  m_showCombo->SetDropDownWidth(width);
  m_locationCombo->SetDropDownWidth(width);
}

void CMusicDlg::SelectFirstRow() {
  if (!HasSongRow()) {
    ShowDetails(kNoRow);
    EnableRemove(false);
    return;
  }
  m_grid->ResetSelection();
  SelectRow(1);
  m_grid->setFocus();
  m_grid->ScrollRowIntoView(0);
  ShowDetails(1);
  EnableRemove(RowImage(1) != kImageWasteBin);
  m_grid->viewport()->update();
}

void CMusicDlg::OnShowDropDown() {
  m_library.SetShowSelection(m_showCombo->currentIndex());
}

void CMusicDlg::OnShowCloseUp() {
  // The grid's "no items" text comes back once the list is gone.
  if (!HasSongRow()) m_grid->viewport()->update();
}

void CMusicDlg::OnShowChange() {
  bool refill = true;
  if (m_showCombo->currentText() == QString::fromUtf8(LoadString(kIdsManageCards))) {
    const int releases = m_library.Releases();
    refill = m_manageCards();
    if (m_library.Releases() != releases) {
      // The host took the library while the dialog was open: it comes back with the host's
      // reload, and until then the view neither loads nor marks it.
      m_showCombo->setCurrentIndex(0);
      return;
    }
    FillShowCombo();
    m_showCombo->setCurrentIndex(
        refill ? 0 : KeptIndex(m_library.ShowSelection(), m_showCombo->count()));
    RefillDefaultLocationKeepingChoice();
    m_library.Refresh();
  }
  if (refill) {
    m_grid->DeleteDataRows();
    ShowDetails(kNoRow);
    RebuildRowMap();
    FillGrid();
    SelectFirstRow();
    UpdateStatusPanes();
    UpdateTotalTime();
    m_details->update();
    m_grid->viewport()->update();
  } else {
    m_grid->setFocus();
  }
  m_library.SetShowSelection(m_showCombo->currentIndex());
  SaveUserInfoAfterRefill();
}

void CMusicDlg::OnDefaultLocationChange() {
  m_library.SaveDefaultLocation(m_locationCombo->currentText().toStdString());
}
