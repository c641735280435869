#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GridChoiceList;

// What the grid asks of the window it serves (the music view). A grid without an owner skips
// these calls; CanChangeLocation then answers no.
class IGridOwner {
 public:
  virtual ~IGridOwner() = default;

  // The selection or the focus may have changed.
  virtual void SyncSelection() = 0;
  virtual void PlaySong(int row) = 0;
  // Files were dropped from the file manager: their local paths, as the file system spells them.
  virtual void AddDroppedFiles(const std::vector<std::string>& paths) = 0;
  // Rows of this grid were dropped on song row `dropRow`, in its lower half or its upper half.
  virtual void MoveSelectedRows(int dropRow, bool lowerHalf) = 0;
  virtual void ChangeLocation(int row, int locationCode) = 0;
  virtual void RefreshAfterChange() = 0;
  virtual bool CanChangeLocation(int row) = 0;
  // Fills a choice list opening on `row`; `extra` is the extra value of the row's cell in
  // the name column (0 without one).
  virtual void FillChoiceList(int row, GridChoiceList& list, std::uint32_t extra) = 0;
  // Posted after a left button release on a valid cell (code 0).
  virtual void GridCommand(int controlId, int notifyCode) = 0;
};
