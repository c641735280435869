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
  if (!m_dragAndDrop) return;
  m_mouseMode = MouseMode::kDragging;
  const Qt::DropAction action = RunDrag(CreateDragData());
  m_mouseMode = MouseMode::kNothing;
  // Moved into another window: the rows' texts went there, and only they go. A drop on this
  // grid reports no effect, so nothing is cleared then.
  if (action == Qt::MoveAction) ClearSelectedTexts();
}

bool CGridCtrl::IsOwnRowDrag(const QMimeData* data) const {
  if (data == nullptr || !data->hasText() || !data->hasFormat(kRowsFormat)) return false;
  return data->data(kRowsFormat) == QByteArray::number(reinterpret_cast<quintptr>(this)) + ' ' +
                                        QByteArray::number(QApplication::applicationPid());
}

bool CGridCtrl::HasLocalFiles(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(kUriListFormat)) return false;
  const QByteArray list = data->data(kUriListFormat);
  return HasLocalPath(std::string_view(list.constData(), list.size()));
}

void CGridCtrl::ClassifyDrag(const QMimeData* data) {
  m_dragData = data;
  m_dragFiles = HasLocalFiles(data);
  m_dragRows = !m_dragFiles && IsOwnRowDrag(data);
}

bool CGridCtrl::IsRowDropCell(CellId cell) const {
  // Rows land only on a song: not below the last row, not on the header.
  return m_model.IsValid(cell.row, cell.col) && cell.row >= GetFixedRowCount();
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
  ForgetChangedCells();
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
  if (!rows) {
    m_dropCell = cell;
  } else if (IsRowDropCell(cell)) {
    SetDropTarget(cell);
  } else {
    SetDropTarget({});
  }
}

int CGridCtrl::DragScrollDirection(QPoint point) const {
  if (point.y() < kScrollZone) return -1;
  if (point.y() > viewport()->height() - std::max(GetRowHeight(1), 0)) return 1;
  return 0;
}

void CGridCtrl::DragScrollTick() {
  const int direction = DragScrollDirection(m_dragPoint);
  const int before = m_topRow;
  if (direction != 0) ScrollLines(direction);
  if (m_topRow == before) {
    StopDragScroll();
    return;
  }
  // The rows moved under the resting pointer: so does the drop position.
  UpdateDropPosition(m_dragPoint, m_dragRows);
}

void CGridCtrl::StopDragScroll() {
  m_dragScrollTimer.stop();
}

void CGridCtrl::dragEnterEvent(QDragEnterEvent* event) {
  ClassifyDrag(event->mimeData());
  if (!m_dragAndDrop || (!m_dragFiles && !m_dragRows)) {
    event->ignore();
    return;
  }
  dragMoveEvent(event);
  // The drag is taken even where it cannot land (the header, below the last row), so that the
  // moves that follow still arrive; such a spot offers no action.
  if (!event->isAccepted()) {
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
}

void CGridCtrl::dragMoveEvent(QDragMoveEvent* event) {
  const QMimeData* data = event->mimeData();
  // The kind of a drag is looked at once, when it enters: a file list can be long.
  if (data != m_dragData) ClassifyDrag(data);
  const bool files = m_dragFiles;
  const bool rows = m_dragRows;
  if (!m_dragAndDrop || (!files && !rows)) {
    event->ignore();
    return;
  }
  const QPoint point = event->position().toPoint();
  m_dragPoint = point;
  // Near the edges the list scrolls, so that rows can be dropped out of view, and it goes on
  // scrolling while the pointer rests there.
  const int direction = DragScrollDirection(point);
  if (direction != 0) {
    ScrollLines(direction);
    if (!m_dragScrollTimer.isActive()) m_dragScrollTimer.start();
  } else {
    StopDragScroll();
  }
  UpdateDropPosition(point, rows);
  if (rows && m_dropCell.row < 0) {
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
  StopDragScroll();
  m_dragData = nullptr;
  SetDropTarget({});
  SyncOwner();
  event->accept();
}

void CGridCtrl::dropEvent(QDropEvent* event) {
  StopDragScroll();
  const QMimeData* data = event->mimeData();
  ClassifyDrag(data);
  m_dragData = nullptr;
  const bool files = m_dragFiles;
  const bool rows = m_dragRows;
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
    if (!IsRowDropCell(dropCell)) {
      // Rows dropped where no song is would be moved nowhere sensible: nothing moves.
      m_dropCell = {};
      event->ignore();
      return;
    }
    m_dropKind = DropKind::kRows;
    if (m_owner != nullptr) m_owner->MoveSelectedRows(dropCell.row, m_dropHalf == 1);
    // The rows moved inside the grid: the source must not cut anything.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    return;
  }
  // The paths keep the file system's own bytes (UTF-8 names arrive as UTF-8).
  const QByteArray list = data->data(kUriListFormat);
  const std::vector<std::string> paths =
      LocalPathsFromUriList(std::string_view(list.constData(), list.size()));
  m_dropKind = DropKind::kFiles;
  if (m_owner != nullptr) m_owner->AddDroppedFiles(paths);
  event->setDropAction(Qt::CopyAction);
  event->accept();
}
