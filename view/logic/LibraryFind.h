#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/SongRecord.h"

class CCardLabels;

// What one step of the host's Find tells the host about the song it found.
struct FindAnswer {
  std::string name;      // title, else album, else file name
  std::string location;  // "Console" or the card's label
  int position = -1;     // the song's position among the live records
};

// The host's Find over one library: the search text, whether it matches case, and where the last
// match was. It reads the store's records where they are; a search never copies the library.
class LibraryFind {
 public:
  // Without match case the text is kept lower-cased (ASCII letters only); the next search starts
  // at the first song.
  void Begin(std::string_view text, bool matchCase);
  // The next song after the last match whose file name, artist, album or title holds the text.
  // Nothing when no song after it does; the search then starts over at the first song.
  std::optional<FindAnswer> Next(std::span<const SongRecord> records, const CCardLabels& labels);

  // The position of the last match; -1 before the first and after a search that found nothing.
  int Position() const { return m_position; }
  const std::string& Text() const { return m_text; }
  bool MatchCase() const { return m_matchCase; }

 private:
  bool Matches(const SongRecord& record) const;
  bool Holds(std::string_view field) const;

  std::string m_text;
  bool m_matchCase = false;
  int m_position = -1;
};

// The name Find searches: the source path's text after its last "/" (the handheld file name's
// when there is no source path) without its last 4 bytes, usually ".mp3". A name of fewer than 4
// bytes gives an empty one; the cut never leaves half a UTF-8 sequence.
std::string_view FindFileName(const SongRecord& record);

// Host Find answers hold 99 characters: a longer text is cut after its 99th UTF-8 character.
inline constexpr std::size_t kFindAnswerCharacters = 99;
std::string_view CutFindAnswer(std::string_view text);
