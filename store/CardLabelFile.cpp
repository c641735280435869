/*
 * Reads and writes the card label list: a four-byte little-endian count followed by fixed-size
 * entries that the record codec decodes and encodes. Reading opens the file with all sharing
 * allowed, takes the count, and then reads no more entries than the file's size can hold. Writing
 * builds the whole file image in memory and hands it to the safe writer.
 */
#include "store/CardLabelFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "platform/File.h"
#include "platform/SafeFileWriter.h"
#include "store/RecordCodec.h"

int ReadCardLabelFile(const std::string& path, std::vector<CardLabelEntry>& out) {
  out.clear();
  platform::File file;
  if (const int error =
          platform::File::Open(path, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                               platform::FileCreate::kOpenExisting, file))
    return error;
  std::array<std::byte, 4> countBytes{};
  std::size_t got = 0;
  if (const int error = file.Read(countBytes, got)) return error;
  const auto count = platform::ByteReader(std::span(countBytes).first(got)).ReadLittle32();
  // A file shorter than four bytes gives no count, so this returns success with no entries.
  if (!count) return 0;

  // The count is trusted only as far as the file holds whole entries: nothing is allocated for
  // entries that are not there.
  std::uint64_t size = 0;
  if (const int error = file.Size(size)) return error;
  if (size < countBytes.size()) return 0;  // cut short meanwhile by another program
  // For example, a 191-byte file holds (191 - 4) / 59 = 3 whole entries, so a count of 1000 reads
  // only 3.
  const std::uint64_t whole = (size - countBytes.size()) / kCardLabelEntrySize;
  const auto entries = static_cast<std::size_t>(std::min<std::uint64_t>(*count, whole));
  std::vector<std::byte> bytes(entries * kCardLabelEntrySize);
  if (const int error = file.Read(bytes, got)) return error;
  platform::ByteReader in{std::span(bytes).first(got)};
  // This reserves by the bytes actually read, since the read may return fewer than were asked for.
  out.reserve(got / kCardLabelEntrySize);
  // A partial last entry is ignored.
  while (const auto entry = in.Take<kCardLabelEntrySize>())
    DecodeCardLabelEntry(*entry, out.emplace_back());
  return 0;
}

int WriteCardLabelFile(const std::string& path, const std::vector<CardLabelEntry>& entries) {
  // For example, two entries make a 4 + 2 × 59 = 122-byte image.
  std::vector<std::byte> bytes(4 + entries.size() * kCardLabelEntrySize);
  const auto count = static_cast<std::uint32_t>(entries.size());
  byteorder::StoreLittle32(bytes.data(), count);
  for (std::size_t i = 0; i < entries.size(); ++i)
    EncodeCardLabelEntry(
        entries[i],
        std::span(bytes).subspan(4 + i * kCardLabelEntrySize).first<kCardLabelEntrySize>());
  return platform::WriteFileSafely(path, bytes);
}
