#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Reads a byte span front to back, checking what is left before every read.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

  std::size_t Remaining() const { return m_bytes.size(); }
  std::span<const std::byte> Rest() const { return m_bytes; }

  // The next `count` bytes, or nothing (and no move) when fewer are left.
  std::optional<std::span<const std::byte>> Take(std::size_t count) {
    if (count > m_bytes.size()) return std::nullopt;
    const auto taken = m_bytes.first(count);
    m_bytes = m_bytes.subspan(count);
    return taken;
  }

  bool Skip(std::size_t count) { return Take(count).has_value(); }

  // A big-endian unsigned value of `width` bytes (1 to 4).
  std::optional<std::uint32_t> ReadBigEndian(std::size_t width) {
    const auto bytes = Take(width);
    if (!bytes) return std::nullopt;
    std::uint32_t value = 0;
    for (std::byte b : *bytes) value = (value << 8) | std::to_integer<std::uint32_t>(b);
    return value;
  }

 private:
  std::span<const std::byte> m_bytes;
};
