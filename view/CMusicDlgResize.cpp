#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "cards/CCardLabels.h"
#include "cards/LayoutFile.h"
#include "grid/CGridCtrl.h"
#include "grid/ColumnFit.h"
#include "grid/HostColors.h"
#include "resources/StringTable.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/HeaderStatic.h"
#include "view/MusicDlgPrivate.h"
#include "view/SplitterBar.h"
#include "view/ViewComboBox.h"
#include "view/layout/PaintGeometry.h"
#include "view/layout/ViewPlacement.h"
#include "view/logic/TimeTexts.h"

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

// 99999:59:59, the widest total the view makes room for.
constexpr std::uint64_t kLongestTotal = 99999ULL * 3600 + 59 * 60 + 59;
// What a Track text shows at the least: enough of a title to tell songs apart.
constexpr int kReadableTrackCharacters = 20;
// The grid's text margin on either side of a cell's text.
constexpr int kColumnTextMargin = 3;

}  // namespace

QWidget* CMusicDlg::ControlWidget(int id) const {
  switch (id) {
    case kIdShowLabel:
      return d->showLabel;
    case kIdShowCombo:
      return d->showCombo;
    case kIdDefaultLocationLabel:
      return d->locationLabel;
    case kIdDefaultLocationCombo:
      return d->locationCombo;
    case kIdGrid:
      return d->grid;
    case kIdSplitter:
      return d->splitter;
    case kIdSongName:
      return d->songName;
    case kIdLocationName:
      return d->locationName;
    case kIdDetailsPanel:
      return d->details;
    case kIdAddSong:
      return d->addButton;
    case kIdRemove:
      return d->removeButton;
    case kIdTotalTime:
      return d->totalTime;
    default:
      return nullptr;  // the places the view paints itself, and the hidden rich edit
  }
}

std::vector<int> CMusicDlg::ColumnWidths() const {
  std::vector<int> widths;
  for (int col = 0; col < d->grid->GetColumnCount(); ++col)
    widths.push_back(d->grid->GetColumnWidth(col));
  return widths;
}

