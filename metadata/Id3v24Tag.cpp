#include "metadata/Id3v24Tag.h"

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "metadata/Mp3Texts.h"
#include "platform/ByteReader.h"
#include "platform/Text.h"

namespace {

using platform::ByteReader;

constexpr std::uint8_t kTagUnsynchronisation = 0x80;
constexpr std::uint8_t kTagExtendedHeader = 0x40;

// The second flag byte of an ID3v2.4 frame header. The bytes the flags add precede the data in
// this order: group, encryption method, data length.
constexpr std::uint8_t kFrameGrouping = 0x40;
constexpr std::uint8_t kFrameCompression = 0x08;
constexpr std::uint8_t kFrameEncryption = 0x04;
constexpr std::uint8_t kFrameUnsynchronisation = 0x02;
constexpr std::uint8_t kFrameDataLength = 0x01;

constexpr std::size_t kIdWidth = 4;
constexpr std::size_t kExtendedHeaderMinimum = 6;  // its size, flag count and one flag byte
constexpr std::size_t kYearCharacters = 4;

enum class Kind { kText, kRecordingTime, kOldYear, kLyrics };

struct FrameTarget {
  std::string_view id;
  Mp3Text text;
  Kind kind;
};

constexpr FrameTarget kFrames[] = {
    {"TIT2", Mp3Text::kTitle, Kind::kText},         {"TPE1", Mp3Text::kArtist, Kind::kText},
    {"TALB", Mp3Text::kAlbum, Kind::kText},         {"TRCK", Mp3Text::kTrack, Kind::kText},
    {"TDRC", Mp3Text::kYear, Kind::kRecordingTime}, {"TYER", Mp3Text::kYear, Kind::kOldYear},
    {"USLT", Mp3Text::kLyrics, Kind::kLyrics},
};

std::uint8_t ByteAt(std::span<const std::byte> bytes, std::size_t at) {
  return std::to_integer<std::uint8_t>(bytes[at]);
}

bool IsUtf16(std::uint8_t encoding) {
  return encoding == 1 || encoding == 2;
}

// Four bytes of seven bits each; nothing when a high bit is set.
std::optional<std::uint32_t> Synchsafe(std::span<const std::byte, 4> bytes) {
  std::uint32_t value = 0;
  for (const std::byte b : bytes) {
    const auto bits = std::to_integer<std::uint32_t>(b);
    if (bits >= 0x80) return std::nullopt;
    value = (value << 7) | bits;
  }
  return value;
}

std::uint32_t Plain(std::span<const std::byte, 4> bytes) {
  std::uint32_t value = 0;
  for (const std::byte b : bytes) value = (value << 8) | std::to_integer<std::uint32_t>(b);
  return value;
}

bool IsFrameId(std::span<const std::byte> id) {
  for (const std::byte b : id) {
    const auto c = std::to_integer<char>(b);
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Whether `size` data bytes at the start of `rest` end on the tag's end, on padding or on the ID
// of the next frame.
bool EndsOnBoundary(std::span<const std::byte> rest, std::uint32_t size) {
  if (size > rest.size()) return false;
  const auto after = rest.subspan(size);
  if (after.empty() || ByteAt(after, 0) == 0) return true;
  return after.size() >= kIdWidth && IsFrameId(after.first(kIdWidth));
}

// ID3v2.4 frame sizes are synchsafe, but some writers stored plain ones (as in ID3v2.3): the plain
// size is taken when the synchsafe one does not end on a boundary and the plain one does.
std::uint32_t FrameSize(std::span<const std::byte, 4> field, std::span<const std::byte> rest) {
  const std::uint32_t plain = Plain(field);
  const auto synchsafe = Synchsafe(field);
  if (!synchsafe) return plain;
  if (*synchsafe == plain || EndsOnBoundary(rest, *synchsafe) || !EndsOnBoundary(rest, plain))
    return *synchsafe;
  return plain;
}

// Undoes unsynchronisation into `out` (room for data.size() bytes): each 0xFF 0x00 pair was a
// lone 0xFF. Returns the bytes written.
std::size_t Resynchronise(std::span<const std::byte> data, std::byte* out) {
  std::size_t written = 0;
  for (std::size_t at = 0; at < data.size(); ++at) {
    out[written++] = data[at];
    if (ByteAt(data, at) == 0xFF && at + 1 < data.size() && ByteAt(data, at + 1) == 0) ++at;
  }
  return written;
}

// The frame's data without the bytes its flags add, resynchronised into `buffer` when it was
// unsynchronised. Nothing for compressed or encrypted frames (they are not read), for a frame too
// short for its added bytes, and when there is no memory for the copy.
std::optional<std::span<const std::byte>> FrameData(std::span<const std::byte> body,
                                                    std::uint8_t flags, bool tagUnsynchronised,
                                                    std::unique_ptr<std::byte[]>& buffer) {
  if (flags & (kFrameCompression | kFrameEncryption)) return std::nullopt;
  ByteReader in(body);
  if ((flags & kFrameGrouping) && !in.Skip(1)) return std::nullopt;
  if ((flags & kFrameDataLength) && !in.Skip(4)) return std::nullopt;
  const auto data = in.Rest();
  if (!tagUnsynchronised && !(flags & kFrameUnsynchronisation)) return data;
  buffer.reset(new (std::nothrow) std::byte[data.size()]);
  if (buffer == nullptr) return std::nullopt;
  return std::span<const std::byte>(buffer.get(), Resynchronise(data, buffer.get()));
}

void AppendSingleByteValues(std::string& out, std::span<const std::byte> text, bool firstOnly) {
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && ByteAt(text, at) != 0) continue;
    if (at > start) {
      if (!out.empty()) out += '/';
      out.append(reinterpret_cast<const char*>(text.data() + start), at - start);
      if (firstOnly) return;
    }
    start = at + 1;
  }
}

// UTF-16 values, each in the byte order of its own mark (else of the value before it; encoding 1
// without any mark is little-endian, encoding 2 big-endian), written little-endian.
void AppendUtf16Values(std::string& out, std::span<const std::byte> text, bool bigEndian,
                       bool firstOnly) {
  const std::size_t units = text.size() / 2;
  std::size_t at = 0;
  while (at < units) {
    std::size_t end = at;
    while (end < units && (ByteAt(text, 2 * end) | ByteAt(text, 2 * end + 1)) != 0) ++end;
    std::size_t start = at;
    if (start < end) {
      const std::uint8_t b0 = ByteAt(text, 2 * start);
      const std::uint8_t b1 = ByteAt(text, 2 * start + 1);
      if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) {
        bigEndian = b0 == 0xFE;
        ++start;
      }
    }
    if (start < end) {
      if (!out.empty()) out.append("/\0", 2);
      for (std::size_t unit = start; unit < end; ++unit) {
        const auto first = static_cast<char>(ByteAt(text, 2 * unit));
        const auto second = static_cast<char>(ByteAt(text, 2 * unit + 1));
        out += bigEndian ? second : first;
        out += bigEndian ? first : second;
      }
      if (firstOnly) return;
    }
    at = end + 1;
  }
}

