/*
 * Rewrites a message one word at a time. InMenuWords splits it at each single space, passes every
 * piece to Reworded and joins the results with the same spaces, so the spacing comes out
 * unchanged. Reworded trims the non-word bytes from both ends of a piece, compares what is left
 * with the three short forms, and puts in the long form while keeping the surrounding punctuation
 * and the piece's own first letter.
 */
#include "desktop/logic/SyncWording.h"

#include <cctype>
#include <string_view>

namespace desktoplogic {

namespace {

struct Wording {
  std::string_view word;
  std::string_view menuWord;
};
constexpr Wording kWordings[] = {
    {"sync", "synchronization"}, {"syncs", "synchronizations"}, {"synced", "synchronized"}};

bool IsWordByte(char c) {
  // Bytes of UTF-8 sequences belong to words too.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' ||
         (static_cast<unsigned char>(c) & 0x80) != 0;
}

// One space-separated piece of a message: the word in it without the punctuation around it.
std::string Reworded(std::string_view piece) {
  // A piece that contains a slash is taken as a path and returned whole.
  if (piece.find('/') != std::string_view::npos) return std::string(piece);
  std::size_t first = 0;
  while (first < piece.size() && !IsWordByte(piece[first])) ++first;
  std::size_t last = piece.size();
  while (last > first && !IsWordByte(piece[last - 1])) --last;
  const std::string_view word = piece.substr(first, last - first);
  for (const Wording& wording : kWordings) {
    // The first letter is compared on its own, so 's' and 'S' both match; for example, "Synced,"
    // becomes "Synchronized,".
    if (word.size() != wording.word.size() || word.substr(1) != wording.word.substr(1) ||
        (word[0] != 's' && word[0] != 'S'))
      continue;
    std::string menuWord(wording.menuWord);
    menuWord[0] = word[0];
    return std::string(piece.substr(0, first)) + menuWord + std::string(piece.substr(last));
  }
  return std::string(piece);
}

}  // namespace

std::string InMenuWords(const std::string& message) {
  std::string out;
  std::size_t at = 0;
  while (at <= message.size()) {
    const std::size_t space = message.find(' ', at);
    const std::size_t end = space == std::string::npos ? message.size() : space;
    out += Reworded(std::string_view(message).substr(at, end - at));
    if (space == std::string::npos) break;
    out += ' ';
    at = space + 1;
  }
  return out;
}

}  // namespace desktoplogic
