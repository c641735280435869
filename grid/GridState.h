#pragma once

#include <QFont>

#include "grid/GridColumnRoles.h"
#include "grid/GridModel.h"
#include "grid/MouseMode.h"

class IGridOwner;

// What the grid's parts share: the cells with their selection and focus, the switches, the
// scroll position and what the mouse is doing. CGridCtrl owns it and hands it to each part.
// The mouse mode changes only through SetMouseMode, so its writers are found by that name.
class GridState {
 public:
  // The owner, none while the grid is being destroyed.
  IGridOwner* Owner() const { return destroying ? nullptr : owner; }

  MouseMode GetMouseMode() const { return m_mouseMode; }
  void SetMouseMode(MouseMode mode) { m_mouseMode = mode; }

  GridModel model;
  IGridOwner* owner = nullptr;
  GridColumnRoles columns;
  QFont font;
  int controlId = 0;
  // The first scrolled row in view.
  int topRow = 0;

  bool redraw = true;
  bool rowResize = true;
  bool columnResize = true;
  bool dragAndDrop = false;
  bool listMode = false;
  bool modified = false;
  bool editable = true;
  bool destroying = false;

 private:
  MouseMode m_mouseMode = MouseMode::kNothing;
};
