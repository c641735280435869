/*
 * Turns a song's tag info into its store record and into the text of its list row; null tag texts
 * are allowed in both.
 */
#include "import/SongRecordBuilder.h"

#include "platform/Text.h"

namespace {

std::string_view Text(const char* text) {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

// A null tag leaves its area as the zero-filled record left it.
void CopyTag(char (&area)[kTagTextSize], const char* text) {
  if (text != nullptr) text::CopyToAreaUnterminated(area, kTagTextSize, text);
}

}  // namespace

SongRecord BuildSongRecord(const Mp3Info& info, const ImportLocation& location,
                           std::string_view sourcePath, std::string_view fileName) {
  SongRecord record{};
  record.orderKey = 0;  // the wanted position: the top of the library
  record.changeFlags = kSongNew;
  text::CopyToArea(record.sourcePath, sourcePath);
  CopyTag(record.artist, info.artist);
  CopyTag(record.album, info.album);
  CopyTag(record.title, info.title);
  record.durationSeconds = info.durationSeconds & 0xFFFF;
  text::CopyToArea(record.deviceFileName, fileName);
  location.WriteField(record);
  return record;
}

std::string NewRowTrackText(const Mp3Info& info, std::string_view baseName) {
  std::string track = " ";
  const bool artistShown = info.artist != nullptr && info.artist[0] != '\0';
  if (artistShown) track += info.artist;
  if (info.title != nullptr) {
    if (artistShown) track += " - ";
    track += info.title;
  }
  // With artist "A" and title "", the title is the last text present and is empty, so the row
  // shows the base name. With no title, the artist decides. With both null, Text yields an empty
  // view and the base name is used.
  const char* last = info.title != nullptr ? info.title : info.artist;
  if (Text(last).empty()) return std::string(baseName);
  return track;
}
