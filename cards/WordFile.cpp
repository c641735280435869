/*
 * Reads and writes files of little-endian 32-bit words, four bytes each, through the platform's
 * prefix reader and safe writer.
 */
#include "cards/WordFile.h"

#include <vector>

#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/WinError.h"

int ReadWordFile(const std::string& path, std::span<std::int32_t> words) {
  if (path.empty()) return win::kErrorPathNotFound;
  std::vector<std::byte> bytes;
  // Asks for only words.size()*4 bytes, so anything after them is ignored.
  if (const int error = platform::ReadFilePrefix(path, words.size() * 4, bytes)) return error;
  // Nothing is changed unless every word is there.
  if (bytes.size() < words.size() * 4) return win::kErrorHandleEof;
  platform::ByteReader in(bytes);
  for (std::int32_t& word : words) word = static_cast<std::int32_t>(in.ReadLittle32().value_or(0));
  return 0;
}

int WriteWordFile(const std::string& path, std::span<const std::int32_t> words) {
  if (path.empty()) return win::kErrorPathNotFound;
  // Three words give 12 bytes, each word stored low byte first.
  std::vector<std::byte> bytes(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i)
    byteorder::StoreLittle32(bytes.data() + i * 4, static_cast<std::uint32_t>(words[i]));
  return platform::WriteFileSafely(path, bytes);
}
