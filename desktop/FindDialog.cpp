/*
 * Builds the Find dialog and joins its widgets to the two callbacks it is given. Find, or Return
 * in the text field, runs the search callback with the text and the match-case choice and lists
 * the answers. Activating a row passes that answer's position to the go-to callback. m_found keeps
 * the answers in the order of the list rows, so a row's index is also its answer's index.
 */
#include "desktop/FindDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FindDialog::FindDialog(Search search, GoTo goTo, QWidget* parent)
    : QDialog(parent), m_search(std::move(search)), m_goTo(std::move(goTo)) {
  setWindowTitle(QStringLiteral("Find"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Find &what:"), this);
  row->addWidget(label);
  m_text = new QLineEdit(this);
  // With its field as buddy the label's "&" becomes the Alt+W key instead of showing.
  label->setBuddy(m_text);
  row->addWidget(m_text, 1);
  m_find = new QPushButton(QStringLiteral("&Find"), this);
  m_find->setDefault(true);
  row->addWidget(m_find);
  layout->addLayout(row);
  m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
  layout->addWidget(m_matchCase);
  m_answers = new QListWidget(this);
  layout->addWidget(m_answers, 1);
  resize(420, 300);

  // Both routes call the same RunSearch, so a search replaces the previous list rather than adding
  // to it.
  connect(m_find, &QPushButton::clicked, this, &FindDialog::RunSearch);
  connect(m_text, &QLineEdit::returnPressed, this, &FindDialog::RunSearch);
  connect(m_answers, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { GoToRow(m_answers->row(item)); });
}

void FindDialog::RunSearch() {
  // Clearing comes first so a new search never leaves old rows next to the new answers.
  m_answers->clear();
  m_found = m_search(m_text->text(), m_matchCase->isChecked());
  for (const FoundSong& song : m_found)
    m_answers->addItem(song.location.isEmpty()
                           ? song.title
                           : QStringLiteral("%1 \u2014 %2").arg(song.title, song.location));
  // The placeholder row has no entry in m_found, so activating it does nothing in GoToRow.
  if (m_found.empty()) m_answers->addItem(QStringLiteral("No songs found."));
}

void FindDialog::GoToRow(int row) {
  // Rows outside m_found, such as the "No songs found." row or -1 from an item not in the list,
  // are ignored.
  if (row < 0 || static_cast<std::size_t>(row) >= m_found.size()) return;
  m_goTo(m_found[static_cast<std::size_t>(row)].position);
}
