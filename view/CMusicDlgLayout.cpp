/*
 * Creates the music view's controls at their template positions, scaled by base units taken from
 * the desktop font, and wires the two selector lists to their handlers. CreateControls stores the
 * font's average character width and height in d->units; DesignSize and DesignRect convert
 * template sizes and positions through those units, so they rely on CreateControls having run.
 * After the controls exist, the view is resized to its design size and StartLayout is called; each
 * later resize places the controls again through PlaceControls.
 */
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
#include "view/MusicDlgPrivate.h"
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
  // The max with 1 keeps both base units positive even if the font reports zero metrics, so scaled
  // sizes are never collapsed to nothing.
  d->units.baseX = std::max(metrics.averageCharWidth(), 1);
  d->units.baseY = std::max(metrics.height(), 1);
  setMouseTracking(true);
  setAutoFillBackground(true);

  d->showLabel = new QLabel(QStringLiteral("Show:"), this);
  d->showCombo = new ViewComboBox(this);
  d->locationLabel = new QLabel(QStringLiteral("Default Location:"), this);
  d->locationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  d->locationCombo = new ViewComboBox(this);
  d->grid = new CGridCtrl(this);
  d->grid->SetControlId(kIdGrid);
  d->songName = new HeaderStatic(1, this);
  d->locationName = new HeaderStatic(2, this);
  d->locationName->setText(QStringLiteral("MP3"));
  d->details = new DetailsPanel(this);
  d->addButton = new QPushButton(QStringLiteral("Add S&ong... "), this);
  d->removeButton = new QPushButton(QStringLiteral("&Remove..."), this);
  d->totalTime = new QLabel(QStringLiteral("Total Time:"), this);
  d->totalTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = font;
  bold.setBold(true);
  for (QLabel* label : {d->showLabel, d->locationLabel, d->totalTime}) label->setFont(bold);
  for (QPushButton* button : {d->addButton, d->removeButton}) button->setAutoDefault(false);

  d->logo = LogoImage();
  d->listTab = ListTabImage();

  d->showCombo->onDropDown = [this] { OnShowDropDown(); };
  d->showCombo->onCloseUp = [this] { OnShowCloseUp(); };
  // QComboBox::activated fires only on a user's choice, so the programmatic setCurrentIndex calls
  // made during refills do not run these handlers.
  connect(d->showCombo, &QComboBox::activated, this, [this](int) { OnShowChange(); });
  connect(d->locationCombo, &QComboBox::activated, this, [this](int) { OnDefaultLocationChange(); });

  // The layout starts from the design size; StartLayout then sets the minimum the view keeps.
  resize(DesignSize());
  StartLayout();
}

QSize CMusicDlg::DesignSize() const {
  return {d->units.X(kTemplateSize.width), d->units.Y(kTemplateSize.height)};
}

QRect CMusicDlg::DesignRect(int id) const {
  // An id with no template position falls back to a default-constructed DialogRect, scaled like
  // any other.
  const DialogRect rect = d->units.ToPixels(TemplatePosition(id).value_or(DialogRect{}));
  return {rect.x, rect.y, rect.width, rect.height};
}

void CMusicDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The base resize runs first so width() and height() already hold the new size when
  // PlaceControls reads them.
  PlaceControls();
}
