// Feeds arbitrary files to ReadMp3Info and the text conversions (in a legacy code page picked by
// the input's last byte), and holds the one-pass frame walk to the count of the literal walk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "metadata/FrameWalk.h"
#include "metadata/LegacyEncoding.h"
#include "metadata/Mp3Texts.h"
#include "metadata/MpegFrame.h"
#include "metadata/ReadMp3Info.h"
#include "platform/File.h"
#include "tests/metadata/LiteralFrameWalk.h"

namespace {

// One scratch file per fuzzing process, rewritten for every input.
const std::string& ScratchPath() {
  static const std::string path = [] {
    std::string pattern = "/tmp/ziduz-fuzz-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    return pattern;
  }();
  return path;
}

void WriteScratch(const std::uint8_t* data, std::size_t size) {
  platform::File file;
  if (platform::File::Open(ScratchPath(), platform::FileAccess::kReadWrite,
                           platform::FileShare::kShareAll, platform::FileCreate::kOpenAlways,
                           file) != 0)
    std::abort();
  if (::ftruncate(file.Descriptor(), 0) != 0) std::abort();
  if (file.Write(std::as_bytes(std::span(data, size))) != 0) std::abort();
}

void CheckWalk(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  // Any two bytes may serve as a header word; the third byte picks version and rate.
  const FrameWalkKey key{static_cast<std::uint16_t>((data[0] << 8) | data[1]),
                         static_cast<std::uint16_t>(data[2] & 3),
                         static_cast<std::uint16_t>((data[2] >> 2) & 3)};
  platform::File file;
  if (platform::File::Open(ScratchPath(), platform::FileAccess::kRead,
                           platform::FileShare::kShareAll, platform::FileCreate::kOpenExisting,
                           file) != 0)
    std::abort();
  std::uint32_t fast = 0;
  if (!CountFramesByWalk(file, size, key, fast)) std::abort();
  if (fast != CountFramesLiterally(file, key)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MpegFrameInfo frame;
  FindFrame(std::as_bytes(std::span(data, size)), frame);

  WriteScratch(data, size);
  Mp3Info info;
  ReadMp3Info(ScratchPath(), info);
  const auto encodings = LegacyEncodings();
  ConvertMp3Texts(
      info, size == 0 ? kDefaultLegacyEncoding : encodings[data[size - 1] % encodings.size()].name);
  TrimMp3Texts(info);
  FreeMp3Info(info);

  CheckWalk(data, size);
  return 0;
}
