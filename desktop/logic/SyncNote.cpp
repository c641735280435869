#include "desktop/logic/SyncNote.h"

#include <algorithm>
#include <utility>

namespace desktoplogic {

namespace {

// The view blanks a pane with a space.
std::string Trimmed(const std::string& text) {
  const auto first = std::find_if(text.begin(), text.end(), [](char c) { return c != ' '; });
  const auto last = std::find_if(text.rbegin(), text.rend(), [](char c) { return c != ' '; });
  if (first == text.end()) return {};
  return std::string(first, last.base());
}

}  // namespace

void SyncNote::Synchronized(std::string text, std::string reminder) {
  m_text = std::move(text);
  m_reminder = Trimmed(reminder);
}

bool SyncNote::ReminderWritten(const std::string& reminder) {
  // The view writes the same pane on every refresh; only a different text is a change.
  if (m_text.empty() || Trimmed(reminder) == m_reminder) return false;
  Clear();
  return true;
}

void SyncNote::Clear() {
  m_text.clear();
  m_reminder.clear();
}

}  // namespace desktoplogic
