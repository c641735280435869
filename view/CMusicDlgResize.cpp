#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "cards/CCardLabels.h"
#include "cards/LayoutFile.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "resources/StringTable.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/HeaderStatic.h"
#include "view/SplitterBar.h"
#include "view/ViewComboBox.h"
#include "view/layout/PaintGeometry.h"
#include "view/layout/ViewPlacement.h"

// The view's own layout: the geometry of view/layout applied to the controls, the bar's drag,
// the view's painting, and the layout kept in "Ziduz.dsk".

namespace {

QColor FromColorRef(std::uint32_t color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

LayoutRect ToLayoutRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QRect ToQRect(const LayoutRect& rect) {
  return {rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0)};
}

bool ReadSavedLayout(ViewLayout& out) {
  const std::string path = LayoutFilePath();
  return !path.empty() && ReadLayoutFile(path, out) == 0;
}

// The gap between the Remove button and the total's text.
constexpr int kTotalGap = 8;

}  // namespace

QWidget* CMusicDlg::ControlWidget(int id) const {
  switch (id) {
    case kIdShowLabel:
      return m_showLabel;
    case kIdShowCombo:
      return m_showCombo;
    case kIdDefaultLocationLabel:
      return m_locationLabel;
    case kIdDefaultLocationCombo:
      return m_locationCombo;
    case kIdGrid:
      return m_grid;
    case kIdSplitter:
      return m_splitter;
    case kIdSongName:
      return m_songName;
    case kIdLocationName:
      return m_locationName;
    case kIdDetailsPanel:
      return m_details;
    case kIdAddSong:
      return m_addButton;
    case kIdRemove:
      return m_removeButton;
    case kIdTotalTime:
      return m_totalTime;
    default:
      return nullptr;  // the places the view paints itself, and the hidden rich edit
  }
}

std::vector<int> CMusicDlg::ColumnWidths() const {
  std::vector<int> widths;
  for (int col = 0; col < m_grid->GetColumnCount(); ++col)
    widths.push_back(m_grid->GetColumnWidth(col));
  return widths;
}

void CMusicDlg::StartLayout() {
  m_splitter = new SplitterBar(this);
  m_splitter->clampOffset = [this](int offset) { return m_sizer.ClampDragOffset(m_rects, offset); };
  m_splitter->onDragEnd = [this](int offset) { EndSplitterDrag(offset); };
  if (auto* name = qobject_cast<HeaderStatic*>(m_songName))
    name->SetLocationHeader(qobject_cast<HeaderStatic*>(m_locationName));
  m_sizer.SetLayoutReader(ReadSavedLayout);
  m_sizer.SetGridInset(2 * m_grid->frameWidth() +
                       m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

  for (int id : {kIdShowLabel, kIdShowCombo, kIdDefaultLocationLabel, kIdDefaultLocationCombo,
                 kIdGrid, kIdSplitter, kIdSongName, kIdLocationName, kIdDetailsPlaceholder,
                 kIdAddSong, kIdRemove, kIdTotalTime})
    m_rects[id] = ToLayoutRect(DesignRect(id));
  // The template's list heights include the open list; the closed one is as high as the style
  // draws it. The labels' boxes hold their bold text in the desktop's font.
  for (int id : {kIdShowCombo, kIdDefaultLocationCombo})
    m_rects[id].bottom = m_rects[id].top + m_showCombo->sizeHint().height();
  for (QLabel* label : {m_showLabel, m_locationLabel, m_totalTime}) {
    const QFontMetrics metrics(label->font());
    const int id = label == m_showLabel       ? kIdShowLabel
                   : label == m_locationLabel ? kIdDefaultLocationLabel
                                              : kIdTotalTime;
    LayoutRect& rect = m_rects[id];
    rect.bottom = std::max(rect.bottom, rect.top + metrics.height());
    if (label != m_totalTime)
      rect.left = std::min(rect.left, rect.right - metrics.horizontalAdvance(label->text()) - 2);
  }
  m_rects[kIdShowLabel].left = std::max(m_rects[kIdShowLabel].left, 0);
  m_rects[kIdDetailsPanel] = DetailsPanelRect(m_rects[kIdDetailsPlaceholder]);
  const QSize design = DesignSize();
  m_sizer.Start({0, 0, design.width(), design.height()}, m_rects);
  ApplyRects();
}

// Room for "Console" or the longest card label and the location list's arrow, at least the
// design's 64 pixels.
int CMusicDlg::LocationColumnMinimum() const {
  const QFontMetrics metrics(m_grid->font());
  int widest = metrics.horizontalAdvance(QString::fromUtf8(LoadString(kIdsConsole)));
  const CCardLabels& labels = m_library.Labels();
  std::string label;
  for (int i = 0; i < labels.GetLabelCount(); ++i)
    if (labels.LabelAt(i, label) == 1)
      widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(label)));
  return std::max(64, widest + metrics.height() + 12);
}

