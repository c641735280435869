#include "desktop/DesktopStatusBar.h"

#include <QLabel>

#include "desktop/logic/DesktopTexts.h"

DesktopStatusBar::DesktopStatusBar(QWidget* parent) : QStatusBar(parent) {
  // Permanent, all of them: a passing message must not hide whose library is open.
  m_user = new QLabel(this);
  // Apart from the note beside it, which would otherwise read as one line with it.
  m_user->setContentsMargins(0, 0, 16, 0);
  addPermanentWidget(m_user);
  m_note = new QLabel(this);
  addPermanentWidget(m_note, 1);
  for (QLabel*& pane : m_panes) {
    pane = new QLabel(QStringLiteral(" "), this);
    pane->setMinimumWidth(140);
    addPermanentWidget(pane);
  }
}

void DesktopStatusBar::SetUser(const std::string& name) {
  m_user->setText(name.empty() ? QString() : QString::fromStdString(desktoplogic::UserText(name)));
}

void DesktopStatusBar::ShowSyncNote(const std::string& text, const std::string& reminder) {
  m_syncNote.Synchronized(text, reminder);
  m_note->setText(QString::fromStdString(text));
}

void DesktopStatusBar::PaneWritten(int pane, const std::string& text, bool shown) {
  if (pane == 0 && m_syncNote.ReminderWritten(text)) m_note->clear();
  if (shown) Pane(pane)->setText(QString::fromStdString(text));
}

void DesktopStatusBar::ClearSyncNote() {
  if (m_syncNote.Text().empty()) return;
  m_syncNote.Clear();
  m_note->clear();
}
