#include "view/ViewComboBox.h"

#include <QAbstractItemView>

ViewComboBox::ViewComboBox(QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(4);
}

void ViewComboBox::SetDropDownWidth(int pixels) {
  m_dropDownWidth = pixels;
  view()->setMinimumWidth(pixels);
}

void ViewComboBox::showPopup() {
  if (onDropDown) onDropDown();
  m_popupOpen = true;
  QComboBox::showPopup();
}

void ViewComboBox::hidePopup() {
  QComboBox::hidePopup();
  // Qt also hides a list that never opened, when the box itself is hidden.
  const bool wasOpen = m_popupOpen;
  m_popupOpen = false;
  if (wasOpen && onCloseUp) onCloseUp();
}
