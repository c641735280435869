#include "view/DetailsPanel.h"

DetailsPanel::DetailsPanel(QWidget* parent) : QWidget(parent) {}
