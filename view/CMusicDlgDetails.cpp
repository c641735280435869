#include <QLabel>

#include "cards/UserSettingsFile.h"
#include "grid/CGridCtrl.h"
#include "platform/HostUsers.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/IShell.h"
#include "view/IViewHost.h"
#include "view/ViewComboBox.h"
#include "view/logic/DetailsText.h"
#include "view/logic/PendingChanges.h"
#include "view/logic/SongTexts.h"
#include "view/logic/SpaceLine.h"
#include "view/logic/StatusTexts.h"
#include "view/logic/TimeTexts.h"

// What the view shows about its songs besides the grid: the details of the focused song, the
// total time of the listed songs, the host's two status panes, and the logo link.

namespace {

constexpr char kExtensionPage[] = "Ziduz.html";

}  // namespace

void CMusicDlg::ShowDetails(int row) {
  const int position = row == kNoRow ? -1 : RowToPosition(row - 1);
  if (position == -1) {
    m_songName->clear();
    m_locationName->clear();
    ResetDetailsPanel();
    return;
  }
  const SongRecord record = m_library.ReadRecord(position);
  m_songName->setText(QString::fromStdString(SongNameText(record, m_grid->GetCellText(row, 1))));
  m_locationName->setText(QString::fromStdString(LocationText(record)));
  FitLocationHeader();
  m_details->SetText(ReadDetailsText(record, ReadLegacyTagEncoding(m_library.Info().libraryFolder)));
  m_details->Recalculate();
  m_details->update();
}

const std::string& CMusicDlg::DetailsText() const {
  return m_details->Text();
}

void CMusicDlg::UpdateTotalTime() {
  m_library.EnsureLoaded();
  m_totalTime->setText(QString::fromStdString(TotalTimeText(m_library.VisibleSeconds())));
}

bool CMusicDlg::HasPendingChanges() const {
  return m_library.HasPendingChanges();
}

void CMusicDlg::UpdateStatusPanes() {
  if (!m_host.HasStatusBar()) return;
  m_host.SetStatusText(1, FocusPaneText(FocusRow(), static_cast<int>(GetVisibleCount())));
  m_host.SetStatusText(0, m_library.PendingPaneText());
}

void CMusicDlg::ClearStatusPanes() {
  m_host.SetStatusText(1, " ");
  m_host.SetStatusText(0, " ");
}

// The extension's own page in the host's installation folder, opened by the desktop.
void CMusicDlg::OpenLogoLink() {
  m_grid->setFocus();
  char folder[4096] = {};
  int size = sizeof folder;
  if (hostusers::GetInstallDirectory(folder, &size) != 0) return;
  m_shell.OpenLocalFile(std::string(text::AreaText(folder)) + kExtensionPage);
}
