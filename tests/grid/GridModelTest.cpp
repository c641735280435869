// The grid's data model without a window.
#include <gtest/gtest.h>

#include "grid/GridModel.h"

namespace {

// The music view's shape: a header row over three columns and `songs` rows.
GridModel SongGrid(int songs) {
  // 1 + songs rows with one fixed row, so the header is row 0 and the songs are rows 1 to songs,
  // across three columns.
  GridModel model(1 + songs, 3, 1, 0);
  // Each song's name goes in column 1, for example "Song 1" at row 1.
  for (int row = 1; row <= songs; ++row) model.SetCellText(row, 1, "Song " + std::to_string(row));
  return model;
}

}  // namespace

// Checks which row indexes InsertRow accepts on a model of four rows, 0 to 3.
TEST(GridModel, InsertRowIndexes) {
  struct Case {
    int index;
    int result;
  };
  // -1 appends at 4, and 0 to 3 insert at that index; 4 is refused although it equals the row
  // count, and so are 5 and -2, each refusal giving -1.
  for (const Case c :
       {Case{-1, 4}, Case{0, 0}, Case{3, 3}, Case{4, -1}, Case{5, -1}, Case{-2, -1}}) {
    GridModel model = SongGrid(3);
    EXPECT_EQ(model.InsertRow("new", c.index), c.result) << "index " << c.index;
    // A refused insert leaves the count at four.
    EXPECT_EQ(model.GetRowCount(), c.result < 0 ? 4 : 5);
    if (c.result >= 0) {
      EXPECT_EQ(model.GetCellText(c.result, 0), "new");
      EXPECT_EQ(model.GetRowHeight(c.result), 20);  // the model's default height
    }
  }
}

// A model with no columns gets one from the first insert, so the text has a cell to go in.
TEST(GridModel, InsertRowWithoutColumnsMakesOne) {
  GridModel model;
  EXPECT_EQ(model.InsertRow("first", -1), 0);
  EXPECT_EQ(model.GetColumnCount(), 1);
  EXPECT_EQ(model.GetCellText(0, 0), "first");
}

// The format set on column 2's header cell is copied to the new row's cell in that column, while
// the new cell's image starts at -1 and its state at 0.
TEST(GridModel, NewCellsTakeTheHeaderFormat) {
  GridModel model = SongGrid(1);
  model.SetCellFormat(0, 2, 0x8024);
  const int row = model.InsertRow(" ", -1);
  EXPECT_EQ(model.GetCellFormat(row, 2), 0x8024u);
  EXPECT_EQ(model.Cell(row, 2)->image, -1);
  EXPECT_EQ(model.GetCellState(row, 2), 0u);
}

TEST(GridModel, DeleteRowMovesTheFocusWithItsCell) {
  // Seven rows: the header and songs 1 to 6, with the focus on row 4.
  GridModel model = SongGrid(6);
  model.SetFocusCell(4, 1);
  // Deleting row 2 moves the focused "Song 4" up to row 3, and the focus moves with it.
  EXPECT_EQ(model.DeleteRow(2), 1);
  EXPECT_EQ(model.GetFocusCell(), (CellId{3, 1}));
  EXPECT_EQ(model.GetCellText(3, 1), "Song 4");
  EXPECT_TRUE(model.GetCellState(3, 1) & kCellFocused);
  EXPECT_EQ(model.DeleteRow(5), 1);  // below the focus: no change
  EXPECT_EQ(model.GetFocusCell(), (CellId{3, 1}));
  // Deleting the focused row leaves no focus at all.
  EXPECT_EQ(model.DeleteRow(3), 1);
  EXPECT_EQ(model.GetFocusCell(), CellId{});
  // Three deletions leave rows 0 to 3, so row 4 and row -1 are out of range and give 0.
  EXPECT_EQ(model.DeleteRow(4), 0);
  EXPECT_EQ(model.DeleteRow(-1), 0);
}

TEST(GridModel, DeleteRowInTheFixedRowsLowersTheirCount) {
  GridModel model = SongGrid(2);
  // Deleting the header row, which lies inside the fixed rows, takes the fixed count from 1 to 0.
  EXPECT_EQ(model.DeleteRow(0), 1);
  EXPECT_EQ(model.GetFixedRowCount(), 0);
}

