#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/ByteOrder.h"

namespace platform {

// Reads bytes that come from outside (a file, a tag) front to back: every read checks what is left
// first and shrinks the rest, so nothing past the end is ever looked at. A read that does not fit
// gives nothing and leaves the reader where it was.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

  std::size_t Remaining() const { return m_bytes.size(); }
  std::span<const std::byte> Rest() const { return m_bytes; }

  std::optional<std::span<const std::byte>> Take(std::size_t count) {
    if (count > m_bytes.size()) return std::nullopt;
    const auto taken = m_bytes.first(count);
    m_bytes = m_bytes.subspan(count);
    return taken;
  }

  template <std::size_t N>
  std::optional<std::span<const std::byte, N>> Take() {
    if (N > m_bytes.size()) return std::nullopt;
    const auto taken = m_bytes.first<N>();
    m_bytes = m_bytes.subspan(N);
    return taken;
  }

  bool Skip(std::size_t count) { return Take(count).has_value(); }

  std::optional<std::uint8_t> ReadU8() {
    const auto bytes = Take<1>();
    if (!bytes) return std::nullopt;
    return std::to_integer<std::uint8_t>((*bytes)[0]);
  }

  std::optional<std::uint16_t> ReadLittle16() {
    const auto bytes = Take<2>();
    if (!bytes) return std::nullopt;
    return byteorder::LoadLittle16(bytes->data());
  }

  std::optional<std::uint32_t> ReadLittle32() {
    const auto bytes = Take<4>();
    if (!bytes) return std::nullopt;
    return byteorder::LoadLittle32(bytes->data());
  }

  // A big-endian unsigned value of `width` bytes (1 to 4).
  std::optional<std::uint32_t> ReadBigEndian(std::size_t width) {
    if (width == 0 || width > 4) return std::nullopt;
    const auto bytes = Take(width);
    if (!bytes) return std::nullopt;
    std::uint32_t value = 0;
    for (const std::byte b : *bytes) value = (value << 8) | std::to_integer<std::uint32_t>(b);
    return value;
  }

 private:
  std::span<const std::byte> m_bytes;
};

}  // namespace platform
