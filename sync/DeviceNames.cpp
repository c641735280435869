/*
 * Turns a record's device name into one a storage can hold, and supplies what a caller needs to
 * avoid clashes. DeviceNameToWrite refuses edge slashes, canonicalizes through DeviceNameParts,
 * refuses ".." parts, cleans each part with WritablePart and ends with CheckDeviceName;
 * NumberedDeviceName and DeviceNameKey give numbered variants and an ASCII-case-blind key for
 * comparing names.
 */
#include "sync/DeviceNames.h"

#include <vector>

#include "platform/Text.h"
#include "sync/StorageFiles.h"

namespace devicesync {

namespace {

// FAT keeps a name as UTF-16 units, at most this many a part.
constexpr std::size_t kMaxPartUnits = 255;


// The length of the character at `at`: its UTF-8 sequence, or one byte that is not UTF-8.
std::size_t CharLength(std::string_view text, std::size_t at) {
  const std::size_t length = text::Utf8SequenceLength(text, at);
  return length == 0 ? 1 : length;
}

// A 4-byte UTF-8 sequence is a surrogate pair and anything else is one unit: "a", a 2-byte letter
// and a 4-byte emoji give 4.
std::size_t Utf16Units(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
    units += text::Utf8SequenceLength(text, i) == 4 ? 2 : 1;
  return units;
}

// Drops whole characters from the end of `base` until `fits` says it does.
template <typename Fits>
void ShortenBase(std::string& base, const Fits& fits) {
  while (!base.empty() && !fits()) {
    std::size_t last = 0;
    // Scans from the start for where the last character begins, so it is cut whole; an emptied
    // base stops the loop even if `fits` never holds.
    for (std::size_t i = 0; i < base.size(); i += CharLength(base, i)) last = i;
    base.resize(last);
  }
}

// Where a part's extension starts ("01 Track.mp3" -> 8), or its end when it has none.
std::size_t ExtensionStart(std::string_view part) {
  const std::size_t dot = part.rfind('.');
  // A dot at index 0 is not an extension, so ".mp3" is all base.
  return dot == std::string_view::npos || dot == 0 ? part.size() : dot;
}

bool IsFatForbidden(char c) {
  return c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
         c == '\\';
}

std::string WritablePart(std::string_view part, bool onCard) {
  std::string out;
  for (std::size_t i = 0; i < part.size();) {
    const auto c = static_cast<unsigned char>(part[i]);
    const std::size_t length = text::Utf8SequenceLength(part, i);
    // Control bytes become "_" everywhere; on a card so do forbidden characters and each byte
    // where no valid UTF-8 sequence starts, while elsewhere such a byte is copied as it is.
    if (c < 0x20 || c == 0x7F || (onCard && (IsFatForbidden(part[i]) || length == 0))) {
      out += '_';
      ++i;
      continue;
    }
    const std::size_t take = length == 0 ? 1 : length;
    out.append(part.substr(i, take));
    i += take;
  }
  if (!onCard) return out;
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  // Trimming trailing dots and spaces turns ".." or " . " into this "_".
  if (out.empty()) return "_";
  // Only an overlong part is split; the extension stays whole and the base is cut until both fit
  // 255 units together.
  if (Utf16Units(out) > kMaxPartUnits) {
    const std::size_t split = ExtensionStart(out);
    std::string base = out.substr(0, split);
    const std::string extension = out.substr(split);
    ShortenBase(base, [&] { return Utf16Units(base) + Utf16Units(extension) <= kMaxPartUnits; });
    out = base + extension;
  }
  return out;
}

}  // namespace

std::vector<std::string_view> DeviceNameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // `<=` lets the part after the last slash be read; empty parts from "//" or an edge slash are
  // skipped, so "" yields none.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

bool IsCanonicalDeviceName(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.back() != '/' &&
         name.find("//") == std::string_view::npos && name != "." && !name.starts_with("./") &&
         !name.ends_with("/.") && name.find("/./") == std::string_view::npos;
}

std::string CanonicalDeviceName(std::string_view name) {
  // Most names are canonical already.
  if (IsCanonicalDeviceName(name)) return std::string(name);
  std::string out;
  for (const std::string_view part : DeviceNameParts(name)) {
    if (!out.empty()) out += '/';
    out.append(part);
  }
  return out;
}

std::string WritableDeviceName(std::string_view canonical, bool onCard) {
  std::string out;
  for (const std::string_view part : DeviceNameParts(canonical)) {
    if (!out.empty()) out += '/';
    out += WritablePart(part, onCard);
  }
  return out;
}

const char* DeviceNameToWrite(std::string_view recordName, bool onCard, std::string& out) {
  out.clear();
  if (recordName.empty()) return "the name is empty";
  if (recordName.front() == '/') return "the name starts with \"/\"";
  if (recordName.back() == '/') return "the name ends with \"/\"";
  // A name of only "." and empty parts, like "./.", canonicalizes to empty.
  const std::string canonical = CanonicalDeviceName(recordName);
  if (canonical.empty()) return "the name is empty";
  // Before anything is replaced: on a card ".." would otherwise lose its dots and pass.
  for (const std::string_view part : DeviceNameParts(canonical))
    if (part == "..") return "the name holds \"..\"";
  std::string writable = WritableDeviceName(canonical, onCard);
  if (const char* why = CheckDeviceName(writable)) return why;
  out = std::move(writable);
  return nullptr;
}

std::string NumberedDeviceName(std::string_view name, unsigned n, std::size_t maxBytes) {
  // Only the last part is numbered; the folder keeps its slash and counts toward maxBytes but not
  // toward the 255-unit limit.
  const std::size_t slash = name.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1);
  const std::string_view leaf = name.substr(folder.size());
  const std::size_t split = ExtensionStart(leaf);
  std::string base(leaf.substr(0, split));
  const std::string suffix = std::to_string(n) + std::string(leaf.substr(split));
  // With "a/01 Track.mp3", n = 2 and maxBytes = 14: 2 + 8 + 5 = 15 bytes, so "k" goes and the
  // result is "a/01 Trac2.mp3".
  ShortenBase(base, [&] {
    return folder.size() + base.size() + suffix.size() <= maxBytes &&
           Utf16Units(base) + Utf16Units(suffix) <= kMaxPartUnits;
  });
  return std::string(folder) + base + suffix;
}

std::string DeviceNameKey(std::string_view canonical) {
  std::string key(canonical);
  // Only ASCII letters fold; multi-byte characters keep their bytes, so "Ä.mp3" and "ä.mp3" keep
  // different keys.
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace devicesync
