#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

// The help page shown in a window of our own, for a desktop that has no program for web pages:
// the page is ours, so a person still gets to read it.
class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  HelpWindow(const std::string& html, const std::string& topic, QWidget* parent);
  QTextBrowser& Browser() const { return *m_browser; }

 private:
  QTextBrowser* m_browser;
};