// The values of a text frame without their terminators, empty ones left out, joined with "/"
// (or only the first one). UTF-16 comes out little-endian behind a byte-order mark; a text without
// any value is empty.
std::string JoinedText(std::span<const std::byte> text, std::uint8_t encoding, bool firstOnly) {
  std::string out;
  if (!IsUtf16(encoding)) {
    AppendSingleByteValues(out, text, firstOnly);
    return out;
  }
  AppendUtf16Values(out, text, encoding == 2, firstOnly);
  if (!out.empty()) out.insert(0, "\xFF\xFE");
  return out;
}

// The first characters of a recording time ("2003-05-01T10:00"): the year.
std::string YearOf(std::string text, std::uint8_t encoding) {
  if (IsUtf16(encoding)) {
    if (text.size() > 2 + 2 * kYearCharacters) text.resize(2 + 2 * kYearCharacters);
    return text;
  }
  if (encoding == 3) return std::string(text::Utf8Prefix(text, kYearCharacters));
  if (text.size() > kYearCharacters) text.resize(kYearCharacters);
  return text;
}

// Lyrics: 3 language bytes, a descriptor up to its terminator (a zero unit found in steps of two
// for UTF-16), then the text. A descriptor without a terminator gives nothing.
std::optional<std::span<const std::byte>> LyricsText(std::span<const std::byte> data,
                                                     std::uint8_t encoding) {
  ByteReader in(data);
  if (!in.Skip(3)) return std::nullopt;
  const std::size_t width = IsUtf16(encoding) ? 2 : 1;
  while (in.Remaining() >= width) {
    const auto unit = in.Take(width);
    bool zero = true;
    for (const std::byte b : *unit) zero = zero && b == std::byte{0};
    if (zero) return in.Rest();
  }
  return std::nullopt;
}

