#pragma once

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>

#include "grid/CGridCtrl.h"
#include "grid/CellItem.h"
#include "grid/DrawTextFormat.h"
#include "grid/GridGeometry.h"
#include "tests/grid/RecordingOwner.h"
#include "tests/support/TempDesktopHome.h"

// A grid whose drags are recorded instead of run (a real drag waits for the user). `dropTarget`
// stands for the window the drag ends over and answers what it did with the data; without one
// the drag is dropped nowhere.
class TestGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  int drags = 0;
  QString dragText;
  std::function<Qt::DropAction(const QMimeData&)> dropTarget;

 protected:
  Qt::DropAction RunDrag(std::unique_ptr<QMimeData> data) override {
    ++drags;
    dragText = data->text();
    return dropTarget ? dropTarget(*data) : Qt::IgnoreAction;
  }
};

// The music view's set-up: a header row and three columns (Status, Track, Location) in list
// mode, with drag and drop, the location list in column 2 and the names in column 1; rows
// "Song 1".."Song n", all 20 pixels high, and columns 60, 200 and 120 pixels wide.
inline void FillGrid(CGridCtrl& grid, int songs) {
  grid.SetListMode(true);
  grid.EnableDragAndDrop(true);
  grid.SetEditable(true);
  grid.SetColumnCount(3);
  grid.SetRowCount(1);
  grid.SetFixedRowCount(1);
  grid.SetColumnEditType(2, kEditTypeChoice);
  grid.SetColumnRoles({.choice = 2, .name = 1});
  const char* headers[] = {"Status", "Track", "Location"};
  for (int col = 0; col < 3; ++col) {
    CellItem item;
    item.row = 0;
    item.col = col;
    item.mask = kCellMaskText | kCellMaskFormat;
    item.text = headers[col];
    item.format = kDtWordBreak;
    grid.SetCell(item);
  }
  grid.SetColumnWidth(0, 60);
  grid.SetColumnWidth(1, 200);
  grid.SetColumnWidth(2, 120);
  grid.SetRowHeight(0, 20);
  for (int i = 1; i <= songs; ++i) {
    const int row = grid.InsertRow(" ");
    grid.SetRowHeight(row, 20);
    grid.SetCellText(row, 1, "Song " + std::to_string(i));
    grid.SetCellText(row, 2, "Console");
  }
}

inline void ShowActive(QWidget& widget) {
  widget.resize(420, 300);
  widget.show();
  QApplication::setActiveWindow(&widget);
  (void)QTest::qWaitForWindowActive(&widget);
}

// Shows a grid whose client area is its whole 420 x 300 pixels: without a frame or visible scroll
// bars, whose sizes belong to the style, so that places in it are plain figures (14 rows of 20
// below a 20-pixel header).
inline void ShowClientSized(CGridCtrl& grid) {
  grid.setFrameShape(QFrame::NoFrame);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ShowActive(grid);
}

// The centre of a cell in viewport coordinates.
inline QPoint CellCentre(const CGridCtrl& grid, int row, int col) {
  GridRect rect;
  if (!grid.Geometry().CellRect(row, col, rect)) return {-1, -1};
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Mouse events go to the viewport, as the window system delivers them.
inline void SendMouse(CGridCtrl& grid, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* viewport = grid.viewport();
  QMouseEvent event(type, point, viewport->mapToGlobal(point), button, buttons, modifiers);
  QApplication::sendEvent(viewport, &event);
}

inline void Press(CGridCtrl& grid, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(grid, QEvent::MouseButtonPress, point, button, button, modifiers);
}

inline void Release(CGridCtrl& grid, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(grid, QEvent::MouseButtonRelease, point, button, Qt::NoButton, modifiers);
}

inline void Click(CGridCtrl& grid, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) {
  Press(grid, point, modifiers, button);
  Release(grid, point, modifiers, button);
}

inline void DragMove(CGridCtrl& grid, QPoint point) {
  SendMouse(grid, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
}

inline void Hover(CGridCtrl& grid, QPoint point) {
  SendMouse(grid, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
}

inline void DoubleClick(CGridCtrl& grid, QPoint point) {
  Click(grid, point);
  SendMouse(grid, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
  Release(grid, point);
}

inline void Wheel(CGridCtrl& grid, int delta) {
  QWidget* viewport = grid.viewport();
  const QPointF point(20, 60);
  QWheelEvent event(point, viewport->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
}

// Rows with at least one selected cell, top to bottom.
inline QList<int> SelectedRows(const CGridCtrl& grid) {
  QList<int> rows;
  for (int row = 0; row < grid.GetRowCount(); ++row)
    for (int col = 0; col < grid.GetColumnCount(); ++col)
      if (grid.IsCellSelected(row, col)) {
        rows << row;
        break;
      }
  return rows;
}

// What every widget test starts from: a hermetic host, and a shown grid of `songs` rows with a
// recording owner.
class GridFixture {
 public:
  void SetUp(int songs) {
    m_home = std::make_unique<TempDesktopHome>();
    m_grid = std::make_unique<TestGrid>(nullptr);
    m_owner = std::make_unique<RecordingOwner>(m_grid.get());
    m_grid->SetOwner(m_owner.get());
    FillGrid(*m_grid, songs);
    ShowClientSized(*m_grid);
  }
  void TearDown() {
    m_grid.reset();
    m_owner.reset();
    m_home.reset();
  }
  // Destroys the grid alone, leaving its owner to look at.
  void DestroyGrid() { m_grid.reset(); }
  TestGrid& Grid() { return *m_grid; }
  RecordingOwner& Owner() { return *m_owner; }

 private:
  std::unique_ptr<TempDesktopHome> m_home;
  std::unique_ptr<TestGrid> m_grid;
  std::unique_ptr<RecordingOwner> m_owner;
};
