/*
 * Implements a scrolling grid widget on a Qt scroll area, keeping cell data, sizes, selection and
 * focus in m_state.model. Each public change goes to the model first, then asks for a repaint and,
 * when sizes or counts change, a scroll-bar update. A GridGeometry built fresh from the model, the
 * top row, the horizontal scroll value and the viewport size maps rows and cells to pixels. The
 * vertical bar counts only the rows below the fixed ones, so topRow is kept as the fixed row count
 * plus the bar's value. Changes that may move or remove an open editor's cell cancel it first, and
 * editing and drag-and-drop are handed to m_editing and m_dragDrop.
 */
#include "grid/CGridCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "grid/ColumnFit.h"
#include "grid/IGridOwner.h"
#include "grid/SelectionText.h"
#include "grid/WheelScroll.h"

CGridCtrl::CGridCtrl(QWidget* parent, int rows, int cols, int fixedRows, int fixedCols)
    : QAbstractScrollArea(parent) {
  // The grid's font is the desktop's own user-interface font: no smaller text than the rest.
  m_state.font = QApplication::font();
  m_state.font.setWeight(QFont::Normal);
  setFont(m_state.font);
  const QFontMetrics metrics(m_state.font);
  // Room for the text and a little air above and below it; wide enough for a short title.
  m_state.model.SetDefaultRowHeight(metrics.height() + 6);
  m_state.model.SetDefaultColumnWidth(metrics.averageCharWidth() * 14);
  m_state.model.SetColumnCount(cols);
  m_state.model.SetRowCount(rows);
  m_state.model.SetFixedRowCount(fixedRows);
  m_state.model.SetFixedColumnCount(fixedCols);
  // Scrolling starts at the first row below the fixed ones.
  m_state.topRow = m_state.model.GetFixedRowCount();
  m_wheelLines = ReadWheelScrollLines();

  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalScrollBar()->setSingleStep(1);
  UpdateScrollBars();
}

CGridCtrl::~CGridCtrl() {
  // The editor reports back when it loses the focus; it must not reach a grid being destroyed.
  m_state.destroying = true;
  m_editing.Discard();
}

// Built anew on each call, so it reflects the current model, scroll position and viewport size.
GridGeometry CGridCtrl::Geometry() const {
  return GridGeometry(m_state.model, m_state.topRow, horizontalScrollBar()->value(),
                      viewport()->width(), viewport()->height());
}

void CGridCtrl::Redraw() {
  if (m_state.redraw) viewport()->update();
}

// The changed cells are taken even when painting is off, so they do not pile up; when the model
// reports many, the whole viewport is repainted instead of a region.
void CGridCtrl::RedrawChangedCells() {
  std::vector<CellId> cells;
  bool many = false;
  m_state.model.TakeChangedCells(cells, many);
  if (!m_state.redraw) return;
  if (many) {
    viewport()->update();
    return;
  }
  const GridGeometry geometry = Geometry();
  geometry.Prepare();
  QRegion region;
  for (const CellId cell : cells) {
    GridRect rect;
    if (geometry.CellRect(cell.row, cell.col, rect))
      region += QRect(rect.x, rect.y, rect.width, rect.height);
  }
  if (!region.isEmpty()) viewport()->update(region);
}

// Empties the model's change list without painting, for changes that are repainted another way.
void CGridCtrl::ForgetChangedCells() {
  std::vector<CellId> cells;
  bool many = false;
  m_state.model.TakeChangedCells(cells, many);
}

void CGridCtrl::RedrawCell(int row, int col) {
  if (!m_state.redraw) return;
  GridRect rect;
  if (Geometry().CellRect(row, col, rect))
    viewport()->update(rect.x, rect.y, rect.width, rect.height);
}

bool CGridCtrl::RedrawRow(int row) {
  if (row < 0 || row >= GetRowCount()) return false;
  // A valid row counts as handled even while painting is off.
  if (!m_state.redraw) return true;
  const int top = Geometry().RowTop(row);
  // Nothing is painted when RowTop gives a negative value.
  if (top >= 0) viewport()->update(0, top, viewport()->width(), GetRowHeight(row));
  return true;
}

void CGridCtrl::SetRedraw(bool on) {
  m_state.redraw = on;
  // Turning painting back on refreshes the bars and repaints the whole view.
  if (on) {
    UpdateScrollBars();
    viewport()->update();
  }
}

void CGridCtrl::SyncOwner() {
  if (IGridOwner* owner = Owner()) owner->SyncSelection();
}

bool CGridCtrl::SetRowCount(int count) {
  if (count < 0) return false;
  // An open editor's row may now hold another song or be gone: it closes without reporting.
  CancelInPlaceEdit();
  if (!m_state.model.SetRowCount(count)) return false;
  UpdateScrollBars();
  Redraw();
  return true;
}

