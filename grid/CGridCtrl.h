#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "grid/CellItem.h"
#include "grid/ColumnFit.h"
#include "grid/GridColumnRoles.h"
#include "grid/GridControl.h"
#include "grid/GridDragDrop.h"
#include "grid/GridEditing.h"
#include "grid/GridGeometry.h"
#include "grid/GridKeyboard.h"
#include "grid/GridModel.h"
#include "grid/GridMouse.h"
#include "grid/GridState.h"
#include "grid/MouseMode.h"
#include "grid/WheelScroll.h"

class GridImageList;
class IGridOwner;
class QMimeData;

// The grid on which the song list is built: rows and columns of cells under a fixed header row,
// a selection and a focus cell, in-place editors, drag and drop, wheel scrolling. Only the rows
// in view are painted, so painting and scrolling cost the same whatever the row count.
// The control holds the cells, the scroll position and the operations; each kind of input has a
// part of its own (GridMouse, GridKeyboard, GridDragDrop, GridEditing) and GridPainter paints.
// The parts share one GridState and reach the control's own operations through GridControl.
class CGridCtrl : public QAbstractScrollArea, private GridControl {
  Q_OBJECT

 public:
  explicit CGridCtrl(QWidget* parent = nullptr, int rows = 0, int cols = 0, int fixedRows = 0,
                     int fixedCols = 0);
  ~CGridCtrl() override;

  void SetOwner(IGridOwner* owner) { m_state.owner = owner; }
  void SetControlId(int id) { m_state.controlId = id; }
  int ControlId() const { return m_state.controlId; }

  // Rows, columns and cells.
  int GetRowCount() const { return m_state.model.GetRowCount(); }
  int GetColumnCount() const { return m_state.model.GetColumnCount(); }
  int GetFixedRowCount() const { return m_state.model.GetFixedRowCount(); }
  int GetFixedColumnCount() const { return m_state.model.GetFixedColumnCount(); }
  bool SetRowCount(int count);
  bool SetColumnCount(int count);
  bool SetFixedRowCount(int count);
  bool SetFixedColumnCount(int count);
  int InsertRow(std::string_view text, int index = -1);
  int DeleteRow(int row);
  int DeleteDataRows();
  int SetCell(const CellItem& item);
  int GetCell(CellItem& item) const { return m_state.model.GetCell(item); }
  int SetCellText(int row, int col, std::string_view text);
  std::string GetCellText(int row, int col) const {
    return std::string(m_state.model.GetCellText(row, col));
  }
  int SetCellData(int row, int col, std::uint32_t data) {
    return m_state.model.SetCellData(row, col, data);
  }
  int SetCellState(int row, int col, std::uint32_t state);
  std::uint32_t GetCellState(int row, int col) const {
    return m_state.model.GetCellState(row, col);
  }
  std::uint32_t GetCellFormat(int row, int col) const {
    return m_state.model.GetCellFormat(row, col);
  }
  int GetRowHeight(int row) const { return m_state.model.GetRowHeight(row); }
  int GetColumnWidth(int col) const { return m_state.model.GetColumnWidth(col); }
  int SetRowHeight(int row, int pixels);
  int SetColumnWidth(int col, int pixels);
  int SetColumnEditType(int col, std::uint32_t type) {
    return m_state.model.SetColumnEditType(col, type);
  }
  // Which columns hold the choice list and the rows' names; none until the owner says.
  void SetColumnRoles(const GridColumnRoles& roles) { m_state.columns = roles; }
  const GridColumnRoles& ColumnRoles() const { return m_state.columns; }
  int GetFixedRowHeight() const { return m_state.model.GetFixedRowHeight(); }
  bool RedrawRow(int row);
  void SetImageList(const GridImageList* images) { m_images = images; }
  const GridImageList* GetImageList() const { return m_images; }

  // Switches.
  void SetListMode(bool on) { m_state.listMode = on; }
  bool GetListMode() const { return m_state.listMode; }
  void EnableDragAndDrop(bool on) { m_state.dragAndDrop = on; }
  void SetEditable(bool on) { m_state.editable = on; }
  bool IsEditable() const { return m_state.editable; }
  void SetRedraw(bool on);
  void EnableSelection(bool on) { m_state.model.SetSelectionEnabled(on); }
  void SetRowResize(bool on) { m_state.rowResize = on; }
  void SetColumnResize(bool on) { m_state.columnResize = on; }
  bool GetModified() const { return m_state.modified; }
  void SetModified(bool on) { m_state.modified = on; }

