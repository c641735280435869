#include "grid/GridDragDrop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <utility>

#include "grid/CGridCtrl.h"
#include "grid/GridControl.h"
#include "grid/GridState.h"
#include "grid/IGridOwner.h"
#include "grid/SelectionText.h"
#include "grid/UriList.h"

namespace {

const char kRowsFormat[] = "application/x-ziduz-grid-rows";
const char kUriListFormat[] = "text/uri-list";
// Dragging this near the top scrolls up.
constexpr int kScrollZone = 16;

}  // namespace

GridModel& GridDragDrop::Model() const {
  return m_state.model;
}

GridDragDrop::GridDragDrop(CGridCtrl& grid, GridState& state, GridControl& control)
    : m_grid(grid), m_state(state), m_control(control) {
  // A line every so often while a drag rests near the top or bottom edge.
  m_scrollTimer.setInterval(50);
  QObject::connect(&m_scrollTimer, &QTimer::timeout, &m_scrollTimer, [this] { ScrollTick(); });
}

std::unique_ptr<QMimeData> GridDragDrop::CreateDragData() const {
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromStdString(BuildSelectionText(m_grid.Model())));
  // Marks rows dragged out of this very grid: a text from anywhere else never moves songs.
  data->setData(QString::fromLatin1(kRowsFormat),
                QByteArray::number(reinterpret_cast<quintptr>(&m_grid)) + ' ' +
                    QByteArray::number(QApplication::applicationPid()));
  return data;
}

void GridDragDrop::BeginDrag() {
  if (!m_state.dragAndDrop) return;
  m_state.SetMouseMode(MouseMode::kDragging);
  const Qt::DropAction action = m_control.RunRowDrag(CreateDragData());
  m_state.SetMouseMode(MouseMode::kNothing);
  // Moved into another window: the rows' texts went there, and only they go. A drop on this
  // grid reports no effect, so nothing is cleared then.
  if (action == Qt::MoveAction) m_grid.ClearSelectedTexts();
}

bool GridDragDrop::IsOwnRowDrag(const QMimeData* data) const {
  if (data == nullptr || !data->hasText() || !data->hasFormat(kRowsFormat)) return false;
  return data->data(kRowsFormat) == QByteArray::number(reinterpret_cast<quintptr>(&m_grid)) + ' ' +
                                        QByteArray::number(QApplication::applicationPid());
}

QByteArray GridDragDrop::LocalFileList(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(kUriListFormat)) return {};
  QByteArray list = data->data(kUriListFormat);
  if (!HasLocalPath(std::string_view(list.constData(), list.size()))) return {};
  return list;
}

void GridDragDrop::Classify(const QMimeData* data) {
  m_dragData = data;
  // A source in another program may answer for its data only while the drag moves (under X, a
  // drag source driven by XTEST gives nothing at the drop): the list seen on entering is kept.
  QByteArray list = LocalFileList(data);
  if (!list.isEmpty()) m_dragFileList = std::move(list);
  m_dragFiles = !m_dragFileList.isEmpty();
  m_dragRows = !m_dragFiles && IsOwnRowDrag(data);
}

bool GridDragDrop::IsRowDropCell(CellId cell) const {
  // Rows land only on a song: not below the last row, not on the header.
  return Model().IsValid(cell.row, cell.col) && cell.row >= m_grid.GetFixedRowCount();
}

void GridDragDrop::SetDropTarget(CellId cell) {
  if (m_dropCell == cell) return;
  if (Model().IsValid(m_dropCell.row, m_dropCell.col)) {
    Model().SetCellState(m_dropCell.row, m_dropCell.col,
                         m_grid.GetCellState(m_dropCell.row, m_dropCell.col) & ~kCellDropTarget);
    m_grid.RedrawRow(m_dropCell.row);
  }
  m_dropCell = cell;
  if (Model().IsValid(cell.row, cell.col)) {
    Model().SetCellState(cell.row, cell.col,
                         m_grid.GetCellState(cell.row, cell.col) | kCellDropTarget);
    m_grid.RedrawRow(cell.row);
  }
  m_control.ForgetChangedCells();
}

