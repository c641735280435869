#pragma once

// Builders for small MP3 files made of bytes: ID3 tags, frames and frame headers (frames carry no
// audio, their bodies are zeros unless a test fills them).

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace mp3bytes {

inline std::string Be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string Synchsafe(std::uint32_t value) {
  return {static_cast<char>((value >> 21) & 0x7F), static_cast<char>((value >> 14) & 0x7F),
          static_cast<char>((value >> 7) & 0x7F), static_cast<char>(value & 0x7F)};
}

// "ID3", major version, revision 0, flags, synchsafe size of `body`, then `body`.
inline std::string Id3v2(int major, int flags, std::string_view body) {
  return std::string("ID3") + static_cast<char>(major) + '\0' + static_cast<char>(flags) +
         Synchsafe(static_cast<std::uint32_t>(body.size())) + std::string(body);
}

// An ID3v2.3 frame: 4-byte ID, big-endian size, two flag bytes, data.
inline std::string Frame3(std::string_view id, std::string_view data) {
  return std::string(id) + Be32(static_cast<std::uint32_t>(data.size())) + std::string(2, '\0') +
         std::string(data);
}

// An ID3v2.4 frame: 4-byte ID, synchsafe size, status flags 0, format flags, data.
inline std::string Frame4(std::string_view id, std::string_view data, int formatFlags = 0) {
  return std::string(id) + Synchsafe(static_cast<std::uint32_t>(data.size())) + '\0' +
         static_cast<char>(formatFlags) + std::string(data);
}

// An ID3v2.2 frame: 3-byte ID, 3-byte big-endian size, data.
inline std::string Frame2(std::string_view id, std::string_view data) {
  return std::string(id) + Be32(static_cast<std::uint32_t>(data.size())).substr(1) +
         std::string(data);
}

// The 128 bytes of an ID3v1 tag. `track` >= 0 makes it ID3v1.1 (a zero, then the track byte);
// -1 makes it ID3v1.0, whose comment runs over both bytes (here 'x' and 5).
inline std::string Id3v1(std::string_view title, std::string_view artist, std::string_view album,
                         std::string_view year, int track = -1) {
  auto area = [](std::string_view text, std::size_t size) {
    std::string out(text.substr(0, size));
    out.resize(size, '\0');
    return out;
  };
  std::string tag = "TAG" + area(title, 30) + area(artist, 30) + area(album, 30) + area(year, 4) +
                    area("a comment", 28);
  if (track >= 0)
    tag += std::string(1, '\0') + static_cast<char>(track);
  else
    tag += "x\x05";
  return tag + '\x0C';  // genre, not read
}

// An MPEG audio frame header and the frame it starts.
struct FrameSpec {
  int versionBits = 3;   // MPEG 1
  int layerBits = 1;     // Layer III
  int protection = 1;    // no CRC
  int bitRateIndex = 9;  // 128 kbit/s for MPEG 1
  int rateIndex = 0;     // 44100 Hz for MPEG 1
  int padding = 0;
  int channelMode = 0;  // stereo; 3 is single channel
};

inline std::string Header(const FrameSpec& layout) {
  return {'\xFF',
          static_cast<char>(0xE0 | (layout.versionBits << 3) | (layout.layerBits << 1) |
                            layout.protection),
          static_cast<char>((layout.bitRateIndex << 4) | (layout.rateIndex << 2) |
                            (layout.padding << 1)),
          static_cast<char>(layout.channelMode << 6)};
}

// The Layer III length of a frame, from the formula of the MPEG audio standard.
inline std::size_t FrameLength(const FrameSpec& layout) {
  static constexpr int kMpeg1Rates[] = {32,  40,  48,  56,  64,  80,  96,
                                        112, 128, 160, 192, 224, 256, 320};
  static constexpr int kMpeg2Rates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  const bool mpeg1 = layout.versionBits == 3;
  const int kbits = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[layout.bitRateIndex - 1];
  static constexpr int kMpeg1Hz[] = {44100, 48000, 32000};
  static constexpr int kMpeg2Hz[] = {22050, 24000, 16000};
  const int rate = (mpeg1 ? kMpeg1Hz : kMpeg2Hz)[layout.rateIndex];
  return static_cast<std::size_t>((mpeg1 ? 144000 : 72000) * kbits / rate + layout.padding);
}

// One whole frame: header, then zeros up to its length.
inline std::string Frame(const FrameSpec& layout) {
  std::string frame = Header(layout);
  frame.resize(FrameLength(layout), '\0');
  return frame;
}

// `count` frames of `layout`, every `paddingEvery`-th one padded (0: none).
inline std::string Frames(FrameSpec layout, int count, int paddingEvery = 0) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    layout.padding = paddingEvery > 0 && i % paddingEvery == 0 ? 1 : 0;
    out += Frame(layout);
  }
  return out;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mp3bytes