void CMusicDlg::KeepLocationColumnReadable() {
  std::vector<int> columns = ColumnWidths();
  if (columns.size() < 3) return;
  const int location = columns[2];
  BalanceLocationColumn(columns, LocationColumnMinimum());
  if (columns[2] == location) return;
  m_grid->SetColumnWidth(1, columns[1]);
  m_grid->SetColumnWidth(2, columns[2]);
}

// The size-change steps, once the grid has its columns.
void CMusicDlg::PlaceControls() {
  if (m_grid->GetColumnCount() < 3) return;
  std::vector<int> columns = ColumnWidths();
  m_sizer.SetLocationColumnMinimum(LocationColumnMinimum());
  m_sizer.Resize(width(), height(), m_rects, columns);
  ApplyRects();
  for (int col = 0; col < static_cast<int>(columns.size()); ++col)
    m_grid->SetColumnWidth(col, columns[col]);
  update();
}

void CMusicDlg::ApplyRects() {
  for (const auto& [id, rect] : m_rects)
    if (QWidget* control = ControlWidget(id)) control->setGeometry(ToQRect(rect));
  // The template's total reaches under the Remove button; its text is right-aligned, so its box
  // starts after the button.
  QRect total = m_totalTime->geometry();
  total.setLeft(std::max(total.left(), m_removeButton->geometry().right() + kTotalGap));
  m_totalTime->setGeometry(total);
  FitLocationHeader();
}

// The template's location header holds about ten characters; a longer card label takes room
// from the song name's header, up to half of it, keeping the right edge.
void CMusicDlg::FitLocationHeader() {
  const auto place = m_rects.find(kIdLocationName);
  const auto name = m_rects.find(kIdSongName);
  if (place == m_rects.end() || name == m_rects.end()) return;
  QRect box = ToQRect(place->second);
  const QFontMetrics metrics(m_locationName->font());
  const int wanted = metrics.horizontalAdvance(m_locationName->text()) + 2 * metrics.height();
  const int leftmost = name->second.left + name->second.Width() / 2;
  box.setLeft(std::min(box.left(), std::max(box.right() + 1 - wanted, leftmost)));
  m_locationName->setGeometry(box);
  m_songName->update();
}

void CMusicDlg::EndSplitterDrag(int offset) {
  std::vector<int> columns = ColumnWidths();
  m_sizer.EndDrag(offset, m_rects, columns);
  ApplyRects();
  for (int col = 0; col < static_cast<int>(columns.size()); ++col)
    m_grid->SetColumnWidth(col, columns[col]);
  update(ToQRect(SplitterRepaintRect(width(), height())));
}

void CMusicDlg::SaveLayout() const {
  const std::string path = LayoutFilePath();
  if (path.empty()) return;
  // A layout that cannot be written costs only the restore at the next start: no message.
  WriteLayoutFile(path, m_sizer.LayoutToSave(ColumnWidths()));
}

QRect CMusicDlg::LogoRect() const {
  const auto logo = m_rects.find(kIdLogo);
  return logo == m_rects.end() ? QRect() : ToQRect(logo->second);
}

void CMusicDlg::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  const QColor accent = FromColorRef(GetHostColor(3));
  // The headers take the host's colours as they are now.
  for (QLabel* label : {m_songName, m_locationName})
    if (auto* header = qobject_cast<HeaderStatic*>(label)) header->SetFillColor(accent);
  if (auto* name = qobject_cast<HeaderStatic*>(m_songName))
    name->SetFrameColors(FromColorRef(GetHostColor(5)), {});
  if (auto* location = qobject_cast<HeaderStatic*>(m_locationName))
    location->SetFrameColors(accent, FromColorRef(GetHostColor(11)));

  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const auto draw = [&](const std::vector<PaintLine>& lines) {
    for (const PaintLine& line : lines) {
      painter.setPen(line.color == LineColor::kWhite        ? QColor(Qt::white)
                     : line.color == LineColor::kHostColor3 ? accent
                                                            : shadow);
      painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
  };
  draw(ViewEdgeLines(width(), height()));
  painter.fillRect(ToQRect(m_rects[kIdBottomBar]), accent);
  draw(ListTabLines(m_rects[kIdListTab]));
  draw(FrameLines(m_rects));
  if (MatchSplitterToGrid(m_rects)) m_splitter->setGeometry(ToQRect(m_rects[kIdSplitter]));
  painter.drawPixmap(ToQRect(m_rects[kIdListTab]).topLeft(), m_listTab);
  painter.drawPixmap(LogoRect().topLeft(), m_logo);
}
