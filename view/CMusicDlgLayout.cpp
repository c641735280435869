#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "resources/Images.h"
#include "resources/StringTable.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "view/ViewComboBox.h"

// The controls of template 201 and where they stand. Until the view's own resizer and splitter
// arrive, the controls keep their design positions at the design size; a larger view gives the
// extra width to the grid and the details (13 to 7, where the splitter will sit) and the extra
// height to both, and the controls below follow the bottom edge.

namespace {

QColor FromColorRef(std::uint32_t color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The selector row's fixed gaps, in pixels.
constexpr int kRightMargin = 16;
constexpr int kSelectorGap = 8;
constexpr int kNarrowSelector = 60;
constexpr int kWideSelectorView = 500;
constexpr int kWideSelector = 140;

}  // namespace

void CMusicDlg::CreateControls() {
  // The dialog font is the desktop's own user-interface font, and its base units place the
  // controls.
  const QFont font = QApplication::font();
  setFont(font);
  const QFontMetrics metrics(font);
  m_units.baseX = std::max(metrics.averageCharWidth(), 1);
  m_units.baseY = std::max(metrics.height(), 1);
  setMouseTracking(true);
  setAutoFillBackground(true);

  m_showLabel = new QLabel(QStringLiteral("Show:"), this);
  m_showCombo = new ViewComboBox(this);
  m_locationLabel = new QLabel(QStringLiteral("Default Location:"), this);
  m_locationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_locationCombo = new ViewComboBox(this);
  m_grid = new CGridCtrl(this);
  m_grid->SetControlId(kIdGrid);
  m_grid->viewport()->installEventFilter(this);
  m_songName = new QLabel(this);
  QFont nameFont = font;
  nameFont.setBold(true);
  nameFont.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.4 : 13);
  m_songName->setFont(nameFont);
  m_songName->setTextFormat(Qt::PlainText);
  m_locationName = new QLabel(QStringLiteral("MP3"), this);
  m_locationName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_locationName->setTextFormat(Qt::PlainText);
  m_details = new DetailsPanel(this);
  m_addButton = new QPushButton(QStringLiteral("Add S&ong... "), this);
  m_removeButton = new QPushButton(QStringLiteral("&Remove..."), this);
  m_totalTime = new QLabel(QStringLiteral("Total Time:"), this);
  m_totalTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : {m_showLabel, m_locationLabel, m_totalTime}) label->setFont(font);
  for (QPushButton* button : {m_addButton, m_removeButton}) button->setAutoDefault(false);

  m_logo = LogoImage();
  m_listTab = ListTabImage();

  m_showCombo->onDropDown = [this] { OnShowDropDown(); };
  m_showCombo->onCloseUp = [this] { OnShowCloseUp(); };
  connect(m_showCombo, &QComboBox::activated, this, [this](int) { OnShowChange(); });
  connect(m_locationCombo, &QComboBox::activated, this, [this](int) { OnDefaultLocationChange(); });
  // FIXME: Add Song and Remove run the song commands, which are not here yet.

  const QSize design = DesignSize();
  setMinimumSize(design);
  resize(design);
  PlaceControls();
}

QSize CMusicDlg::DesignSize() const {
  // The selector row needs room for both labels and both lists in the desktop's font.
  const QFontMetrics metrics(font());
  const int labels = metrics.horizontalAdvance(m_showLabel->text()) +
                     metrics.horizontalAdvance(m_locationLabel->text());
  const int row = DesignRect(kIdShowLabel).left() + labels + 2 * kNarrowSelector +
                  3 * kSelectorGap + kRightMargin;
  return {std::max(m_units.X(kTemplateSize.width), row), m_units.Y(kTemplateSize.height)};
}

QRect CMusicDlg::DesignRect(int id) const {
  const DialogRect rect = m_units.ToPixels(TemplatePosition(id).value_or(DialogRect{}));
  return {rect.x, rect.y, rect.width, rect.height};
}

