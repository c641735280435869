/*
 * Derives a song row's display texts from its record fields alone. Folders are stripped with
 * AfterLastSlash and a final ".mp3" with WithoutSuffixNoCase, ignoring case. StatusImageForState
 * maps sync states to indices in the picture strip.
 */
#include "view/logic/SongTexts.h"

#include <string_view>

#include "platform/Text.h"
#include "resources/StringTable.h"
#include "store/Location.h"

namespace {

std::string_view AfterLastSlash(std::string_view path) {
  // Only '/' separates folders; a backslash stays part of the name.
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view WithoutSuffixNoCase(std::string_view name, std::string_view suffix) {
  if (name.size() >= suffix.size() &&
      text::EqualsNoCase(name.substr(name.size() - suffix.size()), suffix))
    name.remove_suffix(suffix.size());
  return name;
}

}  // namespace

std::string FallbackName(const SongRecord& record) {
  const std::string_view source = text::AreaText(record.sourcePath);
  if (!source.empty()) {
    const std::string_view name = AfterLastSlash(source);
    const std::size_t dot = name.rfind('.');
    // A source name without any dot gives an empty name, not the whole name: "track" gives "", and
    // "a.b.mp3" gives "a.b".
    if (dot == std::string_view::npos) return {};
    return std::string(name.substr(0, dot));
  }
  std::string_view name =
      WithoutSuffixNoCase(AfterLastSlash(text::AreaText(record.deviceFileName)), ".mp3");
  // The "MP3-" prefix is dropped after the suffix, so "dir/MP3-Song.MP3" gives "Song".
  if (text::StartsWithNoCase(name, "MP3-")) name.remove_prefix(4);
  return std::string(name);
}

std::string TrackText(const SongRecord& record) {
  const std::string_view artist = text::AreaText(record.artist);
  const std::string_view title = text::AreaText(record.title);
  if (artist.empty() && title.empty()) return FallbackName(record);
  // Artist "A" with an empty title gives " A"; title "T" alone gives " T".
  std::string out = " ";
  out += artist;
  if (!title.empty()) {
    if (!artist.empty()) out += " - ";
    out += title;
  }
  return out;
}

std::string LocationText(const SongRecord& record) {
  // The card ID is compared with the console ID ignoring case; any other card shows its stored
  // label.
  if (text::EqualsNoCase(LocationCardId(record), kConsoleCardId)) return LoadString(kIdsConsole);
  return std::string(LocationLabel(record));
}

std::string DeviceName(const SongRecord& record) {
  return std::string(
      WithoutSuffixNoCase(AfterLastSlash(text::AreaText(record.deviceFileName)), ".mp3"));
}

int StatusImageForState(std::uint32_t syncState) {
  switch (syncState) {
    case 1:
      return kImageOnHandheld;
    case 2:
      return kImagePendingCopy;
    case 3:
      return kImageCross;
    case 4:
      return kImageQuestion;
    case 5:
      return kImagePadlock;
    default:
      return kImageQuestion;
  }
}