bool CGridCtrl::SetColumnCount(int count) {
  if (count < 0) return false;
  CancelInPlaceEdit();
  if (!m_state.model.SetColumnCount(count)) return false;
  UpdateScrollBars();
  Redraw();
  return true;
}

bool CGridCtrl::SetFixedRowCount(int count) {
  if (count < 0) return false;
  CancelInPlaceEdit();
  if (!m_state.model.SetFixedRowCount(count)) return false;
  // Keeps the top row out of the fixed rows; for example, top row 1 with a new fixed count of 2
  // becomes 2.
  m_state.topRow = std::max(m_state.topRow, count);
  UpdateScrollBars();
  Redraw();
  return true;
}

bool CGridCtrl::SetFixedColumnCount(int count) {
  if (!m_state.model.SetFixedColumnCount(count)) return false;
  UpdateScrollBars();
  Redraw();
  return true;
}

int CGridCtrl::InsertRow(std::string_view text, int index) {
  // An index of -1 is passed to the model; any other index must name an existing row.
  if (index < -1 || index >= GetRowCount()) return -1;
  CancelInPlaceEdit();
  const int row = m_state.model.InsertRow(text, index);
  if (row >= 0) {
    UpdateScrollBars();
    // Only a row at or above the last visible one, or among the fixed rows, needs a repaint; one
    // inserted below the view changes only the scroll range.
    if (row <= Geometry().LastVisibleRow() || row < GetFixedRowCount()) Redraw();
  }
  return row;
}

int CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return 0;
  CancelInPlaceEdit();
  m_state.model.DeleteRow(row);
  UpdateScrollBars();
  Redraw();
  return 1;
}

int CGridCtrl::DeleteDataRows() {
  CancelInPlaceEdit();
  m_state.model.DeleteDataRows();
  UpdateScrollBars();
  // Refitting the columns also updates the bars and repaints.
  FitColumnsToWidth();
  return 1;
}

int CGridCtrl::SetCell(const CellItem& item) {
  if (m_state.model.SetCell(item) == 0) return 0;
  // A state change fills the model's change list; it is dropped because the cell is repainted
  // directly.
  if (item.mask & kCellMaskState) ForgetChangedCells();
  RedrawCell(item.row, item.col);
  return 1;
}

int CGridCtrl::SetCellText(int row, int col, std::string_view text) {
  if (m_state.model.SetCellText(row, col, text) == 0) return 0;
  RedrawCell(row, col);
  return 1;
}

int CGridCtrl::SetCellState(int row, int col, std::uint32_t state) {
  if (m_state.model.SetCellState(row, col, state) == 0) return 0;
  ForgetChangedCells();
  RedrawCell(row, col);
  return 1;
}

int CGridCtrl::SetRowHeight(int row, int pixels) {
  if (m_state.model.SetRowHeight(row, pixels) == 0) return 0;
  UpdateScrollBars();
  Redraw();
  return 1;
}

int CGridCtrl::SetColumnWidth(int col, int pixels) {
  if (m_state.model.SetColumnWidth(col, pixels) == 0) return 0;
  UpdateScrollBars();
  Redraw();
  return 1;
}

void CGridCtrl::SelectRange(int minRow, int minCol, int maxRow, int maxCol, bool redraw) {
  m_state.model.SelectRange({minRow, minCol, maxRow, maxCol});
  if (redraw) {
    RedrawChangedCells();
  } else {
    ForgetChangedCells();
  }
}

void CGridCtrl::SelectAllCells() {
  m_state.model.SelectAllCells();
  ForgetChangedCells();
}

void CGridCtrl::ClearSelectedRange() {
  m_state.model.ClearSelectedRange();
  ForgetChangedCells();
}

void CGridCtrl::ResetSelection() {
  m_state.model.ResetSelection();
  ForgetChangedCells();
}

void CGridCtrl::SetFocusCell(int row, int col) {
  const int oldRow = m_state.model.GetFocusCell().row;
  m_state.model.SetFocusCell(row, col);
  RedrawRow(oldRow);
  RedrawRow(m_state.model.GetFocusCell().row);
}

int CGridCtrl::FitWidth() const {
  // With a positive inset, the fit uses the widget's own width less the inset; for example, width
  // 500 and inset 20 give 480.
  return m_fitInset > 0 ? width() - m_fitInset : viewport()->width();
}

void CGridCtrl::FitColumnsToWidth() {
  std::vector<int> widths = m_state.model.ColumnWidths();
  ::FitColumnsToWidth(widths, FitWidth(), m_columnStretch);
  m_state.model.SetColumnWidths(widths);
  UpdateScrollBars();
  Redraw();
}

