/*
 * Builds the details panel's text as labelled blocks from a song record and, when the file can be
 * read, its MP3 tag info. ReadDetailsText chooses between two texts. When there is no regular
 * file, or the file is empty, it gives the short text without a size. When the tag read fails, it
 * gives the short text with the size. Otherwise it converts and trims the tag texts and gives the
 * full text. Record fields pass through IsPlain, so a field with control characters or invalid
 * UTF-8 is dropped instead of breaking the panel's lines.
 */
#include "view/logic/DetailsText.h"

#include <sys/stat.h>

#include "metadata/Mp3Texts.h"
#include "metadata/ScopedMp3Info.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "view/logic/SongTexts.h"
#include "view/logic/TimeTexts.h"

namespace {

std::string_view PlainOrEmpty(std::string_view text) {
  // A field that is not plain becomes empty, and AppendIfAny then leaves its block out.
  return IsPlain(text) ? text : std::string_view{};
}

std::string_view InfoText(const char* text) {
  // A null tag field counts as empty.
  return text == nullptr ? std::string_view{} : text;
}

// One block: the label, ":\n", the value and, unless it ends the text, "\n".
void AppendBlock(std::string& out, int labelId, std::string_view value, bool lineFeed = true) {
  out += LoadString(labelId);
  out += ":\n";
  out += value;
  if (lineFeed) out += '\n';
}

// Lyrics from taggers on other systems break lines with "\r\n" or "\r"; the panel splits at
// "\n" alone.
std::string UnixLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r') {
      out += text[at];
      continue;
    }
    out += '\n';
    // A "\r\n" pair becomes one "\n": "a\r\nb\rc" gives "a\nb\nc".
    if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  return out;
}

void AppendIfAny(std::string& out, int labelId, std::string_view value) {
  if (!value.empty()) AppendBlock(out, labelId, value);
}

void AppendTitle(std::string& out, const SongRecord& record) {
  std::string_view title = PlainOrEmpty(text::AreaText(record.title));
  // The device name is kept in a local string, so a title view pointing into it stays valid until
  // AppendBlock. The fallbacks run title, then device name, then "No Title", and each must be
  // plain.
  const std::string device = DeviceName(record);
  if (title.empty()) title = PlainOrEmpty(device);
  if (title.empty()) title = "No Title";
  AppendBlock(out, kIdsTitleLabel, title);
}

void AppendSize(std::string& out, std::uint64_t fileSize) {
  // A zero size leaves the block out, which covers a missing file, a non-regular file and an empty
  // one.
  if (fileSize != 0) AppendBlock(out, kIdsSizeLabel, SizeText(fileSize));
}

// The size of a regular file; 0 for anything else, and without opening it, so a pipe never blocks.
std::uint64_t RegularFileSize(const std::string& path) {
  struct stat info {};
  // An empty path skips the stat call. A zero-byte regular file also gives 0.
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

bool IsPlain(std::string_view text, bool lineBreaks) {
  // Walks the text one UTF-8 sequence at a time; a length of 0 means invalid UTF-8. An empty text
  // counts as plain.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = text::Utf8SequenceLength(text, at);
    if (length == 0) return false;
    const auto first = static_cast<unsigned char>(text[at]);
    // Rejects the C0 controls and DEL. With lineBreaks set, only "\n" and "\r" are let through.
    if (length == 1 && (first < 0x20 || first == 0x7F) &&
        !(lineBreaks && (first == '\n' || first == '\r')))
      return false;
    // U+0080 to U+009F, the C1 controls.
    if (length == 2 && first == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
      return false;
    at += length;
  }
  return true;
}

std::string SongNameText(const SongRecord& record, std::string_view trackCellText) {
  // Unlike the details title, there is no IsPlain check here. The last fallback is the grid's
  // track cell text.
  const std::string_view title = text::AreaText(record.title);
  if (!title.empty()) return std::string(title);
  std::string device = DeviceName(record);
  if (!device.empty()) return device;
  return std::string(trackCellText);
}

std::string FullDetailsText(const SongRecord& record, const Mp3Info& info, std::uint64_t fileSize) {
  std::string out;
  AppendTitle(out, record);
  AppendIfAny(out, kIdsArtistLabel, PlainOrEmpty(text::AreaText(record.artist)));
  if (record.durationSeconds != 0)
    AppendBlock(out, kIdsTimeLabel, DurationText(record.durationSeconds));
  AppendSize(out, fileSize);
  AppendIfAny(out, kIdsAlbumLabel, PlainOrEmpty(text::AreaText(record.album)));
  // The year's first four characters: "2003-05-01" is shown as 2003.
  AppendIfAny(out, kIdsYearLabel, text::Utf8Prefix(InfoText(info.year), 4));
  AppendIfAny(out, kIdsTrackLabel, InfoText(info.track));
  AppendBlock(out, kIdsTypeLabel, LoadString(kIdsMp3FormatSound));
  // The bit-rate block is always written and has no trailing "\n".
  AppendBlock(out, kIdsBitRateLabel, std::to_string(info.bitRate) + LoadString(kIdsKbps), false);
  const std::string_view lyrics = InfoText(info.lyrics);
  // Lyrics are checked with line breaks allowed and converted only after they pass.
  if (!lyrics.empty() && IsPlain(lyrics, true)) {
    // Supplies the line break the bit-rate block left out.
    out += '\n';
    AppendBlock(out, kIdsLyricsLabel, UnixLineBreaks(lyrics), false);
  }
  return out;
}

std::string ShortDetailsText(const SongRecord& record, std::uint64_t fileSize) {
  std::string out;
  AppendTitle(out, record);
  AppendIfAny(out, kIdsArtistLabel, PlainOrEmpty(text::AreaText(record.artist)));
  AppendSize(out, fileSize);
  AppendIfAny(out, kIdsAlbumLabel, PlainOrEmpty(text::AreaText(record.album)));
  // The type block is always written and ends the text without a "\n". Time, year, track, bit rate
  // and lyrics are never part of this text.
  AppendBlock(out, kIdsTypeLabel, LoadString(kIdsMp3FormatSound), false);
  return out;
}

std::string ReadDetailsText(const SongRecord& record, std::string_view legacyEncoding) {
  const std::string path(text::AreaText(record.sourcePath));
  const std::uint64_t fileSize = RegularFileSize(path);
  if (fileSize == 0) return ShortDetailsText(record, 0);
  ScopedMp3Info info;
  // A failed tag read still shows the size, because the file itself exists.
  if (info.Read(path) != kMp3Ok) return ShortDetailsText(record, fileSize);
  // The tag texts are converted from the legacy encoding before they are trimmed.
  ConvertMp3Texts(info.Get(), legacyEncoding);
  TrimMp3Texts(info.Get());
  return FullDetailsText(record, info.Get(), fileSize);
}
