#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// What an in-place editor hands back when it ends.
struct GridEditEnd {
  int row = -1;
  int col = -1;
  std::string text;
  int index = -1;          // chosen item of a choice list, -1 for none
  std::uint32_t data = 0;  // the chosen item's data
  int key = 0;             // the key that ended editing, 0 for none
  bool choiceList = false;
};

// How an in-place editor ends, without knowing the grid: it gives the keyboard back to the grid
// and reports what was chosen or typed.
class InPlaceEditEnd {
 public:
  InPlaceEditEnd(QWidget* grid, std::function<void(const GridEditEnd&)> report)
      : m_grid(grid), m_report(std::move(report)) {}

  // Called while the editor is still shown: hiding a widget that has the focus would pass it
  // on along the window's focus chain (to the next button), away from the songs. A control the
  // user has just given the focus to keeps it.
  void ReturnFocus(const QWidget* editor) const;
  // Does nothing once the grid is gone.
  void Report(const GridEditEnd& end) const;

 private:
  QPointer<QWidget> m_grid;
  std::function<void(const GridEditEnd&)> m_report;
};