void GridDragDrop::UpdateDropPosition(QPoint point, bool rows) {
  const GridGeometry geometry = m_grid.Geometry();
  const CellId cell = geometry.HitTest(point.x(), point.y());
  GridRect rect;
  if (cell.row >= 0 && geometry.CellRect(cell.row, cell.col, rect)) {
    const int half = point.y() - rect.y >= rect.Bottom() - point.y() ? 1 : 0;
    if (half != m_dropHalf) {
      m_dropHalf = half;
      m_grid.RedrawRow(cell.row);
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

int GridDragDrop::ScrollDirection(QPoint point) const {
  if (point.y() < kScrollZone) return -1;
  if (point.y() > m_grid.viewport()->height() - std::max(m_grid.GetRowHeight(1), 0)) return 1;
  return 0;
}

void GridDragDrop::ScrollTick() {
  const int direction = ScrollDirection(m_dragPoint);
  const int before = m_state.topRow;
  if (direction != 0) m_control.ScrollLines(direction);
  if (m_state.topRow == before) {
    StopScrolling();
    return;
  }
  // The rows moved under the resting pointer: so does the drop position.
  UpdateDropPosition(m_dragPoint, m_dragRows);
}

void GridDragDrop::StopScrolling() {
  m_scrollTimer.stop();
}

void GridDragDrop::Enter(QDragEnterEvent* event) {
  m_dragFileList.clear();
  Classify(event->mimeData());
  if (!m_state.dragAndDrop || (!m_dragFiles && !m_dragRows)) {
    event->ignore();
    return;
  }
  Move(event);
  // The drag is taken even where it cannot land (the header, below the last row), so that the
  // moves that follow still arrive; such a spot offers no action.
  if (!event->isAccepted()) {
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
}

void GridDragDrop::Move(QDragMoveEvent* event) {
  const QMimeData* data = event->mimeData();
  // The kind of a drag is looked at once, when it enters: a file list can be long.
  if (data != m_dragData) Classify(data);
  const bool files = m_dragFiles;
  const bool rows = m_dragRows;
  if (!m_state.dragAndDrop || (!files && !rows)) {
    event->ignore();
    return;
  }
  const QPoint point = event->position().toPoint();
  m_dragPoint = point;
  // Near the edges the list scrolls, so that rows can be dropped out of view, and it goes on
  // scrolling while the pointer rests there.
  const int direction = ScrollDirection(point);
  if (direction != 0) {
    m_control.ScrollLines(direction);
    if (!m_scrollTimer.isActive()) m_scrollTimer.start();
  } else {
    StopScrolling();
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

void GridDragDrop::Leave(QDragLeaveEvent* event) {
  StopScrolling();
  m_dragFileList.clear();
  m_dragData = nullptr;
  SetDropTarget({});
  m_control.SyncOwner();
  event->accept();
}

void GridDragDrop::Drop(QDropEvent* event) {
  StopScrolling();
  const QMimeData* data = event->mimeData();
  Classify(data);
  m_dragData = nullptr;
  const bool files = m_dragFiles;
  const bool rows = m_dragRows;
  if (!m_state.dragAndDrop || (!files && !rows)) {
    event->ignore();
    return;
  }
  UpdateDropPosition(event->position().toPoint(), rows);
  const CellId dropCell = m_dropCell;
  m_state.SetMouseMode(MouseMode::kNothing);
  SetDropTarget({});
  m_dropCell = dropCell;
  m_control.SyncOwner();
  if (rows) {
    if (!IsRowDropCell(dropCell)) {
      // Rows dropped where no song is would be moved nowhere sensible: nothing moves.
      m_dropCell = {};
      event->ignore();
      return;
    }
    m_dropKind = DropKind::kRows;
    if (IGridOwner* owner = m_state.Owner()) owner->MoveSelectedRows(dropCell.row, m_dropHalf == 1);
    // The rows moved inside the grid: the source must not cut anything.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    return;
  }
  // The paths keep the file system's own bytes (UTF-8 names arrive as UTF-8).
  const QByteArray list = std::exchange(m_dragFileList, {});
  const std::vector<std::string> paths =
      LocalPathsFromUriList(std::string_view(list.constData(), list.size()));
  m_dropKind = DropKind::kFiles;
  if (IGridOwner* owner = m_state.Owner()) owner->AddDroppedFiles(paths);
  event->setDropAction(Qt::CopyAction);
  event->accept();
}
