#include <cstring>
#include <string_view>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "store/CopyJournal.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/ViewComboBox.h"
#include "view/logic/SongTexts.h"

// Start-up and the library operations: the view loads the user's library once at start, lets it
// go while the host works on the library files, and loads it again afterwards or for another user.

int CMusicDlg::Initialize() {
  m_messageBoxGuard = 1;
  PlaceControls();
  m_details->show();
  EnableRemove(false);

  m_focusRowLastSeen = -1;
  m_changed = false;

  if (!SetUpGrid()) return 0;

  const int loaded = CreateAndLoadStore();
  ReloadCardLabels();
  SetDropDownWidths();

  ResetRowMap();
  FillGrid();
  m_showSelection = 0;
  m_rememberedRow = -1;
  UpdateTotalTime();

  FillShowCombo();
  RefillDefaultLocation();
  ChooseDefaultLocationFromRegistry();
  RestoreSavedSelections(true);
  if (m_showSelection != 0 && m_showCombo->currentIndex() != 0) {
    // The rows and the total always match the restored Show selection.
    m_grid->DeleteDataRows();
    RebuildRowMap();
    FillGrid();
    UpdateTotalTime();
  }

  m_grid->SetOwner(this);
  if (loaded != kDbOk) ShowLoadFailure(loaded);

  if (HasSongRow()) {
    SelectRow(1);
    ShowDetails(1);
    EnableRemove(RowImage(1) != kImageWasteBin);
    m_grid->setFocus();
  }
  return 1;
}

int CMusicDlg::CreateAndLoadStore() {
  m_viewMark.Release();
  m_markRefusalShown = false;
  m_store = std::make_unique<CPlaylistDB>(m_userName);
  int result = m_store->Open();
  // Marked while the writer lock is held, so no other writer slips in between. A refusal is said
  // only for a library that loads: one that does not says so itself.
  const int marked = result == kDbOk ? m_viewMark.Hold(m_store->Path()) : 0;
  const int load = m_store->Load();
  m_store->Close();
  if (result == kDbOk) result = load;
  // A library that did not load is never written back: the file may hold what this view could
  // not read.
  m_storeLoaded = result == kDbOk;
  if (marked != 0 && m_storeLoaded) HoldLibraryMark();
  // What an add that was killed left in the song folders goes before the view adds to them.
  LibraryInfo info;
  if (m_storeLoaded && m_viewMark.IsHolding() && m_store->GetLibraryInfo(&info) == kDbOk &&
      !info.libraryFolder.empty())
    CopyJournal(info.libraryFolder).RemoveUnrecorded(*m_store);
  return result;
}

void CMusicDlg::EnsureStore() {
  if (!m_store) CreateAndLoadStore();
}

void CMusicDlg::DestroyStore(bool save) {
  if (!m_store) return;
  if (save && MayWriteLibrary() && m_store->Open() == kDbOk) {
    m_store->Save();
    m_store->Close();
  }
  m_store.reset();
}

void CMusicDlg::ReloadCardLabels() {
  // A library whose folder cannot be resolved leaves no trace of the previous user's cards.
  m_libraryInfo = LibraryInfo{};
  m_store->GetLibraryInfo(&m_libraryInfo);
  CCardLabels& labels = CCardLabels::Instance();
  labels.FreeLabels();
  labels.LoadAndMerge(m_libraryInfo);
}

void CMusicDlg::ShowLoadFailure(int result) {
  std::string text = "The music library of " + m_userName + " could not be opened: ";
  text += DescribeDbResult(result);
  text += " (code " + std::to_string(result) + ").";
  const std::string& path = m_store ? m_store->Path() : std::string();
  if (!path.empty()) text += "\n\nLibrary file: " + path;
  text += "\n\nThe view stays empty; the file is left as it is.";
  ShowMessage(text, "Ziduz");
}

void CMusicDlg::ResetDetailsPanel() {
  m_details->SetText(std::string());
  m_details->Recalculate();
}

void CMusicDlg::ReleaseLibrary() {
  ++m_hostReleases;
  WriteSavedSelections();
  m_showSelection = m_showCombo->currentText() == QString::fromUtf8(LoadString(kIdsManageCards))
                        ? 0
                        : m_showCombo->currentIndex();
  const int focus = FocusRow();
  if (HasSongRow() && focus > 0) {
    m_rememberedRow = focus;
    m_rememberedRecord = ReadRecord(RowToPosition(focus - 1));
  } else {
    m_rememberedRow = -1;
  }
  if (m_store) {
    DestroyStore(true);
    CCardLabels::Instance().FreeLabels();
    m_rowMap.Free();
  }
  // The host works on the library files now; other writers may too.
  m_viewMark.Release();
}

void CMusicDlg::ReloadLibrary() {
  DestroyStore(false);
  m_grid->DeleteDataRows();
  ShowDetails(kNoRow);
  m_showCombo->clear();
  ResetDetailsPanel();
  CreateAndLoadStore();
  ReloadCardLabels();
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
  m_showSelection = 0;
  SelectFirstRow();
  UpdateStatusPanes();
  UpdateTotalTime();
  update();
}

namespace {

template <std::size_t N>
bool SameText(const char (&a)[N], const char (&b)[N]) {
  return text::AreaText(a) == text::AreaText(b);
}

}  // namespace

void CMusicDlg::ReselectAfterReload() {
  if (!HasSongRow()) {
    ShowDetails(kNoRow);
    EnableRemove(false);
    return;
  }
  int row = 1;
  if (m_rememberedRow != -1) {
    const int position = RowToPosition(m_rememberedRow - 1);
    const SongRecord record = ReadRecord(position);
    if (position != -1 && SameText(record.artist, m_rememberedRecord.artist) &&
        SameText(record.album, m_rememberedRecord.album) &&
        SameText(record.title, m_rememberedRecord.title) &&
        SameText(record.sourcePath, m_rememberedRecord.sourcePath))
      row = m_rememberedRow;
  }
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
  m_showSelection = 0;
  EnsureStore();
  // A position the store does not hold selects the first row, as any song that no longer matches.
  const bool known = position >= 0 && position < m_store->GetCount();
  m_rememberedRecord = ReadRecord(known ? position : -1);
  m_rememberedRow = known ? position + 1 : -1;
  RestoreView();
}

void CMusicDlg::ReopenLibrary() {
  if (m_store) {
    DestroyStore(false);
    CCardLabels::Instance().FreeLabels();
    m_rowMap.Free();
  }
  m_grid->DeleteDataRows();
  ShowDetails(kNoRow);
  ResetDetailsPanel();
  CreateAndLoadStore();
  ReloadCardLabels();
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