  // Selection and focus.
  void SelectRange(int minRow, int minCol, int maxRow, int maxCol, bool redraw);
  void SelectAllCells();
  void ClearSelectedRange();
  void ResetSelection();
  CellRange GetSelectionBounds() const { return m_state.model.GetSelectionBounds(); }
  int GetSelectedCount() const { return m_state.model.GetSelectedCount(); }
  bool IsCellSelected(int row, int col) const { return m_state.model.IsCellSelected(row, col); }
  CellId GetFocusCell() const { return m_state.model.GetFocusCell(); }
  void SetFocusCell(int row, int col);
  void ScrollRowIntoView(int row);
  void FitColumnsToWidth();
  // Which columns the fit stretches; the owner's layout fits with the same.
  void SetColumnStretch(ColumnStretch stretch) { m_columnStretch = std::move(stretch); }
  // With an inset, the columns fill the grid's width less it, whether the scroll bar shows or
  // not, so that they do not jump when it comes and goes; without one, the viewport's width.
  void SetFitInset(int pixels) { m_fitInset = pixels; }
  int FitWidth() const;
  int GetTopRow() const { return m_state.topRow; }

  // Drag and drop state the owner reads while it handles a drop.
  CellId GetDropCell() const { return m_dragDrop.DropCell(); }
  int GetDropHalf() const { return m_dragDrop.DropHalf(); }
  // Whether a drag resting near the top or bottom edge keeps scrolling the rows.
  bool IsDragScrolling() const { return m_dragDrop.IsScrolling(); }
  DropKind GetDropKind() const { return m_dragDrop.Kind(); }
  void SetDropKind(DropKind kind) { m_dragDrop.SetKind(kind); }
  // The data a drag of the selected rows carries.
  std::unique_ptr<QMimeData> CreateDragData() const;

  // In-place editing.
  QWidget* InPlaceEditor() const { return m_editing.Editor(); }
  // Ends an open editor as if it lost the focus: what was typed or chosen is kept.
  void EndInPlaceEdit() { m_editing.End(); }
  // Closes an open editor without taking what was typed or chosen.
  void CancelInPlaceEdit() { m_editing.Cancel(); }

  MouseMode GetMouseMode() const { return m_state.GetMouseMode(); }
  int WheelLines() const { return m_wheelLines; }
  const GridModel& Model() const { return m_state.model; }
  GridGeometry Geometry() const;

  // Clipboard.
  void CopySelection();
  void CutSelection();
  void PasteClipboard();
  // Empties the texts of the selected cells; the clipboard is left alone.
  void ClearSelectedTexts();

 protected:
  // Runs the drag of the selected rows and answers what the target did with them.
  virtual Qt::DropAction RunDrag(std::unique_ptr<QMimeData> data);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // What the parts ask of the control.
  void Redraw() override;
  void RedrawChangedCells() override;
  void ForgetChangedCells() override;
  void UpdateScrollBars() override;
  void ScrollLines(int lines) override;
  void SyncOwner() override;
  void HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
  void StartEdit(int row, int col, const QString& firstChar) override;
  void BeginRowDrag() override;
  Qt::DropAction RunRowDrag(std::unique_ptr<QMimeData> data) override;

  IGridOwner* Owner() const { return m_state.Owner(); }
  void SetTopRow(int row);
  void RedrawCell(int row, int col);

  GridState m_state;
  ColumnStretch m_columnStretch;
  int m_fitInset = 0;
  const GridImageList* m_images = nullptr;
  int m_wheelLines = 3;
  WheelScroll m_wheel;
  bool m_settingScrollRanges = false;

  GridEditing m_editing{*this, m_state, *this};
  GridDragDrop m_dragDrop{*this, m_state, *this};
  GridMouse m_mouse{*this, m_state, *this};
  GridKeyboard m_keyboard{*this, m_state, *this};
};
