#pragma once

#include <QWidget>
#include <functional>

#include "desktop/logic/DesktopTexts.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// The host's Home page: what the program does, how to add the first songs, and a button to the
// music view when there is one.
class WelcomePage : public QWidget {
  Q_OBJECT

 public:
  explicit WelcomePage(QWidget* parent = nullptr);

  void Show(const desktoplogic::WelcomeText& text);
  void SetOpenViewCallback(std::function<void()> callback) { m_onOpenView = std::move(callback); }

  QLabel* Title() const { return m_title; }
  // The page's text, paragraphs apart by a blank line.
  QString Text() const;
  QPushButton* OpenViewButton() const { return m_openView; }

 private:
  QLabel* m_title = nullptr;
  QVBoxLayout* m_paragraphs = nullptr;
  QPushButton* m_openView = nullptr;
  std::function<void()> m_onOpenView;
};
