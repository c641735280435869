#include "view/logic/LibraryFind.h"

#include <algorithm>

#include "cards/CCardLabels.h"
#include "platform/Text.h"
#include "resources/StringTable.h"
#include "store/Location.h"

namespace {

constexpr std::size_t kExtensionBytes = 4;

// The longest field searched: a path area.
constexpr std::size_t kLongestField = std::max(kPathSize, kTagTextSize);

// text::FoldAscii, inline: it runs for every byte of every record searched.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view AfterLastSlash(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A song that can be found has a handheld file name, so it always has a file name to fall back on
// (which may be empty) and its artist is never the answer.
std::string AnswerName(const SongRecord& record) {
  std::string_view name = text::AreaText(record.title);
  if (name.empty()) name = text::AreaText(record.album);
  if (name.empty()) name = FindFileName(record);
  return std::string(CutFindAnswer(name));
}

std::string AnswerLocation(const SongRecord& record, const CCardLabels& labels) {
  const std::string_view cardId = LocationCardId(record);
  if (cardId == kConsoleCardId) return LoadString(kIdsConsole);
  // The label the card list knows for the ID; a card it does not know, or one without a label,
  // gives an empty text.
  std::string label;
  if (labels.LabelForId(cardId, label) != 1) label.clear();
  return std::string(CutFindAnswer(label));
}

}  // namespace

std::string_view FindFileName(const SongRecord& record) {
  const std::string_view source = text::AreaText(record.sourcePath);
  const std::string_view name =
      AfterLastSlash(source.empty() ? text::AreaText(record.deviceFileName) : source);
  if (name.size() < kExtensionBytes) return {};
  return text::Utf8Prefix(name, name.size() - kExtensionBytes);
}

std::string_view CutFindAnswer(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    if (characters == kFindAnswerCharacters) return text.substr(0, i);
    ++characters;
  }
  return text;
}

void LibraryFind::Begin(std::string_view text, bool matchCase) {
  m_text.assign(text);
  m_matchCase = matchCase;
  if (!matchCase) std::transform(m_text.begin(), m_text.end(), m_text.begin(), Fold);
  m_position = -1;
}

bool LibraryFind::Holds(std::string_view field) const {
  if (field.size() < m_text.size()) return false;
  if (m_matchCase) return field.find(m_text) != std::string_view::npos;
  char lowered[kLongestField];
  const std::size_t size = std::min(field.size(), sizeof lowered);
  std::transform(field.begin(), field.begin() + size, lowered, Fold);
  return std::string_view(lowered, size).find(m_text) != std::string_view::npos;
}

bool LibraryFind::Matches(const SongRecord& record) const {
  return Holds(FindFileName(record)) || Holds(text::AreaText(record.artist)) ||
         Holds(text::AreaText(record.album)) || Holds(text::AreaText(record.title));
}

std::optional<FindAnswer> LibraryFind::Next(std::span<const SongRecord> records,
                                            const CCardLabels& labels) {
  // Hidden records have no position and are never shown, so they are never found either: the
  // position answered must be the one the view selects.
  int position = -1;
  for (const SongRecord& record : records) {
    if (!IsLive(record)) continue;
    ++position;
    if (position <= m_position || !Matches(record)) continue;
    m_position = position;
    return FindAnswer{AnswerName(record), AnswerLocation(record, labels), position};
  }
  // Past the last song, or nothing more to find: the next search starts over.
  m_position = -1;
  return std::nullopt;
}
