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
  Fill(*m_showCombo, ShowItems(CCardLabels::Instance()));
}

void CMusicDlg::RefillShow() {
  FillShowCombo();
  m_showCombo->setCurrentIndex(RefillShowIndex(m_showSelection, CCardLabels::Instance()));
}

void CMusicDlg::RefillShowKeepingIndex() {
  const int index = m_showCombo->currentIndex();
  FillShowCombo();
  m_showCombo->setCurrentIndex(KeptIndex(index, m_showCombo->count()));
}

LibraryInfo CMusicDlg::OfferedLocations() const {
  return OfferedCards(m_libraryInfo, CCardLabels::Instance());
}

void CMusicDlg::RefillDefaultLocation() {
  Fill(*m_locationCombo, DefaultLocationItems(OfferedLocations()));
}

void CMusicDlg::RefillDefaultLocationKeepingChoice() {
  const QString chosen = m_locationCombo->currentText();
  RefillDefaultLocation();
  m_locationCombo->setCurrentIndex(std::max(m_locationCombo->findText(chosen), 0));
}

void CMusicDlg::ChooseDefaultLocationFromRegistry() {
  char user[kRegistryBufferSize] = {};
  char label[kRegistryBufferSize] = {};
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kCurrentUserNameValue,
                   "", user, sizeof user);
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kDefaultCardLabelValue,
                   "", label, sizeof label);
  m_locationCombo->setCurrentIndex(ChooseDefaultLocationIndex(Items(*m_locationCombo),
                                                              OfferedLocations(),
                                                              text::AreaText(user),
                                                              m_userName, text::AreaText(label)));
}

void CMusicDlg::RestoreSavedSelections(bool showToo) {
  UserInfo saved;
  const bool read = ReadUserInfoFile(m_libraryInfo.libraryFolder, saved) == 0;
  const SelectorChoice choice =
      ChooseSelections(read ? &saved : nullptr, m_showCombo->count(), m_locationCombo->count());
  if (showToo) {
    m_showCombo->setCurrentIndex(choice.showIndex);
    m_showSelection = choice.showIndex;
  }
  m_locationCombo->setCurrentIndex(choice.defaultLocationIndex);
}

void CMusicDlg::SaveUserInfo() {
  WriteUserInfoFile(m_libraryInfo.libraryFolder, m_showCombo->currentIndex(),
                    m_locationCombo->currentIndex());
}

void CMusicDlg::SaveUserInfoAfterRefill() {
  // Twelve bytes, but written safely, flush and all: the rows are shown first. What is saved is
  // the choice of now, into the library of now.
  m_userInfoToSave = SavedSelections{m_libraryInfo.libraryFolder, m_showCombo->currentIndex(),
                                     m_locationCombo->currentIndex()};
  m_userInfoTimer->start();
}

void CMusicDlg::WriteSavedSelections() {
  if (!m_userInfoToSave) return;
  const SavedSelections saved = *m_userInfoToSave;
  m_userInfoToSave.reset();
  WriteUserInfoFile(saved.libraryFolder, saved.show, saved.location);
}

void CMusicDlg::SetDropDownWidths() {
  const int width = DropDownWidth(CCardLabels::Instance().LongestLabel());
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
  m_showSelection = m_showCombo->currentIndex();
}

void CMusicDlg::OnShowCloseUp() {
  // The grid's "no items" text comes back once the list is gone.
  if (!HasSongRow()) m_grid->viewport()->update();
}

void CMusicDlg::OnShowChange() {
  m_refillFlag = 1;
  if (m_showCombo->currentText() == QString::fromUtf8(LoadString(kIdsManageCards))) {
    const int releases = m_hostReleases;
    m_refillFlag = m_manageCards() ? 1 : 0;
    if (m_hostReleases != releases) {
      // The host took the library while the dialog was open: it comes back with the host's
      // reload, and until then the view neither loads nor marks it.
      m_showCombo->setCurrentIndex(0);
      return;
    }
    FillShowCombo();
    m_showCombo->setCurrentIndex(
        m_refillFlag == 1 ? 0 : KeptIndex(m_showSelection, m_showCombo->count()));
    RefillDefaultLocationKeepingChoice();
    if (m_store) {
      const int opened = m_store->Open();
      const int loaded = m_store->Load();
      m_store->Close();
      m_storeLoaded = opened == kDbOk && loaded == kDbOk;
    } else {
      CreateAndLoadStore();
    }
  }
  if (m_refillFlag == 1) {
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
  m_showSelection = m_showCombo->currentIndex();
  SaveUserInfoAfterRefill();
}

void CMusicDlg::OnDefaultLocationChange() {
  const std::string label = m_locationCombo->currentText().toStdString();
  SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kCurrentUserNameValue,
                   m_userName);
  SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kDefaultCardLabelValue,
                   label);
  SaveUserInfo();
}
