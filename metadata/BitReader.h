#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Reads a byte window most significant bit first. Bits past the window's end read as 0, so a
// header that starts near the end never reads outside the window.
class BitReader {
 public:
  // Windows never exceed this many bytes (the byte index is 16 bits wide).
  static constexpr std::size_t kMaxWindow = 10240;

  explicit BitReader(std::span<const std::byte> window);

  // Starts again at byte `index` with no bits buffered.
  void Reset(std::uint16_t index = 0);
  // The next `count` bits (at most 16).
  std::uint32_t Read(unsigned count);
  std::uint16_t ByteIndex() const { return m_index; }

 private:
  std::span<const std::byte> m_window;
  std::uint16_t m_length = 0;
  std::uint16_t m_index = 0;  // of the next byte to load
  std::uint8_t m_current = 0;
  unsigned m_bitsLeft = 0;  // unread bits of m_current
};