void CMusicDlg::StartLayout() {
  d->splitter = new SplitterBar(this);
  d->splitter->clampOffset = [this](int offset) {
    return d->sizer.ClampDragOffset(d->rects, offset);
  };
  d->splitter->onDragEnd = [this](int offset) { EndSplitterDrag(offset); };
  if (auto* name = qobject_cast<HeaderStatic*>(d->songName))
    name->SetLocationHeader(qobject_cast<HeaderStatic*>(d->locationName));
  d->sizer.SetLayoutReader(ReadSavedLayout);
  d->sizer.SetGridInset(2 * d->grid->frameWidth() +
                        d->grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  // The grid's own fit and the layout's stretch the same columns.
  const ColumnStretch stretch =
      ViewColumnStretch(QFontMetrics(d->grid->font())
                            .horizontalAdvance(QString::fromUtf8(LoadString(kIdsStatusHeader))) +
                        2 * kColumnTextMargin);
  d->grid->SetColumnStretch(stretch);
  d->grid->SetFitInset(d->sizer.GridInset());
  d->sizer.SetColumnStretch(stretch);

  for (int id : {kIdShowLabel, kIdShowCombo, kIdDefaultLocationLabel, kIdDefaultLocationCombo,
                 kIdGrid, kIdSplitter, kIdSongName, kIdLocationName, kIdDetailsPlaceholder,
                 kIdAddSong, kIdRemove, kIdTotalTime})
    d->rects[id] = ToLayoutRect(DesignRect(id));
  // The template's list heights include the open list; the closed one is as high as the style
  // draws it. The labels' boxes hold their bold text in the desktop's font.
  for (int id : {kIdShowCombo, kIdDefaultLocationCombo})
    d->rects[id].bottom = d->rects[id].top + d->showCombo->sizeHint().height();
  for (QLabel* label : {d->showLabel, d->locationLabel, d->totalTime}) {
    const QFontMetrics metrics(label->font());
    const int id = label == d->showLabel       ? kIdShowLabel
                   : label == d->locationLabel ? kIdDefaultLocationLabel
                                               : kIdTotalTime;
    LayoutRect& rect = d->rects[id];
    rect.bottom = std::max(rect.bottom, rect.top + metrics.height());
    if (label != d->totalTime)
      rect.left = std::min(rect.left, rect.right - metrics.horizontalAdvance(label->text()) - 2);
  }
  d->rects[kIdShowLabel].left = std::max(d->rects[kIdShowLabel].left, 0);
  d->rects[kIdDetailsPanel] = DetailsPanelRect(d->rects[kIdDetailsPlaceholder]);
  const QSize design = DesignSize();
  d->sizer.Start({0, 0, design.width(), design.height()}, d->rects);
  SetMinimumViewSize();
  ApplyRects();
}

// Never so narrow that the selectors, the total or the Track column lose their texts.
void CMusicDlg::SetMinimumViewSize() {
  const QFontMetrics bold(d->totalTime->font());
  const QFontMetrics list(d->grid->font());
  const int margins = 2 * kColumnTextMargin;
  ViewWidthNeeds needs;
  needs.designWidth = DesignSize().width();
  needs.locationLabelText = bold.horizontalAdvance(d->locationLabel->text());
  // A library of thousands of songs runs to five digits of hours.
  needs.totalText = bold.horizontalAdvance(QString::fromStdString(TotalTimeText(kLongestTotal)));
  needs.gridInset = d->sizer.GridInset();
  needs.otherColumns =
      std::max(kMinColumnWidth,
               list.horizontalAdvance(QString::fromUtf8(LoadString(kIdsStatusHeader))) + margins) +
      LocationColumnMinimum();
  needs.trackColumn = kReadableTrackCharacters * list.averageCharWidth() + margins;
  setMinimumSize(MinimumViewWidth(d->rects, needs), DesignSize().height());
}

// Room for "Console" or the longest card label and the location list's arrow, at least the
// design's 64 pixels.
int CMusicDlg::LocationColumnMinimum() const {
  const QFontMetrics metrics(d->grid->font());
  int widest = metrics.horizontalAdvance(QString::fromUtf8(LoadString(kIdsConsole)));
  const CCardLabels& labels = d->library.Labels();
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
  d->grid->SetColumnWidth(1, columns[1]);
  d->grid->SetColumnWidth(2, columns[2]);
}

// After a refill: widths that fill the list, whether the layout's fit or the user's own, stay
// as they are, so the columns do not jump when the rows come back; others are fitted as after a
// size change. Either way the Location column keeps room for labels that may have changed.
void CMusicDlg::RefitColumns() {
  if (d->grid->GetColumnCount() < 3) return;
  std::vector<int> columns = ColumnWidths();
  const int total = std::accumulate(columns.begin(), columns.end(), 0);
  if (total != d->grid->FitWidth() - 1) {
    d->sizer.SetLocationColumnMinimum(LocationColumnMinimum());
    d->sizer.Refit(d->rects, columns);
    for (int col = 0; col < static_cast<int>(columns.size()); ++col)
      d->grid->SetColumnWidth(col, columns[col]);
  }
  KeepLocationColumnReadable();
}

// The size-change steps, once the grid has its columns.
void CMusicDlg::PlaceControls() {
  if (d->grid->GetColumnCount() < 3) return;
  std::vector<int> columns = ColumnWidths();
  d->sizer.SetLocationColumnMinimum(LocationColumnMinimum());
  d->sizer.Resize(width(), height(), d->rects, columns);
  ApplyRects();
  for (int col = 0; col < static_cast<int>(columns.size()); ++col)
    d->grid->SetColumnWidth(col, columns[col]);
  update();
}

void CMusicDlg::ApplyRects() {
  for (const auto& [id, rect] : d->rects)
    if (QWidget* control = ControlWidget(id)) control->setGeometry(ToQRect(rect));
  d->totalTime->setGeometry(
      ToQRect(TotalTimeBox(d->rects, std::max(width(), DesignSize().width()))));
  FitLocationHeader();
}

// The template's location header holds about ten characters; a longer card label takes room
// from the song name's header, up to half of it, keeping the right edge.
void CMusicDlg::FitLocationHeader() {
  const auto place = d->rects.find(kIdLocationName);
  const auto name = d->rects.find(kIdSongName);
  if (place == d->rects.end() || name == d->rects.end()) return;
  QRect box = ToQRect(place->second);
  const QFontMetrics metrics(d->locationName->font());
  const int wanted = metrics.horizontalAdvance(d->locationName->text()) + 2 * metrics.height();
  const int leftmost = name->second.left + name->second.Width() / 2;
  box.setLeft(std::min(box.left(), std::max(box.right() + 1 - wanted, leftmost)));
  d->locationName->setGeometry(box);
  d->songName->update();
}

void CMusicDlg::EndSplitterDrag(int offset) {
  std::vector<int> columns = ColumnWidths();
  d->sizer.EndDrag(offset, d->rects, columns);
  ApplyRects();
  for (int col = 0; col < static_cast<int>(columns.size()); ++col)
    d->grid->SetColumnWidth(col, columns[col]);
  update(ToQRect(SplitterRepaintRect(width(), height())));
}

void CMusicDlg::SaveLayout() const {
  const std::string path = LayoutFilePath();
  if (path.empty()) return;
  // A layout that cannot be written costs only the restore at the next start: no message.
  WriteLayoutFile(path, d->sizer.LayoutToSave(ColumnWidths()));
}

QRect CMusicDlg::LogoRect() const {
  const auto logo = d->rects.find(kIdLogo);
  return logo == d->rects.end() ? QRect() : ToQRect(logo->second);
}

void CMusicDlg::paintEvent(QPaintEvent* event) {
  ApplyHostColors();
  QWidget::paintEvent(event);
  const QColor accent = FromColorRef(GetHostColor(3));
  // The headers take the host's colours as they are now.
  for (QLabel* label : {d->songName, d->locationName})
    if (auto* header = qobject_cast<HeaderStatic*>(label)) header->SetFillColor(accent);
  if (auto* name = qobject_cast<HeaderStatic*>(d->songName))
    name->SetFrameColors(FromColorRef(GetHostColor(5)), {});
  if (auto* location = qobject_cast<HeaderStatic*>(d->locationName))
    location->SetFrameColors(accent, FromColorRef(GetHostColor(11)));

  QPainter painter(this);
  // The ground of the colours just applied: the automatic fill ran with the ones before.
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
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
  painter.fillRect(ToQRect(d->rects[kIdBottomBar]), accent);
  draw(ListTabLines(d->rects[kIdListTab]));
  draw(FrameLines(d->rects));
  if (MatchSplitterToGrid(d->rects)) d->splitter->setGeometry(ToQRect(d->rects[kIdSplitter]));
  painter.drawPixmap(ToQRect(d->rects[kIdListTab]).topLeft(), d->listTab);
  painter.drawPixmap(LogoRect().topLeft(), d->logo);
  PaintFocusRing(painter);
}
