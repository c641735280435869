#pragma once

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "tests/view/ViewTestSupport.h"

// A song with a source file on the PC.
inline SongRecord SourcedSong(std::uint32_t key, const std::string& title,
                              const std::string& sourcePath, const std::string& cardId = "0",
                              const std::string& label = "",
                              std::uint32_t syncState = kPendingCopy) {
  SongRecord record = Song(key, "", title, cardId, label, syncState);
  text::CopyToArea(record.sourcePath, sourcePath);
  return record;
}

// The live records of the library file as another program would read them.
inline std::vector<SongRecord> LibraryOnDisk(const std::string& userName = "Tester") {
  CPlaylistDB db(userName);
  std::vector<SongRecord> records;
  if (db.Open() != kDbOk || db.Load() != kDbOk) return records;
  db.Close();
  SongRecord record{};
  for (int p = 0; p < db.GetCount(); ++p)
    if (db.GetRecord(p, &record) == kDbOk) records.push_back(record);
  return records;
}

inline QStringList Titles(const std::vector<SongRecord>& records) {
  QStringList titles;
  for (const SongRecord& record : records)
    titles << QString::fromStdString(std::string(text::AreaText(record.title)));
  return titles;
}

// The centre of a cell, in the view's coordinates.
inline QPoint CellPoint(const CMusicDlg& view, int row, int col) {
  GridRect rect;
  if (!view.Grid().Geometry().CellRect(row, col, rect)) return {-1, -1};
  return view.Grid().viewport()->mapTo(&view, QPoint(rect.x + rect.width / 2, rect.y + 4));
}

// Clicks on a row's Track cell through the view's window, as a person would.
inline void ClickRow(CMusicDlg& view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseClick(view.windowHandle(), Qt::LeftButton, modifiers, CellPoint(view, row, 1));
}

// What a context menu offered: "Delete", "-", "Change Location: Console|Red card", a greyed item
// with " (grey)".
struct MenuSeen {
  bool shown = false;
  QStringList items;
};

inline QString Describe(const QAction* action) {
  if (action->isSeparator()) return QStringLiteral("-");
  QString text = action->text();
  if (action->menu() != nullptr) {
    QStringList sub;
    for (const QAction* item : action->menu()->actions()) sub << Describe(item);
    text += ": " + sub.join('|');
  }
  if (!action->isEnabled()) text += " (grey)";
  return text;
}

inline QAction* FindAction(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Notes the popup menu that is open and chooses `path` in it with the keyboard, or closes it with
// Escape; looks again a few times while none is open yet.
inline void AnswerMenu(std::shared_ptr<MenuSeen> seen, QStringList path, int triesLeft) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) {
    if (triesLeft > 0) QTimer::singleShot(10, [=] { AnswerMenu(seen, path, triesLeft - 1); });
    return;
  }
  seen->shown = true;
  for (const QAction* action : menu->actions()) seen->items << Describe(action);
  QAction* first = path.isEmpty() ? nullptr : FindAction(*menu, path[0]);
  if (first == nullptr) {
    QTest::keyClick(menu, Qt::Key_Escape);
    return;
  }
  menu->setActiveAction(first);
  if (path.size() > 1 && first->menu() != nullptr) {
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* sub = first->menu();
    sub->setActiveAction(FindAction(*sub, path[1]));
    QTest::keyClick(sub, Qt::Key_Return);
    return;
  }
  QTest::keyClick(menu, Qt::Key_Return);
}

// A right click at `point` (view coordinates), answering the menu that opens as AnswerMenu does.
inline MenuSeen RightClick(CMusicDlg& view, QPoint point, const QStringList& path = {}) {
  auto seen = std::make_shared<MenuSeen>();
  QTest::mousePress(view.windowHandle(), Qt::RightButton, Qt::NoModifier, point);
  QTimer::singleShot(0, [=] { AnswerMenu(seen, path, 20); });
  QTest::mouseRelease(view.windowHandle(), Qt::RightButton, Qt::NoModifier, point);
  QApplication::processEvents();
  return *seen;
}

// Rows dragged inside the grid and dropped on `row`, in its upper or lower half.
inline void DropSelectedRowsOn(CMusicDlg& view, int row, bool lowerHalf) {
  CGridCtrl& grid = view.Grid();
  const std::unique_ptr<QMimeData> data = grid.CreateDragData();
  GridRect rect;
  if (!grid.Geometry().CellRect(row, 1, rect)) return;
  const QPoint point(rect.x + 10, lowerHalf ? rect.Bottom() - 2 : rect.y + 2);
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragMoveEvent enter(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier,
                       QEvent::DragEnter);
  QApplication::sendEvent(grid.viewport(), &enter);
  QDragMoveEvent move(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier, QEvent::DragMove);
  QApplication::sendEvent(grid.viewport(), &move);
  QDropEvent drop(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &drop);
}

inline QList<int> SelectedRows(const CGridCtrl& grid) {
  QList<int> rows;
  for (int row = 1; row < grid.GetRowCount(); ++row)
    if (grid.IsCellSelected(row, 1)) rows << row;
  return rows;
}
