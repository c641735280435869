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
#include "view/HeaderStatic.h"
#include "view/ViewComboBox.h"

// The controls of template 201, made at their design positions; CMusicDlgResize.cpp lays them out
// from there.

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
  m_songName = new HeaderStatic(1, this);
  m_locationName = new HeaderStatic(2, this);
  m_locationName->setText(QStringLiteral("MP3"));
  m_details = new DetailsPanel(this);
  m_addButton = new QPushButton(QStringLiteral("Add S&ong... "), this);
  m_removeButton = new QPushButton(QStringLiteral("&Remove..."), this);
  m_totalTime = new QLabel(QStringLiteral("Total Time:"), this);
  m_totalTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = font;
  bold.setBold(true);
  for (QLabel* label : {m_showLabel, m_locationLabel, m_totalTime}) label->setFont(bold);
  for (QPushButton* button : {m_addButton, m_removeButton}) button->setAutoDefault(false);

  m_logo = LogoImage();
  m_listTab = ListTabImage();

  m_showCombo->onDropDown = [this] { OnShowDropDown(); };
  m_showCombo->onCloseUp = [this] { OnShowCloseUp(); };
  connect(m_showCombo, &QComboBox::activated, this, [this](int) { OnShowChange(); });
  connect(m_locationCombo, &QComboBox::activated, this, [this](int) { OnDefaultLocationChange(); });

  // Below the design size the view is cut off, as in any host window, rather than squeezed.
  resize(DesignSize());
  StartLayout();
}

QSize CMusicDlg::DesignSize() const {
  return {m_units.X(kTemplateSize.width), m_units.Y(kTemplateSize.height)};
}

QRect CMusicDlg::DesignRect(int id) const {
  const DialogRect rect = m_units.ToPixels(TemplatePosition(id).value_or(DialogRect{}));
  return {rect.x, rect.y, rect.width, rect.height};
}

void CMusicDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}
