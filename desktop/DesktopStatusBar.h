#pragma once

#include <QStatusBar>
#include <string>

#include "desktop/logic/SyncNote.h"

class QLabel;

// The desktop's status bar: the open user's name, a note of the desktop's own (what its first
// start set up, what the last Synchronize did), and the host's two panes, which the current view
// writes: pane 0 the reminder that changes wait for a sync, pane 1 the focused song's place.
class DesktopStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit DesktopStatusBar(QWidget* parent = nullptr);

  QLabel* User() const { return m_user; }
  QLabel* Note() const { return m_note; }
  QLabel* Pane(int pane) const { return m_panes[pane == 1 ? 1 : 0]; }

  void SetUser(const std::string& name);
  // A Synchronize's outcome, kept while the view's reminder pane stays as `reminder`.
  void ShowSyncNote(const std::string& text, const std::string& reminder);
  // A host pane was written, whether its view is current (`shown`) or not.
  void PaneWritten(int pane, const std::string& text, bool shown);
  // The note was about a library no longer shown.
  void ClearSyncNote();

 private:
  QLabel* m_user = nullptr;
  QLabel* m_note = nullptr;
  QLabel* m_panes[2] = {nullptr, nullptr};
  desktoplogic::SyncNote m_syncNote;
};
