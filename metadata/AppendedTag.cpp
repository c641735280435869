#include "metadata/AppendedTag.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "metadata/Id3v1Tag.h"
#include "metadata/Id3v24Tag.h"
#include "metadata/Id3v2Tag.h"

namespace {

// The header or footer of an ID3v2.4 tag at `offset`, decoded; its magic must be `magic`.
bool ReadTagEdge(const platform::File& file, std::uint64_t offset, const char* magic,
                 Id3v2Header& edge) {
  std::array<std::byte, kId3v2HeaderSize> bytes;
  std::size_t got = 0;
  if (file.ReadAt(offset, bytes, got) != 0 || got != bytes.size()) return false;
  // The footer is the header with its magic reversed: decode it as a header.
  std::array<std::byte, kId3v2HeaderSize> asHeader = bytes;
  if (std::memcmp(bytes.data(), magic, 3) != 0) return false;
  std::memcpy(asHeader.data(), "ID3", 3);
  return DecodeId3v2Header(asHeader, edge) == kMp3Ok && edge.majorVersion == 4 &&
         (edge.flags & kId3v2FlagFooter) != 0;
}

// Where the footer of an appended tag would start: at the end, or before an ID3v1 tag.
bool FindFooter(const platform::File& file, std::uint64_t fileSize, std::uint64_t& footer,
                Id3v2Header& edge) {
  if (fileSize >= kId3v2HeaderSize && ReadTagEdge(file, fileSize - kId3v2HeaderSize, "3DI", edge)) {
    footer = fileSize - kId3v2HeaderSize;
    return true;
  }
  if (fileSize < kId3v1Size + kId3v2HeaderSize) return false;
  std::array<std::byte, 3> magic;
  std::size_t got = 0;
  if (file.ReadAt(fileSize - kId3v1Size, magic, got) != 0 || got != magic.size() ||
      std::memcmp(magic.data(), "TAG", 3) != 0)
    return false;
  footer = fileSize - kId3v1Size - kId3v2HeaderSize;
  return ReadTagEdge(file, footer, "3DI", edge);
}

}  // namespace

bool ReadAppendedId3v24Tag(const platform::File& file, std::uint64_t fileSize, Mp3Info& info) {
  std::uint64_t footer = 0;
  Id3v2Header footerEdge;
  if (!FindFooter(file, fileSize, footer, footerEdge)) return false;
  // The header repeats the footer's size; a tag that would start before the file does not.
  if (footer < std::uint64_t{footerEdge.size} + kId3v2HeaderSize) return false;
  const std::uint64_t start = footer - footerEdge.size - kId3v2HeaderSize;
  Id3v2Header header;
  if (!ReadTagEdge(file, start, "ID3", header) || header.size != footerEdge.size) return false;

  // The size fits the file, which was checked above, so it is never more than the file holds.
  const auto size = static_cast<std::size_t>(header.size);
  std::unique_ptr<std::byte[]> tag(new (std::nothrow) std::byte[size]);
  if (tag == nullptr) return false;
  std::size_t got = 0;
  if (file.ReadAt(start + kId3v2HeaderSize, std::span(tag.get(), size), got) != 0 || got != size)
    return false;
  ParseId3v24Frames(std::span(tag.get(), got), header.flags, info);
  return true;
}
