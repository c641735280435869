#include "store/CardLabelFile.h"

#include <algorithm>
#include <cstdint>

#include "platform/ByteOrder.h"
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
  std::byte countBytes[4] = {};
  std::size_t got = 0;
  if (const int error = file.Read(countBytes, got)) return error;
  if (got < sizeof countBytes) return 0;
  const std::uint32_t count = byteorder::LoadLittle32(countBytes);

  std::uint64_t size = 0;
  if (const int error = file.Size(size)) return error;
  if (size < sizeof countBytes) return 0;  // cut short meanwhile by another program
  const std::uint64_t whole = (size - sizeof countBytes) / kCardLabelEntrySize;
  const auto entries = static_cast<std::size_t>(std::min<std::uint64_t>(count, whole));
  std::vector<std::byte> bytes(entries * kCardLabelEntrySize);
  if (const int error = file.Read(bytes, got)) return error;
  const std::size_t read = got / kCardLabelEntrySize;  // a partial last entry is ignored
  out.resize(read);
  for (std::size_t i = 0; i < read; ++i)
    DecodeCardLabelEntry(
        std::span(bytes).subspan(i * kCardLabelEntrySize).first<kCardLabelEntrySize>(), out[i]);
  return 0;
}

int WriteCardLabelFile(const std::string& path, const std::vector<CardLabelEntry>& entries) {
  std::vector<std::byte> bytes(4 + entries.size() * kCardLabelEntrySize);
  const auto count = static_cast<std::uint32_t>(entries.size());
  byteorder::StoreLittle32(bytes.data(), count);
  for (std::size_t i = 0; i < entries.size(); ++i)
    EncodeCardLabelEntry(
        entries[i],
        std::span(bytes).subspan(4 + i * kCardLabelEntrySize).first<kCardLabelEntrySize>());
  return platform::WriteFileSafely(path, bytes);
}
