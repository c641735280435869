/*
 * Runs the grid's in-place editing: Start picks a text editor or a choice list from the column's
 * edit type and lays it over the cell, and Ended applies what the editor reports when it closes.
 * Both editors are children of the grid's viewport and report through the callback from
 * EndCallback. The QPointer m_editor holds the one open editor, so Start refuses while it is set.
 * Ended writes the text, and for a choice list moves the song through the owner, or replays a
 * navigation key into the grid's control.
 */
#include "grid/GridEditing.h"

#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "grid/CGridCtrl.h"
#include "grid/GridChoiceList.h"
#include "grid/GridControl.h"
#include "grid/GridState.h"
#include "grid/GridTextEditor.h"
#include "grid/IGridOwner.h"
#include "grid/NavigationKey.h"

// Opens an editor only when every check passes: the grid is editable, the cell is valid, not fixed
// and fully in view, and no editor is open yet. Any other edit type opens nothing.
void GridEditing::Start(int row, int col, const QString& firstChar) {
  const GridModel& model = m_grid.Model();
  if (!m_grid.IsEditable() || !model.IsValid(row, col) || model.IsFixed(row, col)) return;
  if (!m_grid.Geometry().IsCellFullyVisible(row, col) || m_editor != nullptr) return;
  switch (model.GetColumnEditType(col)) {
    case kEditTypeText:
      OpenTextEditor(row, col, firstChar);
      break;
    case kEditTypeChoice: {
      IGridOwner* owner = m_state.Owner();
      // A choice list needs the owner's consent, asked for the focus cell's row. With no owner,
      // nothing opens.
      if (owner != nullptr && owner->CanChangeLocation(model.GetFocusCell().row))
        OpenChoiceList(row, col);
      break;
    }
    default:
      break;
  }
}

// Ends whichever kind of editor is open; with none open, the casts fail and nothing happens.
void GridEditing::End() {
  if (auto* list = qobject_cast<GridChoiceList*>(m_editor.data())) {
    list->End(0);
  } else if (auto* editor = qobject_cast<GridTextEditor*>(m_editor.data())) {
    editor->End(0);
  }
}

void GridEditing::Cancel() {
  // Its row may now hold another song: it closes without reporting anything.
  QWidget* editor = m_editor.data();
  // m_editor is cleared before the editor is told to cancel, so the grid already counts as having
  // no editor while it closes.
  m_editor = nullptr;
  if (auto* list = qobject_cast<GridChoiceList*>(editor)) {
    list->Cancel();
  } else if (auto* text = qobject_cast<GridTextEditor*>(editor)) {
    text->Cancel();
  }
}

// Deleting the widget also nulls the QPointer. No callback is run from here, so the cell is left
// as it was.
void GridEditing::Discard() {
  delete m_editor.data();
}

InPlaceEditEnd GridEditing::EndCallback() {
  // Each editor gets this callback, bound to this object, and reports its end through Ended.
  return InPlaceEditEnd(&m_grid, [this](const GridEditEnd& end) { Ended(end); });
}

void GridEditing::Ended(const GridEditEnd& end) {
  // While the grid is being destroyed, nothing is written back.
  if (m_state.destroying) return;
  m_editor = nullptr;
  // A text that another row already holds as its name is not taken.
  const GridModel& model = m_grid.Model();
  const int nameColumn = m_state.columns.name;
  // Row 0 and the edited row are skipped. With no name column (a negative index), the check is
  // skipped and the text is always taken.
  for (int row = 1; nameColumn >= 0 && row < model.GetRowCount(); ++row) {
    if (row == end.row) continue;
    const std::string_view other = model.GetCellText(row, nameColumn);
    // Names shorter than two characters never block a text.
    if (other.size() > 1 && other == end.text) return;
  }
  m_grid.SetModified(true);
  m_grid.SetCellText(end.row, end.col, end.text);
  if (end.choiceList) {
    // Nothing chosen (or Escape) leaves the song where it is: there is no location to move to.
    IGridOwner* owner = m_state.Owner();
    if (end.row != -1 && end.index >= 0 && owner != nullptr) {
      // The owner gets the list's zero-based index plus one.
      owner->ChangeLocation(end.row, end.index + 1);
      owner->RefreshAfterChange();
    }
    if (end.index >= 0) m_grid.SetCellData(end.row, end.col, end.data);
    return;
  }
  // The key that closed a text editor is passed on, so for example Down after typing both commits
  // the text and moves the focus one row down.
  if (IsNavigationKey(end.key)) m_control.HandleKey(end.key, Qt::NoModifier);
}

void GridEditing::OpenChoiceList(int row, int col) {
  GridRect cell;
  // Nothing opens for a cell that is scrolled out of the client area.
  if (!m_grid.Geometry().CellRect(row, col, cell)) return;
  QWidget* client = m_grid.viewport();
  const int scrollBar = m_grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QString cellText = QString::fromStdString(m_grid.GetCellText(row, col));
  auto* list = new GridChoiceList(client, EndCallback(), row, col, cellText);
  // The list first covers just the cell. It is resized below, once the owner has filled it and the
  // item count is known.
  list->setGeometry(cell.x, cell.y, cell.width, cell.height);
  m_editor = list;
  const GridCell* nameCell = m_grid.Model().Cell(row, m_state.columns.name);
  if (IGridOwner* owner = m_state.Owner())
    owner->FillChoiceList(row, *list, nameCell ? nameCell->extra : 0);
  // As tall as its items, so no empty space stands below the last one.
  const int rows = list->count() + (list->findItems(cellText, Qt::MatchExactly).isEmpty() ? 1 : 0);
  const ChoiceListSpan span =
      ChoiceListPlace(cell.y, cell.height, rows, list->frameWidth(), scrollBar, client->height());
  list->setGeometry(cell.x, span.top, cell.width, span.height);
  list->Open(m_state.font, cell.height);
}

void GridEditing::OpenTextEditor(int row, int col, const QString& firstChar) {
  GridRect cell;
  if (!m_grid.Geometry().CellRect(row, col, cell)) return;
  const QString cellText = QString::fromStdString(m_grid.GetCellText(row, col));
  auto* editor = new GridTextEditor(m_grid.viewport(), EndCallback(), row, col, cellText);
  editor->setGeometry(cell.x, cell.y, cell.width, cell.height);
  m_editor = editor;
  // A typed first character replaces the cell's text. With none, editing starts from the current
  // text.
  editor->Open(m_state.font, firstChar.isEmpty() ? cellText : firstChar);
}
