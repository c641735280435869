#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// One answer of the view's Find: what to list, and the library position to go to.
struct FoundSong {
  QString title;
  QString location;
  std::int32_t position = -1;
};

// The host's Find: a text and a match-case choice; every answer the current view gives is listed,
// and choosing one shows that song in its view.
class FindDialog : public QDialog {
  Q_OBJECT

 public:
  using Search = std::function<std::vector<FoundSong>(const QString& text, bool matchCase)>;
  using GoTo = std::function<void(std::int32_t position)>;

  FindDialog(Search search, GoTo goTo, QWidget* parent = nullptr);

  QLineEdit& Text() const { return *m_text; }
  QCheckBox& MatchCase() const { return *m_matchCase; }
  QPushButton& FindButton() const { return *m_find; }
  QListWidget& Answers() const { return *m_answers; }

 private:
  void RunSearch();
  void GoToRow(int row);

  Search m_search;
  GoTo m_goTo;
  QLineEdit* m_text = nullptr;
  QCheckBox* m_matchCase = nullptr;
  QPushButton* m_find = nullptr;
  QListWidget* m_answers = nullptr;
  std::vector<FoundSong> m_found;
};