TEST(GridModel, DeleteDataRowsKeepsTheHeader) {
  GridModel model = SongGrid(5);
  model.SetCellText(0, 1, "Track");
  model.SetRowHeight(0, 15);
  model.SelectAllCells();
  model.SetFocusCell(3, 0);
  // Only rows below the header go; the header's text and height stay, and the selection and focus
  // are cleared.
  model.DeleteDataRows();
  EXPECT_EQ(model.GetRowCount(), 1);
  EXPECT_EQ(model.GetCellText(0, 1), "Track");
  EXPECT_EQ(model.GetFixedRowHeight(), 15);
  EXPECT_EQ(model.GetSelectedCount(), 0);
  EXPECT_EQ(model.GetFocusCell(), CellId{});
  EXPECT_EQ(model.InsertRow(" ", -1), 1);
  // A row inserted where a selected song used to be starts unselected, so no stale selection comes
  // back.
  EXPECT_FALSE(model.IsCellSelected(1, 0));
}

TEST(GridModel, SelectionFollowsRowsThatMove) {
  GridModel model = SongGrid(6);
  // Row 3 across all three columns.
  model.SelectRange({3, 0, 3, 2});
  // Inserting above moves the selection down to row 4.
  model.InsertRow("new", 1);
  EXPECT_TRUE(model.IsCellSelected(4, 1));
  EXPECT_FALSE(model.IsCellSelected(3, 1));
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{4, 0, 4, 2}));
  // Deleting a row above moves it back up to row 3; deleting row 3 itself empties it.
  model.DeleteRow(2);
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{3, 0, 3, 2}));
  model.DeleteRow(3);
  EXPECT_EQ(model.GetSelectedCount(), 0);
}

// Each call outside the grid or with a negative size fails with 0, -1 or false and changes
// nothing.
TEST(GridModel, OutOfRangeResults) {
  GridModel model = SongGrid(2);
  CellItem item;
  item.row = 3;
  item.col = 0;
  item.mask = kCellMaskText;
  EXPECT_EQ(model.SetCell(item), 0);
  EXPECT_EQ(model.GetCell(item), 0);
  EXPECT_EQ(model.SetCellText(0, 3, "x"), 0);
  EXPECT_EQ(model.SetCellData(-1, 0, 1), 0);
  EXPECT_EQ(model.SetCellState(3, 0, kCellSelected), 0);
  EXPECT_EQ(model.GetCellState(3, 0), 0u);
  EXPECT_EQ(model.GetCellFormat(0, -1), 0u);
  EXPECT_EQ(model.GetRowHeight(3), -1);
  EXPECT_EQ(model.GetColumnWidth(3), -1);
  EXPECT_EQ(model.SetRowHeight(1, -1), 0);
  EXPECT_EQ(model.SetColumnWidth(1, -5), 0);
  EXPECT_EQ(model.SetColumnWidth(3, 50), 0);
  EXPECT_EQ(model.SetColumnEditType(3, 2), 0);
  EXPECT_EQ(model.GetSelectedCount(), 0);
  EXPECT_FALSE(model.SetRowCount(-1));
  // 1 << 30 rows are refused, and the count stays at three.
  EXPECT_FALSE(model.SetRowCount(1 << 30));  // refused, not allocated
  EXPECT_EQ(model.GetRowCount(), 3);
}

TEST(GridModel, SetCellStoresTheMaskedFieldsAndAlwaysTheExtraValue) {
  GridModel model = SongGrid(1);
  CellItem item;
  item.row = 1;
  item.col = 2;
  item.mask = kCellMaskImage | kCellMaskState;
  item.text = "ignored";
  item.image = 4;
  item.state = kCellSelected;
  item.extra = 9;
  EXPECT_EQ(model.SetCell(item), 1);
  const GridCell& cell = *model.Cell(1, 2);
  // Text was not in the mask, so "ignored" is not stored.
  EXPECT_EQ(cell.text, "");
  EXPECT_EQ(cell.image, 4);
  // The extra value is stored although no mask bit names it.
  EXPECT_EQ(cell.extra, 9u);
  EXPECT_TRUE(model.IsCellSelected(1, 2));  // the state went through SetCellState

  CellItem out;
  out.row = 1;
  out.col = 2;
  out.mask = kCellMaskImage;
  out.image = -7;
  out.data = 55;
  // GetCell fills the masked image and always the extra value, and leaves data as the caller set
  // it.
  EXPECT_EQ(model.GetCell(out), 1);
  EXPECT_EQ(out.image, 4);
  EXPECT_EQ(out.data, 55u);  // not asked for
  EXPECT_EQ(out.extra, 9u);
}

