#pragma once

#include <Qt>

class CGridCtrl;
class GridControl;
class GridState;
class GridModel;
class QKeyEvent;

// The grid's keys: the clipboard keys, the keys that move the focus and extend the selection,
// and the characters that open the focus cell's editor.
class GridKeyboard {
 public:
  GridKeyboard(CGridCtrl& grid, GridState& state, GridControl& control)
      : m_grid(grid), m_state(state), m_control(control) {}

  // False for a key the grid leaves to the default handling.
  bool KeyPress(QKeyEvent* event);

 private:
  // The grid's cells, which this part changes.
  GridModel& Model() const;
  bool MoveFocus(int key, Qt::KeyboardModifiers modifiers);

  CGridCtrl& m_grid;
  GridState& m_state;
  GridControl& m_control;
};