void CMusicDlg::PlaceControls() {
  const QSize design = DesignSize();
  const int width = std::max(this->width(), design.width());
  const int height = std::max(this->height(), design.height());
  const int dw = width - m_units.X(kTemplateSize.width);
  const int dh = height - design.height();
  const int leftShare = dw * 13 / 20;
  // The right pane ends where the Default Location list ends.
  const int right = width - kRightMargin;

  QRect grid = DesignRect(kIdGrid);
  grid.setWidth(grid.width() + leftShare);
  grid.setHeight(grid.height() + dh);
  m_grid->setGeometry(grid);

  QRect name = DesignRect(kIdSongName);
  name.moveLeft(name.left() + leftShare);
  name.setRight(right);
  m_songName->setGeometry(name);
  QRect location = DesignRect(kIdLocationName);
  location.moveRight(right - (DesignRect(kIdSongName).right() - location.right()));
  location.moveTop(name.top() + (name.height() - location.height()) / 2);
  m_locationName->setGeometry(location);
  // The details panel covers the placeholder's rectangle, two pixels in from its left.
  QRect details = DesignRect(kIdDetailsPlaceholder);
  details.moveLeft(details.left() + leftShare + 2);
  details.setRight(right);
  details.setHeight(details.height() + dh + 1);
  m_details->setGeometry(details);

  for (auto [button, id] :
       {std::pair{m_addButton, kIdAddSong}, std::pair{m_removeButton, kIdRemove}})
    button->setGeometry(DesignRect(id).translated(0, dh));
  QRect total = DesignRect(kIdTotalTime);
  total.moveRight(right);
  total.translate(0, dh);
  // The template's total reaches under the Remove button; its text is right-aligned, so the box
  // starts after the button.
  total.setLeft(std::max(total.left(), m_removeButton->geometry().right() + kSelectorGap));
  // The label's text is the design font's; the desktop's may need a little more height.
  total.setHeight(std::max(total.height(), QFontMetrics(font()).height()));
  m_totalTime->setGeometry(total);

  PlaceSelectorRow(width);
  update();
}

// "Show:" and its list from the left, "Default Location:" and its list ending at the right pane's
// edge. The template's own positions put the second label over the first list, so the label
// stands just left of its list, and the lists narrow when the row is short.
void CMusicDlg::PlaceSelectorRow(int width) {
  const QFontMetrics metrics(font());
  const int comboHeight = m_showCombo->sizeHint().height();
  const QRect showLabelDesign = DesignRect(kIdShowLabel);
  const int top = DesignRect(kIdShowCombo).top();
  const int labelTop = top + (comboHeight - metrics.height()) / 2;

  const int showLabelWidth = metrics.horizontalAdvance(m_showLabel->text()) + 4;
  m_showLabel->setGeometry(showLabelDesign.left(), labelTop, showLabelWidth, metrics.height());
  const int showLeft =
      std::max(DesignRect(kIdShowCombo).left(), showLabelDesign.left() + showLabelWidth + 2);
  const int wanted = width >= kWideSelectorView ? kWideSelector : DesignRect(kIdShowCombo).width();
  const int locationWanted =
      width >= kWideSelectorView ? kWideSelector : DesignRect(kIdDefaultLocationCombo).width();
  const int locationLabelWidth = metrics.horizontalAdvance(m_locationLabel->text()) + 4;
  const int right = width - kRightMargin;

  // What the row has beyond the labels and gaps is shared by the two lists.
  const int room = right - showLeft - kSelectorGap - locationLabelWidth - 1;
  int showWidth = wanted;
  int locationWidth = locationWanted;
  if (showWidth + locationWidth > room) {
    locationWidth = std::max(kNarrowSelector, room - showWidth);
    showWidth = std::max(kNarrowSelector, room - locationWidth);
  }
  m_showCombo->setGeometry(showLeft, top, showWidth, comboHeight);
  m_locationCombo->setGeometry(right - locationWidth, top, locationWidth, comboHeight);
  m_locationLabel->setGeometry(right - locationWidth - 1 - locationLabelWidth, labelTop,
                               locationLabelWidth, metrics.height());
}

QRect CMusicDlg::LogoRect() const {
  return {width() - 90, height() - 19, 84, 19};
}

// The columns fill the grid's width whenever it changes; the grid's client area knows that width
// only once it has been laid out itself.
// Fitting gives all the room to the Track column; the Location column then gets back enough for
// "Console" and the list's marker (64 pixels in the design font, measured in the desktop's).
bool CMusicDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid->viewport() && event->type() == QEvent::Resize) {
    m_grid->FitColumnsToWidth();
    const int wanted = std::max(
        64, QFontMetrics(m_grid->font()).horizontalAdvance(QStringLiteral("Console")) + 40);
    const int location = m_grid->GetColumnWidth(2);
    const int track = m_grid->GetColumnWidth(1);
    if (location < wanted && track > 96 + wanted - location) {
      m_grid->SetColumnWidth(1, track - (wanted - location));
      m_grid->SetColumnWidth(2, wanted);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CMusicDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

// The bottom bar with the "List" tab and the logo, which the view draws itself.
// FIXME: the frame lines and the header statics' colours come with the view's own painting.
void CMusicDlg::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  const int barTop = height() - 22;
  painter.fillRect(QRect(58, barTop, width() - 58, 22), FromColorRef(GetHostColor(3)));
  painter.setPen(Qt::white);
  painter.drawLine(0, barTop, 57, barTop);
  painter.drawLine(0, barTop, 0, height() - 1);
  painter.drawPixmap(0, barTop, m_listTab);
  const QRect logo = LogoRect();
  painter.drawPixmap(logo.left(), logo.top(), m_logo);
}
