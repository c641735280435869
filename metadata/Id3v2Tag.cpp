#include "metadata/Id3v2Tag.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "metadata/Id3v24Tag.h"
#include "metadata/Mp3Texts.h"
#include "platform/ByteReader.h"

namespace {

using platform::ByteReader;

constexpr std::uint8_t kFlagUnsynchronisation = 0x80;
constexpr std::uint8_t kFlagExtendedHeader = 0x40;  // ID3v2.3
constexpr std::uint8_t kFlagCompression = 0x40;     // ID3v2.2
constexpr std::uint8_t kFlagExperimental = 0x20;    // ID3v2.3 and ID3v2.4

// What a frame ID stands for: one of the texts (lyrics frames have their own layout).
struct FrameTarget {
  std::string_view id;
  Mp3Text text;
};

constexpr FrameTarget kVersion3Frames[] = {
    {"TIT2", Mp3Text::kTitle}, {"TPE1", Mp3Text::kArtist}, {"TALB", Mp3Text::kAlbum},
    {"TRCK", Mp3Text::kTrack}, {"TYER", Mp3Text::kYear},   {"USLT", Mp3Text::kLyrics},
};
constexpr FrameTarget kVersion2Frames[] = {
    {"TT2", Mp3Text::kTitle}, {"TP1", Mp3Text::kArtist}, {"TAL", Mp3Text::kAlbum},
    {"TRK", Mp3Text::kTrack}, {"TYE", Mp3Text::kYear},   {"ULT", Mp3Text::kLyrics},
};

struct FrameLayout {
  std::size_t idWidth;
  std::size_t sizeWidth;
  std::size_t flagsWidth;
  std::span<const FrameTarget> targets;
};

std::uint32_t ByteAt(std::span<const std::byte> bytes, std::size_t at) {
  return std::to_integer<std::uint32_t>(bytes[at]);
}

// Lyrics: encoding, 3 language bytes, a descriptor up to its terminator, then the text. A
// descriptor without a terminator gives no lyrics.
std::optional<std::span<const std::byte>> LyricsText(std::span<const std::byte> data) {
  constexpr std::size_t kDescriptorStart = 4;
  if (data.size() < kDescriptorStart) return std::nullopt;
  const bool singleByte = ByteAt(data, 0) == 0;
  if (singleByte) {
    for (std::size_t at = kDescriptorStart; at < data.size(); ++at)
      if (ByteAt(data, at) == 0) return data.subspan(at + 1);
  } else {
    for (std::size_t at = kDescriptorStart; at + 1 < data.size(); at += 2)
      if (ByteAt(data, at) == 0 && ByteAt(data, at + 1) == 0) return data.subspan(at + 2);
  }
  return std::nullopt;
}

void ParseFrames(ByteReader frames, const FrameLayout& layout, Mp3Info& info) {
  bool seen[kMp3TextCount] = {};
  while (frames.Remaining() > 0) {
    const auto id = frames.Take(layout.idWidth);
    const auto size = frames.ReadBigEndian(layout.sizeWidth);
    if (!id || !size || !frames.Skip(layout.flagsWidth)) return;  // header past the tag's end
    if (*size == 0) return;                                       // padding
    const auto data = frames.Take(*size);
    if (!data) return;  // a frame past the tag's end ends the scan

    const std::string_view idText(reinterpret_cast<const char*>(id->data()), id->size());
    for (const FrameTarget& target : layout.targets) {
      if (target.id != idText) continue;
      const auto index = static_cast<std::size_t>(target.text);
      if (seen[index]) break;  // only the first frame of an ID counts
      seen[index] = true;
      const std::uint32_t encoding = ByteAt(*data, 0);
      if (target.text == Mp3Text::kLyrics) {
        if (const auto text = LyricsText(*data))
          StoreMp3Text(info, target.text, encoding, *text, 2);
      } else {
        // An allocation failure leaves the text null; the scan goes on.
        StoreMp3Text(info, target.text, encoding, data->subspan(1), 2);
      }
      break;
    }
  }
}

}  // namespace

int DecodeId3v2Header(std::span<const std::byte> start, Id3v2Header& header) {
  header = Id3v2Header{};
  if (start.size() < kId3v2HeaderSize) return kMp3TagTooShort;
  ByteReader in(start);
  const auto magic = in.Take<3>();
  if (std::memcmp(magic->data(), "ID3", 3) != 0) return kMp3NoTag;
  header.majorVersion = *in.ReadU8();
  header.revision = *in.ReadU8();
  header.flags = *in.ReadU8();
  header.sizeIsSynchsafe = true;
  // ID3v2: four bytes of seven bits each, high bits clear.
  const auto size = in.Take<4>();
  for (const std::byte b : *size) {
    const auto bits = std::to_integer<std::uint32_t>(b);
    header.size = (header.size << 7) | (bits & 0x7F);
    if (bits >= 0x80) header.sizeIsSynchsafe = false;
  }
  if (header.majorVersion < 2 || header.majorVersion > 4) return kMp3TagVersion;
  // An ID3v2.4 size with a high bit set is no size at all: such a tag is not read.
  if (header.majorVersion == 4 && !header.sizeIsSynchsafe) return kMp3TagVersion;
  std::uint8_t defined = kFlagUnsynchronisation | kFlagExtendedHeader | kFlagExperimental;
  if (header.majorVersion == 2) defined = kFlagUnsynchronisation | kFlagCompression;
  if (header.majorVersion == 4) defined |= kId3v2FlagFooter;
  if ((header.flags & ~defined) != 0) return kMp3TagFlags;
  return kMp3Ok;
}

void ParseId3v2Frames(std::span<const std::byte> tag, const Id3v2Header& header, Mp3Info& info) {
  if (header.majorVersion == 4) {
    ParseId3v24Frames(tag, header.flags, info);
    return;
  }
  // Unsynchronised ID3v2.2 and ID3v2.3 tags are parsed as stored.
  ByteReader frames(tag);
  if (header.majorVersion == 2) {
    if (header.flags & kFlagCompression) return;
    ParseFrames(frames, {3, 3, 0, kVersion2Frames}, info);
    return;
  }
  if (header.flags & kFlagExtendedHeader) {
    // The extended header's own size field is not used: 14 bytes with CRC data, else 10.
    ByteReader extended = frames;
    const auto firstFlags = extended.Skip(4) ? extended.ReadU8() : std::nullopt;
    if (!firstFlags) return;
    if (!frames.Skip(*firstFlags & 0x80 ? 14 : 10)) return;
  }
  ParseFrames(frames, {4, 4, 2, kVersion3Frames}, info);
}
