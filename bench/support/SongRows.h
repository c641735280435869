#pragma once

#include <string>

#include "grid/CGridCtrl.h"
#include "grid/CellItem.h"

namespace benchsupport {

// What the view does for every song: append a row, then its three cells.
inline void AppendSongRow(CGridCtrl& grid, const std::string& track, const std::string& location) {
  const int row = grid.InsertRow(" ");
  CellItem item;
  item.row = row;
  item.col = 0;
  item.mask = kCellMaskImage | kCellMaskFormat;
  item.image = 1;
  item.format = 0x8025;
  grid.SetCell(item);
  item.mask = kCellMaskText | kCellMaskFormat;
  item.format = 0x8024;
  item.col = 1;
  item.text = track;
  grid.SetCell(item);
  item.col = 2;
  item.text = location;
  grid.SetCell(item);
  grid.SetCellData(row, 2, 0);
}

}  // namespace benchsupport
