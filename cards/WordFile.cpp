#include "cards/WordFile.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/WinError.h"

int ReadWordFile(const std::string& path, std::span<std::int32_t> words) {
  if (path.empty()) return win::kErrorPathNotFound;
  std::vector<std::byte> bytes;
  if (const int error = platform::ReadFilePrefix(path, words.size() * 4, bytes)) return error;
  if (bytes.size() < words.size() * 4) return win::kErrorHandleEof;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::uint32_t word = 0;
    for (int b = 3; b >= 0; --b)
      word =
          (word << 8) | std::to_integer<std::uint32_t>(bytes[i * 4 + static_cast<std::size_t>(b)]);
    words[i] = static_cast<std::int32_t>(word);
  }
  return 0;
}

int WriteWordFile(const std::string& path, std::span<const std::int32_t> words) {
  if (path.empty()) return win::kErrorPathNotFound;
  std::vector<std::byte> bytes(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto word = static_cast<std::uint32_t>(words[i]);
    for (std::size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::byte>(word >> (8 * b));
  }
  return platform::WriteFileSafely(path, bytes);
}
