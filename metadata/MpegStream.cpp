#include "metadata/MpegStream.h"

#include <array>
#include <cstddef>

#include "metadata/BitReader.h"
#include "metadata/FrameWalk.h"

namespace {

constexpr std::uint64_t kBytesPerSecondPerKbit = 125;

}  // namespace

int AnalyseStreamStart(const platform::File& file, std::uint64_t fileSize, std::uint64_t start,
                       std::uint64_t tagSize, Mp3Info& info, StreamReference& reference) {
  reference = StreamReference{};
  reference.fileSize = fileSize;
  std::array<std::byte, BitReader::kMaxWindow> window;
  std::size_t got = 0;
  file.ReadAt(start, window, got);
  if (got == 0) return kMp3BadStream;
  // The search never goes on past a sync that is not Layer III.
  if (FindFrame(std::span(window.data(), got), reference.frame, &reference.sampleRateIndex) !=
      kFrameFound)
    return kMp3BadStream;

  const std::uint64_t secondStart = start + got;
  file.ReadAt(secondStart, window, got);
  MpegFrameInfo second;
  std::uint16_t secondRateIndex = 0;
  if (got > 0 &&
      FindFrame(std::span(window.data(), got), second, &secondRateIndex) == kFrameFound &&
      second.sampleRate > reference.frame.sampleRate && second.bitRate != 0) {
    reference.frame = second;
    reference.sampleRateIndex = secondRateIndex;
  }

  const MpegFrameInfo& frame = reference.frame;
  info.bitRate = frame.bitRate;
  info.sampleRate = frame.sampleRate;
  info.channels = frame.channels;
  // The ID3v2 header and a trailing ID3v1 tag count as audio here.
  const std::uint64_t notAudio = frame.frameOffset + tagSize;
  reference.audioBytes = fileSize > notAudio ? fileSize - notAudio : 0;
  // Without a bit rate (free format) there is no estimate; the frame count may still give one.
  if (frame.bitRate != 0)
    reference.estimateSeconds =
        static_cast<std::uint32_t>(reference.audioBytes / (frame.bitRate * kBytesPerSecondPerKbit));
  info.durationSeconds = reference.estimateSeconds;
  return kMp3Ok;
}

void RefineFrameCount(const platform::File& file, const StreamReference& reference, Mp3Info& info) {
  // From offset 0: behind a large ID3v2 tag no "Xing" is seen and the frames are walked.
  std::array<std::byte, kWalkWindow> head;
  std::size_t got = 0;
  file.ReadAt(0, head, got);
  std::uint32_t frames = 0;
  if (const auto xingFrames = FindXingFrameCount(std::span(head.data(), got))) {
    frames = *xingFrames;
  } else {
    const FrameWalkKey key{reference.frame.headerWord, reference.frame.versionBits,
                           reference.sampleRateIndex};
    if (!CountFramesByWalk(file, reference.fileSize, key, frames))
      return;  // no buffer: the estimate stays
  }

  const MpegFrameInfo& frame = reference.frame;
  // 64-bit so that a long file's sample count cannot wrap around.
  const std::uint64_t samplesPerSecond = std::uint64_t{frame.sampleRate} * frame.channels;
  const std::uint64_t frameSeconds =
      samplesPerSecond == 0 ? 0 : std::uint64_t{frames} * frame.samplesPerFrame / samplesPerSecond;
  // No frame counted, no sample rate, or less than a second: keep the estimate and its bit rate.
  if (frameSeconds == 0) return;
  info.durationSeconds = static_cast<std::uint32_t>(frameSeconds);
  const std::uint64_t estimate = reference.estimateSeconds;
  const std::uint64_t difference =
      estimate > frameSeconds ? estimate - frameSeconds : frameSeconds - estimate;
  if (difference > 2)
    info.bitRate =
        static_cast<std::uint16_t>(reference.audioBytes / (frameSeconds * kBytesPerSecondPerKbit));
}
