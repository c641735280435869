#pragma once

#include <functional>
#include <vector>

#include "cards/LayoutFile.h"
#include "grid/ColumnFit.h"
#include "view/layout/AnchorResizer.h"
#include "view/layout/LayoutRect.h"
#include "view/layout/SplitterGeometry.h"

// The view's layout over its controls' rectangles: the start-up placement, every size change,
// the bar's drag, and the layout state that "Ziduz.dsk" keeps between sessions.
class ViewSizer {
 public:
  ViewSizer();

  // Reads the saved layout on the first size change; false when there is none.
  void SetLayoutReader(std::function<bool(ViewLayout&)> reader) { m_reader = std::move(reader); }
  // What the grid's frame and vertical scroll bar take from its width; the columns fit the rest.
  void SetGridInset(int pixels) { m_gridInset = pixels; }
  int GridInset() const { return m_gridInset; }
  // The Location column's wanted width: its longest text in the grid's font.
  void SetLocationColumnMinimum(int pixels) { m_locationMinimum = pixels; }
  // Which columns the fit stretches, as the grid's own fit does.
  void SetColumnStretch(ColumnStretch stretch) { m_stretch = std::move(stretch); }
  // The columns fitted to the grid's width, as after a size change.
  void Refit(const ControlRects& rects, std::vector<int>& columns) const;

  // Start-up, with the view's client rectangle at its design size: the bottom bar's pieces, the
  // resizer's entries and the bar's first layout.
  void Start(const LayoutRect& client, ControlRects& rects);
  // A new client size w x h. `columns` are the grid's column widths, refitted or restored.
  void Resize(int width, int height, ControlRects& rects, std::vector<int>& columns);

  // How far the bar moves when dragged by `offset`.
  int ClampDragOffset(const ControlRects& rects, int offset) const {
    return m_splitter.ClampDragOffset(rects, offset);
  }
  // The drag ended with the bar `offset` from where it started.
  void EndDrag(int offset, ControlRects& rects, std::vector<int>& columns);

  // The state to save, with the grid's current column widths.
  ViewLayout LayoutToSave(const std::vector<int>& columns) const;
  const ViewLayout& Layout() const { return m_layout; }

 private:
  void PlaceSplitterAtShare(int width, ControlRects& rects) const;
  void FitColumns(const ControlRects& rects, std::vector<int>& columns) const;
  bool RestoreSplitter(int width, int height, ControlRects& rects) const;
  void RememberSplitter(const ControlRects& rects);

  AnchorResizer m_resizer;
  SplitterGeometry m_splitter;
  ViewLayout m_layout;
  std::function<bool(ViewLayout&)> m_reader;
  int m_gridInset = 0;
  int m_locationMinimum = 64;
  ColumnStretch m_stretch;
  bool m_sized = false;
};
