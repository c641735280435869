// Dragging rows out of the grid and dropping rows or files on it.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

#include "grid/CGridCtrl.h"
#include "grid/IGridOwner.h"
#include "grid/UriList.h"

namespace {

const char kRowsFormat[] = "application/x-ziduz-grid-rows";
const char kUriListFormat[] = "text/uri-list";
// Dragging this near the top scrolls up.
constexpr int kScrollZone = 16;

}  // namespace

Qt::DropAction CGridCtrl::RunDrag(std::unique_ptr<QMimeData> data) {
  auto* drag = new QDrag(this);
  drag->setMimeData(data.release());
  return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void CGridCtrl::BeginDrag() {
  m_mouseMode = MouseMode::kDragging;
  const Qt::DropAction action = RunDrag(CreateDragData());
  m_mouseMode = MouseMode::kNothing;
  // Moved into another window: the rows' texts went there. A drop on this grid reports no
  // effect, so nothing is cleared then.
  if (action == Qt::MoveAction) CutSelection();
}

bool CGridCtrl::IsOwnRowDrag(const QMimeData* data) const {
  if (data == nullptr || !data->hasText() || !data->hasFormat(kRowsFormat)) return false;
  return data->data(kRowsFormat) == QByteArray::number(reinterpret_cast<quintptr>(this)) + ' ' +
                                        QByteArray::number(QApplication::applicationPid());
}

bool CGridCtrl::HasLocalFiles(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(kUriListFormat)) return false;
  const QByteArray list = data->data(kUriListFormat);
  return !LocalPathsFromUriList(std::string_view(list.constData(), list.size())).empty();
}

void CGridCtrl::SetDropTarget(CellId cell) {
  if (m_dropCell == cell) return;
  if (m_model.IsValid(m_dropCell.row, m_dropCell.col)) {
    m_model.SetCellState(m_dropCell.row, m_dropCell.col,
                         GetCellState(m_dropCell.row, m_dropCell.col) & ~kCellDropTarget);
    RedrawRow(m_dropCell.row);
  }
  m_dropCell = cell;
  if (m_model.IsValid(cell.row, cell.col)) {
    m_model.SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | kCellDropTarget);
    RedrawRow(cell.row);
  }
}

void CGridCtrl::UpdateDropPosition(QPoint point, bool rows) {
  const GridGeometry geometry = Geometry();
  const CellId cell = geometry.HitTest(point.x(), point.y());
  GridRect rect;
  if (cell.row >= 0 && geometry.CellRect(cell.row, cell.col, rect)) {
    const int half = point.y() - rect.y >= rect.Bottom() - point.y() ? 1 : 0;
    if (half != m_dropHalf) {
      m_dropHalf = half;
      RedrawRow(cell.row);
    }
  }
  if (rows) {
    SetDropTarget(cell);
  } else {
    m_dropCell = cell;
  }
}

void CGridCtrl::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void CGridCtrl::dragMoveEvent(QDragMoveEvent* event) {
  const QMimeData* data = event->mimeData();
  const bool files = HasLocalFiles(data);
  const bool rows = !files && IsOwnRowDrag(data);
  if (!m_dragAndDrop || (!files && !rows)) {
    event->ignore();
    return;
  }
  const QPoint point = event->position().toPoint();
  // Near the edges the list scrolls, so that rows can be dropped out of view.
  if (point.y() < kScrollZone) {
    ScrollLines(-1);
  } else if (point.y() > viewport()->height() - std::max(GetRowHeight(1), 0)) {
    ScrollLines(1);
  }
  UpdateDropPosition(point, rows);
  if (rows && m_dropCell.row < 0) {
    SetDropTarget({});
    event->ignore();
    return;
  }
  m_dropKind = DropKind::kFilesOver;
  if (files) {
    event->setDropAction(Qt::CopyAction);
  } else {
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction
                                                                    : Qt::MoveAction);
  }
  event->accept();
}

void CGridCtrl::dragLeaveEvent(QDragLeaveEvent* event) {
  SetDropTarget({});
  SyncOwner();
  event->accept();
}

void CGridCtrl::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  const bool files = HasLocalFiles(data);
  const bool rows = !files && IsOwnRowDrag(data);
  if (!m_dragAndDrop || (!files && !rows)) {
    event->ignore();
    return;
  }
  UpdateDropPosition(event->position().toPoint(), rows);
  const CellId dropCell = m_dropCell;
  m_mouseMode = MouseMode::kNothing;
  SetDropTarget({});
  m_dropCell = dropCell;
  SyncOwner();
  if (rows) {
    m_dropKind = DropKind::kRows;
    if (m_owner != nullptr) m_owner->MoveSelectedRows();
    // The rows moved inside the grid: the source must not cut anything.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    return;
  }
  m_droppedFiles.Clear();
  // The paths keep the file system's own bytes (UTF-8 names arrive as UTF-8).
  const QByteArray list = data->data(kUriListFormat);
  for (const std::string& path :
       LocalPathsFromUriList(std::string_view(list.constData(), list.size())))
    m_droppedFiles.Add(path);
  m_dropKind = DropKind::kFiles;
  if (m_owner != nullptr) m_owner->AddDroppedFiles();
  m_droppedFiles.Clear();
  event->setDropAction(Qt::CopyAction);
  event->accept();
}
