#pragma once

// The columns some of the grid's behaviour belongs to, as its owner tells them; the grid itself
// knows no column by its number. -1: the grid has no such column.
struct GridColumnRoles {
  // The column whose cells open the in-place choice list: they show the list's marker, a press on
  // one never starts a drag, and a double click there opens the list instead of playing the row.
  int choice = -1;
  // The column that names a row: an edited text that another row holds there is not taken, and
  // the cell's extra value goes to the owner filling a choice list.
  int name = -1;
};