TEST(GridModel, SelectionBoundsWithNothingSelected) {
  GridModel model = SongGrid(4);
  // With nothing selected, the bounds run from one past the last cell (5 rows, 3 columns) back to
  // -1, -1, an empty range.
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{5, 3, -1, -1}));
  model.SelectRange({2, 0, 3, 2});
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{2, 0, 3, 2}));
  model.ClearSelectedRange();
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{5, 3, -1, -1}));
}

TEST(GridModel, SelectRangeKeepsBitsAndSetInStep) {
  GridModel model = SongGrid(5);
  // Rows 1 to 3 across three columns: nine cells.
  model.SelectRange({1, 0, 3, 2});
  model.SelectRange({3, 1, 4, 9});  // clipped to the grid
  // The second range replaces the first and is clipped to rows 3 to 4 and columns 1 to 2: 2 x 2 =
  // 4 cells.
  EXPECT_EQ(model.GetSelectedCount(), 4);
  // The selected set and each cell's state bit must agree.
  for (int row = 0; row < model.GetRowCount(); ++row)
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(model.IsCellSelected(row, col),
                static_cast<bool>(model.GetCellState(row, col) & kCellSelected))
          << row << "," << col;
  // With selection disabled, SelectRange leaves the four selected cells as they are.
  model.SetSelectionEnabled(false);
  model.SelectRange({1, 0, 1, 0});
  EXPECT_EQ(model.GetSelectedCount(), 4);
}

TEST(GridModel, ResetSelectionClearsEveryBit) {
  GridModel model = SongGrid(3);
  model.SelectAllCells();
  // Selecting all cells leaves out the header row 0.
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{1, 0, 3, 2}));
  model.ResetSelection();
  // After the reset, cell 0, 0 is the only cell reported as selected, and the selected bits
  // elsewhere are gone.
  EXPECT_EQ(model.GetSelectedCount(), 1);
  EXPECT_TRUE(model.IsCellSelected(0, 0));
  EXPECT_FALSE(model.GetCellState(2, 1) & kCellSelected);
}

TEST(GridModel, ToggleRowSelection) {
  GridModel model = SongGrid(3);
  // Row 2 is selected, then toggled off again.
  model.SelectRange(model.WholeRow(2));
  model.ToggleRowSelection(2);
  EXPECT_EQ(model.GetSelectedCount(), 0);
  model.ToggleRowSelection(3);
  EXPECT_EQ(model.GetSelectionBounds(), (CellRange{3, 0, 3, 2}));
}

TEST(GridModel, RowsPastSixteenBitsDoNotShareSelectionKeys) {
  // 65537 is 65536 + 1, so keys cut to 16 bits of the row would give row 65537 and row 1 the same
  // key.
  GridModel model(70000, 3, 1, 0);
  model.SelectRange({65537, 1, 65537, 1});
  EXPECT_TRUE(model.IsCellSelected(65537, 1));
  EXPECT_FALSE(model.IsCellSelected(1, 1));
}

TEST(GridModel, FixedRowCountGrowsRowsAndDropsAFocusInside) {
  GridModel model(2, 3, 0, 0);
  model.SetFocusCell(1, 1);
  // Three fixed rows on a two-row grid grow it to three rows; the focus at row 1 now lies in the
  // fixed rows, so it is dropped along with its bit.
  EXPECT_TRUE(model.SetFixedRowCount(3));
  EXPECT_EQ(model.GetRowCount(), 3);
  EXPECT_EQ(model.GetFocusCell(), CellId{});
  EXPECT_FALSE(model.GetCellState(1, 1) & kCellFocused);
}

TEST(GridModel, FocusOutsideTheGridLeavesNone) {
  GridModel model = SongGrid(3);
  model.SetFocusCell(2, 1);
  // A focus cell outside the grid clears the focus and the old cell's focused bit.
  model.SetFocusCell(9, 1);
  EXPECT_EQ(model.GetFocusCell(), CellId{});
  EXPECT_FALSE(model.GetCellState(2, 1) & kCellFocused);
}

