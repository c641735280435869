#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "resources/Menus.h"
#include "store/SongRecord.h"
#include "view/CMusicDlg.h"
#include "view/MusicDlgPrivate.h"
#include "view/MenuBuilder.h"

// The context menu over the song rows and the commands it sends.

int CMusicDlg::ContextMenuId() {
  const int count = SelectedRowCount();
  // From the bottom of the selection upward: one song that is not on the handheld makes the
  // selection movable.
  bool found = false;
  bool movable = false;
  int seen = 0;
  for (int row = d->grid->GetSelectionBounds().maxRow; row >= 1 && seen < count && !movable; --row) {
    if (!IsRowSelected(row)) continue;
    ++seen;
    found = true;
    movable = d->library.ReadRecord(RowToPosition(row - 1)).syncState != kOnHandheld;
  }
  if (movable || (count == 1 && CanChangeLocation(FocusRow()))) return kMenuSongs;
  return found ? kMenuSongsLocked : kMenuNoSongs;
}

void CMusicDlg::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  d->grid->setFocus();
  // The song rows only: the header row and whatever lies around the grid show nothing.
  QWidget* rows = d->grid->viewport();
  QRect area(rows->mapToGlobal(QPoint(0, 0)), rows->size());
  area.setTop(area.top() + d->grid->GetRowHeight(0));
  if (!area.contains(event->globalPos()) || FocusRow() < 1) return;

  const int menuId = ContextMenuId();
  MenuItemResource popup = LoadPopupMenu(menuId);
  if (menuId == kMenuSongs) {
    const CCardLabels& labels = d->library.Labels();
    std::vector<std::string> texts;
    std::string label;
    for (int i = 0; i < labels.GetLabelCount(); ++i)
      texts.push_back(labels.LabelAt(i, label) ? label : std::string());
    popup = WithCardLabels(std::move(popup), texts);
  }
  QMenu menu(this);
  AddMenuItems(menu, popup);
  MarkCurrentLocation(menu);
  const QAction* chosen = menu.exec(event->globalPos());
  if (chosen != nullptr) OnCommand(chosen->data().toInt());
}

// The focused song's location is marked among the Change Location choices, so the menu shows
// where the song is before it moves.
void CMusicDlg::MarkCurrentLocation(QMenu& menu) const {
  const QString current = QString::fromStdString(d->grid->GetCellText(FocusRow(), 2));
  const int labelCount = d->library.Labels().GetLabelCount();
  const auto mark = [&](QMenu& in, const auto& self) -> void {
    for (QAction* action : in.actions()) {
      if (QMenu* sub = action->menu()) {
        self(*sub, self);
        continue;
      }
      const int id = action->data().toInt();
      if (id != kIdmConsole && (id < kIdmFirstCardLabel || id >= kIdmFirstCardLabel + labelCount))
        continue;
      action->setCheckable(true);
      action->setChecked(QString(action->text()).remove(QLatin1Char('&')) == current);
    }
  };
  mark(menu, mark);
}

void CMusicDlg::OnCommand(int id) {
  if (id == kIdmDelete) {
    RemoveSelected();
    return;
  }
  const int labelCount = d->library.Labels().GetLabelCount();
  int code = 0;
  if (id == kIdmConsole)
    code = 1;
  else if (id >= kIdmFirstCardLabel && id < kIdmFirstCardLabel + labelCount)
    code = id - kIdmFirstCardLabel + 2;
  else
    return;
  const int focus = FocusRow();
  if (focus > 0) ChangeLocation(focus, code);
  RefreshAfterChange();
}
