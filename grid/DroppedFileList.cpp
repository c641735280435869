/*
 * Packs accepted paths, each ended by a zero byte, into one buffer and counts them.
 */
#include "grid/DroppedFileList.h"

void DroppedFileList::Add(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return;
  m_buffer.append(path);
  m_buffer.push_back('\0');
  ++m_count;
}

void DroppedFileList::Clear() {
  m_buffer.clear();
  m_count = 0;
}
