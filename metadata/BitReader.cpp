/*
 * Keeps one byte in m_current and hands out its bits high to low, loading the next byte from the
 * window only when all eight are used.
 */
#include "metadata/BitReader.h"

#include <algorithm>

// The window is cut to kMaxWindow so that its length fits the 16-bit m_length.
BitReader::BitReader(std::span<const std::byte> window)
    : m_window(window.first(std::min(window.size(), kMaxWindow))),
      m_length(static_cast<std::uint16_t>(m_window.size())) {}

void BitReader::Reset(std::uint16_t index) {
  m_index = index;
  m_current = 0;
  m_bitsLeft = 0;
}

std::uint32_t BitReader::Read(unsigned count) {
  std::uint32_t value = 0;
  while (count > 0) {
    if (m_bitsLeft == 0) {
      m_current = m_index < m_length ? std::to_integer<std::uint8_t>(m_window[m_index]) : 0;
      // The index stops at UINT16_MAX instead of wrapping to 0; past the window every byte reads
      // as 0 anyway.
      if (m_index < UINT16_MAX) ++m_index;
      m_bitsLeft = 8;
    }
    const unsigned take = std::min(count, m_bitsLeft);
    const unsigned shift = m_bitsLeft - take;
    // With 5 bits left and count 3, shift is 2, so bits 4 to 2 of m_current are appended to value.
    value = (value << take) | ((m_current >> shift) & ((1u << take) - 1));
    m_bitsLeft -= take;
    count -= take;
  }
  return value;
}
