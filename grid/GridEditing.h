#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "grid/GridEditEnd.h"

class CGridCtrl;
class GridControl;
class GridState;

// The grid's in-place editors: which one a cell opens, where it stands, and what its end does to
// the cell and the owner. One editor at a time.
class GridEditing {
 public:
  GridEditing(CGridCtrl& grid, GridState& state, GridControl& control)
      : m_grid(grid), m_state(state), m_control(control) {}

  QWidget* Editor() const { return m_editor; }
  // Opens the cell's editor by its column's edit type, when the grid and the cell allow it.
  void Start(int row, int col, const QString& firstChar);
  // Ends an open editor as if it lost the focus: what was typed or chosen is kept.
  void End();
  // Closes an open editor without taking what was typed or chosen.
  void Cancel();
  // For the grid's destructor: the editor goes without a word.
  void Discard();

 private:
  void OpenChoiceList(int row, int col);
  void OpenTextEditor(int row, int col, const QString& firstChar);
  InPlaceEditEnd EndCallback();
  void Ended(const GridEditEnd& end);

  CGridCtrl& m_grid;
  GridState& m_state;
  GridControl& m_control;
  QPointer<QWidget> m_editor;
};
