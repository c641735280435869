#pragma once

#include <QString>
#include <Qt>
#include <memory>

class QMimeData;

// What the grid's parts ask of the control they belong to: repainting, scrolling, telling the
// owner, and handing work to another part. CGridCtrl implements it privately, so only the parts
// it hands itself to can call these.
class GridControl {
 public:
  virtual void Redraw() = 0;
  // Repaints the cells whose state changed since the last call, and only those.
  virtual void RedrawChangedCells() = 0;
  // Forgets those changes (an operation that redraws nothing by itself).
  virtual void ForgetChangedCells() = 0;
  virtual void UpdateScrollBars() = 0;
  virtual void ScrollLines(int lines) = 0;
  // Tells the owner that the selection or the focus may have changed.
  virtual void SyncOwner() = 0;
  // A key handled as if pressed on the grid.
  virtual void HandleKey(int key, Qt::KeyboardModifiers modifiers) = 0;
  // Opens the cell's in-place editor, when the grid and the cell allow it.
  virtual void StartEdit(int row, int col, const QString& firstChar) = 0;
  // Drags the selected rows.
  virtual void BeginRowDrag() = 0;
  // Runs a drag of `data` and answers what the target did with it.
  virtual Qt::DropAction RunRowDrag(std::unique_ptr<QMimeData> data) = 0;

 protected:
  ~GridControl() = default;
};
