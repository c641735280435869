#pragma once

#include <QByteArray>
#include <QPoint>
#include <QTimer>
#include <memory>

#include "grid/CellItem.h"
#include "grid/MouseMode.h"

class CGridCtrl;
class GridControl;
class GridState;
class GridModel;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

// Rows dragged out of the grid, and rows of this grid or files from the file manager dropped on
// it: the drop cell and half, the highlight, the scrolling near the edges, and the owner's calls.
class GridDragDrop {
 public:
  GridDragDrop(CGridCtrl& grid, GridState& state, GridControl& control);

  // The data a drag of the selected rows carries.
  std::unique_ptr<QMimeData> CreateDragData() const;
  // Drags the selected rows; a move into another window clears their texts.
  void BeginDrag();

  void Enter(QDragEnterEvent* event);
  void Move(QDragMoveEvent* event);
  void Leave(QDragLeaveEvent* event);
  void Drop(QDropEvent* event);

  CellId DropCell() const { return m_dropCell; }
  int DropHalf() const { return m_dropHalf; }
  DropKind Kind() const { return m_dropKind; }
  void SetKind(DropKind kind) { m_dropKind = kind; }
  bool IsScrolling() const { return m_scrollTimer.isActive(); }

 private:
  // The grid's cells, which this part changes.
  GridModel& Model() const;
  bool IsOwnRowDrag(const QMimeData* data) const;
  // The drag's text/uri-list when it names a local file, else empty.
  QByteArray LocalFileList(const QMimeData* data) const;
  // Remembers what a drag carries: local files, rows of this grid, or neither.
  void Classify(const QMimeData* data);
  bool IsRowDropCell(CellId cell) const;
  void SetDropTarget(CellId cell);
  void UpdateDropPosition(QPoint point, bool rows);
  // +1 near the bottom edge, -1 near the top edge, 0 elsewhere.
  int ScrollDirection(QPoint point) const;
  void ScrollTick();
  void StopScrolling();

  CGridCtrl& m_grid;
  GridState& m_state;
  GridControl& m_control;
  CellId m_dropCell;
  int m_dropHalf = 0;
  DropKind m_dropKind = DropKind::kFilesOver;
  QTimer m_scrollTimer;
  QPoint m_dragPoint;
  const QMimeData* m_dragData = nullptr;
  bool m_dragFiles = false;
  QByteArray m_dragFileList;  // the local files of the drag, as read when it entered
  bool m_dragRows = false;
};
