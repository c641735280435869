#pragma once

// What the mouse is doing in the grid.
enum class MouseMode {
  kNothing = 0,
  kSelectAll = 1,
  kSelectColumns = 2,
  kSelectRows = 3,
  kSelectCells = 4,
  kOverRowDivider = 6,
  kSizingRow = 7,
  kOverColumnDivider = 8,
  kSizingColumn = 9,
  kPrepareEdit = 10,
  kPrepareDrag = 11,
  kDragging = 12,
};

// What the last drag over the grid carried.
enum class DropKind { kFilesOver = 0, kFiles = 1, kRows = 8 };
