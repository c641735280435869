#pragma once

#include <QComboBox>
#include <functional>

// A drop-down list of the view that tells it when its list opens and closes, and whose open list
// may be wider than the box itself.
class ViewComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ViewComboBox(QWidget* parent = nullptr);

  void SetDropDownWidth(int pixels);
  int DropDownWidth() const { return m_dropDownWidth; }

  std::function<void()> onDropDown;
  std::function<void()> onCloseUp;

  void showPopup() override;
  void hidePopup() override;

 private:
  int m_dropDownWidth = 0;
  bool m_popupOpen = false;
};
