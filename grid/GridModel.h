#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "grid/CellItem.h"

// The grid's data without any window: rows of cells, sizes, edit types, the focus cell, the
// anchor and the selection. Every operation checks its row and column and refuses what is out of
// range with the result the callers rely on.
class GridModel {
 public:
  GridModel(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_colWidths.size()); }
  int GetFixedRowCount() const { return m_fixedRows; }
  int GetFixedColumnCount() const { return m_fixedCols; }
  bool IsValid(int row, int col) const {
    return row >= 0 && row < GetRowCount() && col >= 0 && col < GetColumnCount();
  }
  bool IsFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

  bool SetRowCount(int count);
  bool SetColumnCount(int count);
  bool SetFixedRowCount(int count);
  bool SetFixedColumnCount(int count);

  // The new row's index, or -1; index -1 appends.
  int InsertRow(std::string_view text, int index);
  int DeleteRow(int row);
  // Deletes the rows below the fixed ones.
  void DeleteDataRows();

  int SetCell(const CellItem& item);
  int GetCell(CellItem& item) const;
  int SetCellText(int row, int col, std::string_view text);
  int SetCellData(int row, int col, std::uint32_t data);
  int SetCellImage(int row, int col, int image);
  int SetCellFormat(int row, int col, std::uint32_t format);
  // Keeps the selected-cells set in step with kCellSelected.
  int SetCellState(int row, int col, std::uint32_t state);
  std::uint32_t GetCellState(int row, int col) const;
  std::uint32_t GetCellFormat(int row, int col) const;
  // Null when out of range.
  const GridCell* Cell(int row, int col) const;
  std::string_view GetCellText(int row, int col) const;

  int GetRowHeight(int row) const;
  int GetColumnWidth(int col) const;
  int SetRowHeight(int row, int pixels);
  int SetColumnWidth(int col, int pixels);
  int SetColumnEditType(int col, std::uint32_t type);
  std::uint32_t GetColumnEditType(int col) const;
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  int GetTotalColumnWidth() const;
  const std::vector<int>& ColumnWidths() const { return m_colWidths; }
  void SetColumnWidths(const std::vector<int>& widths);

  void SetDefaultRowHeight(int pixels) { m_defaultRowHeight = pixels; }
  void SetDefaultColumnWidth(int pixels) { m_defaultColWidth = pixels; }
  int DefaultRowHeight() const { return m_defaultRowHeight; }

  // Selection.
  void SetSelectionEnabled(bool enabled) { m_selectionEnabled = enabled; }
  bool IsSelectionEnabled() const { return m_selectionEnabled; }
  void SelectRange(const CellRange& range);
  // Adds the cells of the previous selection back (a Ctrl extension).
  void AddPreviousSelection();
  void SelectAllCells();
  void ClearSelectedRange() { SelectRange({}); }
  void ResetSelection();
  void SavePreviousSelection() { m_previousSelection = m_selected; }
  CellRange GetSelectionBounds() const;
  int GetSelectedCount() const { return static_cast<int>(m_selected.size()); }
  bool IsCellSelected(int row, int col) const;
  // Selects the row's cells when none is selected, else deselects them all.
  void ToggleRowSelection(int row);
  CellRange WholeRow(int row) const { return {row, 0, row, GetColumnCount() - 1}; }

  // Focus and anchor; an invalid cell leaves no focus.
  CellId GetFocusCell() const { return m_focus; }
  void SetFocusCell(int row, int col);
  CellId GetAnchor() const { return m_anchor; }
  void SetAnchor(CellId cell) { m_anchor = cell; }

  // Cells whose state changed since the last call, for redrawing only those; `many` tells that
  // more changed than are kept (redraw everything then). Empties the record.
  void TakeChangedCells(std::vector<CellId>& cells, bool& many);

  // Rows and columns may exceed 16 bits, so the key packs both in 64.
  static std::uint64_t PackCell(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) |
           static_cast<std::uint32_t>(row);
  }

 private:
  GridCell NewCell(int col) const;
  void SetSelectedBit(int row, int col, bool selected);
  // Moves the selection keys of rows from `from` down by `by` rows.
  void ShiftSelectedRows(int from, int by);
  void RecordChange(int row, int col);
  // Recounts the selected cells per row from the selected-cells set.
  void RecountSelectedRows();

  std::vector<std::vector<GridCell>> m_rows;
  std::vector<int> m_rowHeights;
  std::vector<int> m_colWidths;
  std::vector<std::uint32_t> m_editTypes;
  int m_fixedRows = 0;
  int m_fixedCols = 0;
  int m_defaultRowHeight = 20;
  int m_defaultColWidth = 80;
  CellId m_focus;
  CellId m_anchor;
  std::unordered_set<std::uint64_t> m_selected;
  std::unordered_set<std::uint64_t> m_previousSelection;
  // Selected cells per row, ordered: shifting rows touches only the selected rows that move, so
  // deleting rows from the bottom up never looks at the rest of the selection.
  std::map<int, int> m_selectedRows;
  std::vector<CellId> m_changed;
  bool m_manyChanged = false;
  bool m_selectionEnabled = true;
};
