#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/File.h"

// Views of a file at offsets that only grow, served from one buffer that is refilled by reading
// on, so each byte is read about once.
class SequentialReader {
 public:
  // `capacity` must be at least the largest view asked for. Nothing at or past `end` (the file's
  // size when the caller looked) is read, so a device that never ends is no endless file.
  SequentialReader(const platform::File& file, std::uint64_t end, std::size_t capacity);

  bool HasBuffer() const { return m_buffer != nullptr; }
  // Up to `count` bytes at `offset`: fewer only at the end of the file (or after a read error).
  std::span<const std::byte> View(std::uint64_t offset, std::size_t count) {
    // Most views lie inside the buffer: answered here without a call.
    if (offset >= m_start && offset + count <= m_start + m_length)
      return {m_buffer.get() + (offset - m_start), count};
    return Refill(offset, count);
  }

 private:
  std::span<const std::byte> Refill(std::uint64_t offset, std::size_t count);
  void Fill();

  const platform::File& m_file;
  std::unique_ptr<std::byte[]> m_buffer;
  std::uint64_t m_end = 0;
  std::size_t m_capacity = 0;
  std::uint64_t m_start = 0;  // file offset of m_buffer[0]
  std::size_t m_length = 0;
  bool m_atEnd = false;
};
