#include "metadata/ReadMp3Info.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>

#include "metadata/AppendedTag.h"
#include "metadata/Id3v1Tag.h"
#include "metadata/Id3v2Tag.h"
#include "metadata/MpegStream.h"
#include "platform/File.h"

namespace {

// The footer of an ID3v2.4 tag, when it has one.
std::uint64_t FooterSize(const Id3v2Header& header) {
  const bool footer = header.majorVersion == 4 && (header.flags & kId3v2FlagFooter) != 0;
  return footer ? kId3v2HeaderSize : 0;
}

// Where the audio starts behind an ID3v2.4 tag that is not read (undefined flags): its first sync
// is usually inside the tag (a UTF-16 byte-order mark, picture data), so the search starts after
// it.
bool SkipVersion4Tag(const Id3v2Header& header, std::uint64_t& start, std::uint64_t& tagSize) {
  if (header.majorVersion != 4 || !header.sizeIsSynchsafe) return false;
  tagSize = header.size;
  start = kId3v2HeaderSize + header.size + FooterSize(header);
  return true;
}

}  // namespace

int ReadMp3Info(const std::string& path, Mp3Info& out) {
  out = Mp3Info{};
  platform::File file;
  if (platform::File::Open(path, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                           platform::FileCreate::kOpenExisting, file) != 0)
    return kMp3CannotOpen;
  std::uint64_t fileSize = 0;
  file.Size(fileSize);

  std::array<std::byte, kId3v2HeaderSize> start;
  std::size_t got = 0;
  file.ReadAt(0, start, got);
  Id3v2Header header;
  const int headerResult = DecodeId3v2Header(std::span(start.data(), got), header);

  std::uint64_t streamStart = 0;
  std::uint64_t tagSize = 0;
  if (headerResult == kMp3Ok) {
    tagSize = header.size;
    // A declared size beyond the end of the file: only what is there is read and parsed.
    const std::uint64_t present = fileSize > kId3v2HeaderSize ? fileSize - kId3v2HeaderSize : 0;
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(header.size, present));
    std::unique_ptr<std::byte[]> tag(new (std::nothrow) std::byte[wanted]);
    if (tag == nullptr) return kMp3NoMemory;
    file.ReadAt(kId3v2HeaderSize, std::span(tag.get(), wanted), got);
    ParseId3v2Frames(std::span(tag.get(), got), header, out);
    out.id3v2Major = header.majorVersion;
    streamStart = kId3v2HeaderSize + got + (got == header.size ? FooterSize(header) : 0);
  } else if (headerResult == kMp3TagVersion || headerResult == kMp3TagFlags) {
    SkipVersion4Tag(header, streamStart, tagSize);
  }

  StreamReference reference;
  if (const int stream = AnalyseStreamStart(file, fileSize, streamStart, tagSize, out, reference))
    return stream;

  int result = headerResult;
  // ID3v2.2 and ID3v2.3 tags stand alone; behind ID3v2.4, whose texts are not cut at 30 bytes, an
  // ID3v1 tag fills in what it lacks. Without a tag at the start, an ID3v2.4 tag may come at the
  // end.
  bool fillIn = headerResult == kMp3Ok && header.majorVersion == 4;
  if (headerResult != kMp3Ok && ReadAppendedId3v24Tag(file, fileSize, out)) {
    out.id3v2Major = 4;
    out.id3v2Appended = true;
    result = kMp3Ok;
    fillIn = true;
  }
  if ((result != kMp3Ok || fillIn) && fileSize >= kId3v1Size) {
    std::array<std::byte, kId3v1Size> last;
    file.ReadAt(fileSize - kId3v1Size, last, got);
    if (got == kId3v1Size) {
      const int id3v1 = fillIn ? FillFromId3v1(last, out) : ParseId3v1(last, out);
      out.id3v1Read = id3v1 == kMp3Ok;
      if (!fillIn) result = id3v1;
    }
  }

  RefineFrameCount(file, reference, out);
  return result;
}
