/*
 * Keeps a window of the file, m_length bytes from m_start, in one buffer. View answers from it
 * directly when it can. Otherwise Refill moves the still-needed tail to the front, and Fill reads
 * on behind it.
 */
#include "metadata/SequentialReader.h"

#include <algorithm>
#include <cstring>
#include <new>

// A failed allocation leaves m_buffer null; Refill then returns empty views.
SequentialReader::SequentialReader(const platform::File& file, std::uint64_t end,
                                   std::size_t capacity)
    : m_file(file),
      m_buffer(new (std::nothrow) std::byte[capacity]),
      m_end(end),
      m_capacity(capacity) {}

void SequentialReader::Fill() {
  while (m_length < m_capacity && !m_atEnd) {
    const std::uint64_t at = m_start + m_length;
    const std::uint64_t left = at >= m_end ? 0 : m_end - at;
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(m_capacity - m_length, left));
    std::size_t got = 0;
    const int error = m_file.ReadAt(at, std::span(m_buffer.get() + m_length, wanted), got);
    m_length += got;
    // A short read just loops again; a zero-byte read or an error stops filling until the window
    // is moved elsewhere.
    if (error != 0 || got == 0) m_atEnd = true;
  }
}

std::span<const std::byte> SequentialReader::Refill(std::uint64_t offset, std::size_t count) {
  if (m_buffer == nullptr) return {};
  count = std::min(count, m_capacity);
  const std::uint64_t end = m_start + m_length;
  if (offset < m_start || offset > end) {
    // Outside what is buffered: start over there.
    m_start = offset;
    m_length = 0;
    m_atEnd = false;
  }
  if (offset + count > m_start + m_length && !m_atEnd) {
    // Example: a buffer at 1000 holds 4096 bytes and a view at 4000 is asked for. 1096 bytes move
    // to the front, and Fill reads on behind them.
    const auto keep = static_cast<std::size_t>(m_start + m_length - offset);
    std::memmove(m_buffer.get(), m_buffer.get() + (offset - m_start), keep);
    m_start = offset;
    m_length = keep;
    Fill();
  }
  const auto available = static_cast<std::size_t>(m_start + m_length - offset);
  return std::span<const std::byte>(m_buffer.get() + (offset - m_start),
                                    std::min(count, available));
}