void CGridCtrl::UpdateScrollBars() {
  const GridGeometry geometry = Geometry();
  QScrollBar* vertical = verticalScrollBar();
  const int fixedRows = GetFixedRowCount();
  // The maximum is never below the fixed row count, so the bar's range never goes negative.
  const int maxTop = std::max(geometry.MaxTopRow(), fixedRows);
  // The scroll area shows or hides its bars on the bars' own range signals, so those must get
  // through; only the scroll they may cause here is ours to ignore.
  const bool wasSettingRanges = std::exchange(m_settingScrollRanges, true);
  vertical->setRange(0, maxTop - fixedRows);
  vertical->setPageStep(geometry.PageRows());
  // For example, with 1 fixed row, maxTop 40 and topRow 55, topRow becomes 40 and the bar's value
  // 39.
  m_state.topRow = fixedRows + std::clamp(m_state.topRow - fixedRows, 0, maxTop - fixedRows);
  vertical->setValue(m_state.topRow - fixedRows);

  QScrollBar* horizontal = horizontalScrollBar();
  const int overflow = std::max(m_state.model.GetTotalColumnWidth() - viewport()->width(), 0);
  horizontal->setRange(0, overflow);
  horizontal->setPageStep(std::max(viewport()->width(), 1));
  horizontal->setSingleStep(10);
  // The previous flag is restored rather than cleared, so a nested call does not end an outer
  // one's suppression.
  m_settingScrollRanges = wasSettingRanges;
}

void CGridCtrl::SetTopRow(int row) {
  const int fixedRows = GetFixedRowCount();
  // The bar clamps the value to its range, so the top row is read back from the bar; a row past
  // the end lands on the last possible top row.
  verticalScrollBar()->setValue(row - fixedRows);
  m_state.topRow = fixedRows + verticalScrollBar()->value();
  Redraw();
}

void CGridCtrl::ScrollLines(int lines) {
  SetTopRow(m_state.topRow + lines);
}

void CGridCtrl::scrollContentsBy(int, int) {
  // Scrolls caused by setting ranges only repaint: the editor stays open, and topRow was already
  // set by UpdateScrollBars.
  if (m_settingScrollRanges) {
    viewport()->update();
    return;
  }
  // An editor stays over its cell only while nothing scrolls.
  EndInPlaceEdit();
  m_state.topRow = GetFixedRowCount() + verticalScrollBar()->value();
  viewport()->update();
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CGridCtrl::ScrollRowIntoView(int row) {
  // -1 shows the last page and 0 shows the first scrollable row.
  if (row == -1) {
    SetTopRow(Geometry().MaxTopRow());
    return;
  }
  if (row == 0) {
    SetTopRow(GetFixedRowCount());
    return;
  }
  if (row < GetFixedRowCount() || row >= GetRowCount()) return;
  if (row < m_state.topRow) {
    SetTopRow(row);
    return;
  }
  if (Geometry().IsCellFullyVisible(row, GetFixedColumnCount())) return;
  // Down just far enough that the row is shown whole at the bottom (or heads the view).
  const int space = viewport()->height() - GetFixedRowHeight();
  int top = row;
  int used = GetRowHeight(row);
  while (top > m_state.topRow && used + GetRowHeight(top - 1) <= space) used += GetRowHeight(--top);
  SetTopRow(top);
}

std::unique_ptr<QMimeData> CGridCtrl::CreateDragData() const {
  return m_dragDrop.CreateDragData();
}

Qt::DropAction CGridCtrl::RunDrag(std::unique_ptr<QMimeData> data) {
  // The drag is parented to the grid, and the mime data passes to the drag.
  auto* drag = new QDrag(this);
  drag->setMimeData(data.release());
  // Both copy and move are offered, with move as the default.
  return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void CGridCtrl::CopySelection() {
  QApplication::clipboard()->setText(QString::fromStdString(BuildSelectionText(m_state.model)));
}

void CGridCtrl::CutSelection() {
  CopySelection();
  ClearSelectedTexts();
}

void CGridCtrl::ClearSelectedTexts() {
  const CellRange bounds = m_state.model.GetSelectionBounds();
  for (int row = bounds.minRow; row <= bounds.maxRow; ++row)
    for (int col = bounds.minCol; col <= bounds.maxCol; ++col)
      if (m_state.model.IsCellSelected(row, col)) m_state.model.SetCellText(row, col, "");
  Redraw();
}

void CGridCtrl::PasteClipboard() {
  CellId start = m_state.model.GetFocusCell();
  // Without a focus cell, pasting starts at the first scrollable row and the first column after
  // the fixed ones.
  if (start.row < 0) start = {std::max(m_state.topRow, GetFixedRowCount()), GetFixedColumnCount()};
  PasteText(m_state.model, start, QApplication::clipboard()->text().toStdString());
  Redraw();
}

void CGridCtrl::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  // A made-up key press goes through the same handler as real keys.
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  keyPressEvent(&press);
}

void CGridCtrl::StartEdit(int row, int col, const QString& firstChar) {
  m_editing.Start(row, col, firstChar);
}

void CGridCtrl::BeginRowDrag() {
  m_dragDrop.BeginDrag();
}

Qt::DropAction CGridCtrl::RunRowDrag(std::unique_ptr<QMimeData> data) {
  return RunDrag(std::move(data));
}