TEST(GridModel, SizesAndFixedHeight) {
  GridModel model = SongGrid(2);
  EXPECT_EQ(model.SetRowHeight(0, 15), 1);
  // The fixed row height is the header row's height; a model with no fixed rows reports 0.
  EXPECT_EQ(model.GetFixedRowHeight(), 15);
  EXPECT_EQ(GridModel(3, 3, 0, 0).GetFixedRowHeight(), 0);
  // A width of 0 is accepted, unlike the negative widths refused earlier.
  EXPECT_EQ(model.SetColumnWidth(1, 0), 1);
  EXPECT_EQ(model.GetColumnWidth(1), 0);
}

TEST(GridModel, SelectionKeysStayWithTheirCellsThroughEdits) {
  // A fixed mix of selections, inserts and deletes; after each the set and the bits agree.
  GridModel model = SongGrid(30);
  // A fixed seed makes the same 400 steps on every run, so a failing step number can be
  // reproduced.
  unsigned seed = 7;
  auto next = [&seed](int range) {
    // A linear congruential step; the bits from 16 up are taken and reduced to the range.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  for (int step = 0; step < 400; ++step) {
    const int rows = model.GetRowCount();
    // Eight outcomes: cases 4 and 7 both fall to the default, so appending is twice as likely as
    // each other edit.
    switch (next(8)) {
      case 0:
        model.SetCellState(next(rows), next(3), kCellSelected);
        break;
      case 5:
        model.SetCellState(next(rows), next(3), 0);
        break;
      case 6:
        // A column goes and comes back empty.
        model.SetColumnCount(2);
        model.SetColumnCount(3);
        break;
      case 1:
        model.SelectRange(model.WholeRow(next(rows)));
        model.ToggleRowSelection(next(rows));
        break;
      case 2:
        model.InsertRow("new", next(rows));
        break;
      case 3:
        // Rows are deleted only while more than two remain.
        if (rows > 2) model.DeleteRow(next(rows));
        break;
      default:
        model.InsertRow("end", -1);
        break;
    }
    // Counts the selected bits to check them against the selected count.
    int selected = 0;
    for (int row = 0; row < model.GetRowCount(); ++row)
      for (int col = 0; col < 3; ++col) {
        const bool bit = model.GetCellState(row, col) & kCellSelected;
        ASSERT_EQ(model.IsCellSelected(row, col), bit) << "step " << step;
        selected += bit;
      }
    ASSERT_EQ(model.GetSelectedCount(), selected) << "step " << step;
  }
}

TEST(GridModel, DeletingSelectedRowsAmidGapsKeepsTheRest) {
  // Every third song selected, the last one deselected again, then the selected songs deleted
  // from the bottom up as the view's Remove does: the others stay, selected as they were.
  GridModel model = SongGrid(30);
  // Rows 1, 4, ..., 28 are selected: ten songs.
  for (int row = 1; row <= 30; row += 3) model.ToggleRowSelection(row);
  model.ToggleRowSelection(28);  // deselected: the bottom selected row is now 25
  // A single cell of row 29; its column 0 is not selected, so the loop below keeps that row.
  model.SetCellState(29, 1, kCellSelected);
  // The loop goes from the bottom up, so deleting a row never shifts the rows still to be visited.
  for (int row = model.GetRowCount() - 1; row >= 1; --row)
    if (model.IsCellSelected(row, 0)) model.DeleteRow(row);
  // Rows 1, 4, ..., 25 are deleted: nine of the 31 rows.
  EXPECT_EQ(model.GetRowCount(), 31 - 9);
  // Song 29's one selected cell is all that is left of the selection.
  EXPECT_EQ(model.GetSelectedCount(), 1);
  const CellRange bounds = model.GetSelectionBounds();
  EXPECT_EQ(model.GetCellText(bounds.minRow, 1), "Song 29");
  EXPECT_EQ(bounds.minCol, 1);
  EXPECT_EQ(model.GetCellText(model.GetRowCount() - 1, 1), "Song 30");
  // Song 1 was deleted, so Song 2 is now row 1.
  EXPECT_EQ(model.GetCellText(1, 1), "Song 2");
}
