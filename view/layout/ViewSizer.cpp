#include "view/layout/ViewSizer.h"

#include <algorithm>

#include "grid/ColumnFit.h"
#include "resources/DialogTemplate.h"
#include "view/layout/ViewPlacement.h"

namespace {

// Wider than any screen; a saved width past it is not one the grid had.
constexpr int kMaxSavedColumnWidth = 32767;

bool SavedColumnsUsable(const ViewLayout& layout) {
  for (int width : layout.columnWidths)
    if (width < kMinColumnWidth || width > kMaxSavedColumnWidth) return false;
  return true;
}

}  // namespace

ViewSizer::ViewSizer() : m_splitter(ViewSplitter()) {
  m_layout.viewWidth = -1;
  m_layout.viewHeight = -1;
}

void ViewSizer::Start(const LayoutRect& client, ControlRects& rects) {
  PlaceBottomControls(client, rects);
  m_resizer.Attach(client.Width(), client.Height());
  AddViewEntries(m_resizer);
  m_splitter.LayOut(rects);
}

void ViewSizer::Resize(int width, int height, ControlRects& rects, std::vector<int>& columns) {
  // Below the design size the view lays out as at the design size and is cut off, so the
  // right-pane edge and the bar do not wander over the controls on the left.
  const int layoutWidth = std::max(width, m_resizer.MinWidth());
  m_splitter.SetMinimumDistances(kSplitterMinLeft, kSplitterMinRight);
  SetSelectorWidths(layoutWidth, rects);
  m_resizer.Apply(width, height, rects);
  AlignRightPane(layoutWidth, rects);
  PlaceSplitterAtShare(layoutWidth, rects);

  bool restored = false;
  if (!m_sized) {
    m_sized = true;
    ViewLayout saved = m_layout;
    if (m_reader && m_reader(saved)) {
      m_layout = saved;
      if (m_layout.FitsView(width, height)) {
        RestoreSplitter(width, height, rects);
        if (SavedColumnsUsable(m_layout) && columns.size() >= 3) {
          columns.assign(std::begin(m_layout.columnWidths), std::end(m_layout.columnWidths));
          restored = true;
        }
      }
    }
  }
  if (!restored) {
    FitColumns(rects, columns);
    BalanceLocationColumn(columns, m_locationMinimum);
  }
  // Remembered on the first size too: a rectangle saved for another size must not be written
  // back beside this one.
  RememberSplitter(rects);
  m_layout.viewWidth = width;
  m_layout.viewHeight = height;
}

// The list's columns follow its new width, as after a resize.
void ViewSizer::EndDrag(int offset, ControlRects& rects, std::vector<int>& columns) {
  if (offset == 0) return;
  const auto bar = rects.find(kIdSplitter);
  if (bar == rects.end()) return;
  LayoutRect moved = bar->second;
  moved.left += offset;
  moved.right += offset;
  m_splitter.Move(moved, rects);
  RememberSplitter(rects);
  FitColumns(rects, columns);
  BalanceLocationColumn(columns, m_locationMinimum);
}

ViewLayout ViewSizer::LayoutToSave(const std::vector<int>& columns) const {
  ViewLayout layout = m_layout;
  for (std::size_t col = 0; col < 3 && col < columns.size(); ++col)
    layout.columnWidths[col] = columns[col];
  return layout;
}

void ViewSizer::PlaceSplitterAtShare(int width, ControlRects& rects) const {
  const auto bar = rects.find(kIdSplitter);
  if (bar == rects.end()) return;
  const int left = width * 13 / 20;
  m_splitter.Move({left, bar->second.top, left + kSplitterWidth, bar->second.bottom}, rects);
}

void ViewSizer::FitColumns(const ControlRects& rects, std::vector<int>& columns) const {
  const auto grid = rects.find(kIdGrid);
  if (grid == rects.end()) return;
  FitColumnsToWidth(columns, grid->second.Width() - m_gridInset, m_stretch);
}

void ViewSizer::Refit(const ControlRects& rects, std::vector<int>& columns) const {
  FitColumns(rects, columns);
  BalanceLocationColumn(columns, m_locationMinimum);
}

// The saved rectangle, when there is one and it lies inside the view; else the bar stays at 13/20.
bool ViewSizer::RestoreSplitter(int width, int height, ControlRects& rects) const {
  if (!m_layout.HasSplitterRect()) return false;
  const LayoutRect saved{m_layout.splitterLeft, m_layout.splitterTop, m_layout.splitterRight,
                         m_layout.splitterBottom};
  if (saved.left < 0 || saved.top < 0 || saved.right > width || saved.bottom > height ||
      saved.Width() <= 0 || saved.Height() <= 0)
    return false;
  m_splitter.Move(saved, rects);
  return true;
}

void ViewSizer::RememberSplitter(const ControlRects& rects) {
  const auto bar = rects.find(kIdSplitter);
  if (bar == rects.end()) return;
  m_layout.splitterLeft = bar->second.left;
  m_layout.splitterTop = bar->second.top;
  m_layout.splitterRight = bar->second.right;
  m_layout.splitterBottom = bar->second.bottom;
}