void StoreText(Mp3Info& info, const FrameTarget& target, std::span<const std::byte> data) {
  ByteReader in(data);
  const auto encoding = in.ReadU8();
  if (!encoding) return;
  std::string text;
  switch (target.kind) {
    case Kind::kText:
    case Kind::kOldYear:
      text = JoinedText(in.Rest(), *encoding, false);
      break;
    case Kind::kRecordingTime:
      text = YearOf(JoinedText(in.Rest(), *encoding, true), *encoding);
      break;
    case Kind::kLyrics: {
      const auto lyrics = LyricsText(in.Rest(), *encoding);
      if (!lyrics) return;
      text = JoinedText(*lyrics, *encoding, true);
      break;
    }
  }
  // An allocation failure leaves the text null; the scan goes on.
  StoreMp3Text(info, target.text, *encoding, std::as_bytes(std::span(text.data(), text.size())), 2);
}

const FrameTarget* FindTarget(std::span<const std::byte, kIdWidth> id) {
  const std::string_view idText(reinterpret_cast<const char*>(id.data()), id.size());
  for (const FrameTarget& target : kFrames)
    if (target.id == idText) return &target;
  return nullptr;
}

void ParseFrames(ByteReader frames, bool tagUnsynchronised, Mp3Info& info) {
  bool seen[kMp3TextCount] = {};
  bool yearFromRecordingTime = false;
  std::unique_ptr<std::byte[]> buffer;
  while (frames.Remaining() > 0) {
    const auto id = frames.Take<kIdWidth>();
    const auto sizeField = frames.Take<4>();
    const auto flags = frames.Take<2>();
    if (!id || !sizeField || !flags) return;  // header past the tag's end
    if (ByteAt(*id, 0) == 0) return;          // padding
    const auto body = frames.Take(FrameSize(*sizeField, frames.Rest()));
    if (!body) return;  // a frame past the tag's end ends the scan

    const FrameTarget* target = FindTarget(*id);
    if (target == nullptr) continue;
    const auto index = static_cast<std::size_t>(target->text);
    // The first frame of an ID counts; a recording time replaces a year from TYER.
    if (target->kind == Kind::kRecordingTime ? yearFromRecordingTime : seen[index]) continue;
    const auto data = FrameData(*body, ByteAt(*flags, 1), tagUnsynchronised, buffer);
    if (!data || data->empty()) continue;
    seen[index] = true;
    if (target->kind == Kind::kRecordingTime) yearFromRecordingTime = true;
    StoreText(info, *target, *data);
  }
}

}  // namespace

void ParseId3v24Frames(std::span<const std::byte> tag, std::uint8_t headerFlags, Mp3Info& info) {
  ByteReader frames(tag);
  if (headerFlags & kTagExtendedHeader) {
    // Its synchsafe size counts itself; one that does not fit the tag leaves no frames.
    ByteReader extended = frames;
    const auto field = extended.Take<4>();
    const auto size = field ? Synchsafe(*field) : std::nullopt;
    if (!size || *size < kExtendedHeaderMinimum || !frames.Skip(*size)) return;
  }
  // ID3v2.4 unsynchronises frame by frame; the header flag says that every frame is.
  ParseFrames(frames, (headerFlags & kTagUnsynchronisation) != 0, info);
}
