#pragma once

#include <cstdint>

#include "metadata/Mp3Info.h"
#include "metadata/MpegFrame.h"
#include "platform/File.h"

// The reference frame of a stream and what the first stage worked out from it.
struct StreamReference {
  MpegFrameInfo frame;
  std::uint16_t sampleRateIndex = 0;
  std::uint64_t fileSize = 0;
  std::uint64_t audioBytes = 0;  // file size - frame offset - ID3v2 tag size
  std::uint32_t estimateSeconds = 0;
};

// First stage: finds the first frame in the 10,240 bytes at `start` and, in the next 10,240, a
// frame of a higher sample rate that may replace it as the reference; fills bit rate, sample
// rate, channels and the constant-bit-rate play time. Returns kMp3Ok or kMp3BadStream (no frame,
// or the first sync is not Layer III).
int AnalyseStreamStart(const platform::File& file, std::uint64_t fileSize, std::uint64_t start,
                       std::uint64_t tagSize, Mp3Info& info, StreamReference& reference);

// Second stage: counts the frames (from a "Xing" header in the first 4,096 bytes, else by walking
// the file), sets the play time from the count and, when the estimate was more than 2 seconds off,
// the average bit rate.
void RefineFrameCount(const platform::File& file, const StreamReference& reference, Mp3Info& info);
