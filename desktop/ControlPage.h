#pragma once

#include <QWidget>
#include <functional>

// The page that holds an extension's control: its widget is the control's window, and each
// resize is told to the control as new bounds.
class ControlPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  void SetResizeCallback(std::function<void(const QRect&)> callback) {
    m_onResize = std::move(callback);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void(const QRect&)> m_onResize;
};
