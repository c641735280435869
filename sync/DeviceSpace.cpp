/*
 * Keeps each storage's last measured free space between syncs and sets pending copies against it.
 * ReadKnownSpace reads numbered id, label and free entries from an INI file in the library folder,
 * and KeepKnownSpace merges new measurements over them, rewriting the file only on a change.
 * PendingBytes sums the files still to copy for one card; SpaceNeeds pairs that sum with the kept
 * figures per storage for SpaceNeedText to print.
 */
#include "sync/DeviceSpace.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "store/Location.h"
#include "sync/IniFile.h"

namespace devicesync {

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
// Far more cards than anyone has; an entry number past it is not read.
constexpr int kMaxKnownCards = 256;

std::optional<std::uint64_t> ParseBytes(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only a whole run of decimal digits that fits 64 bits is accepted: "12x", "-1", "+5" and an
  // overflowing value all give none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat info {};
  // stat follows links, but a folder or anything else that is not a regular file gives no size.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

int ReadKnownSpace(const std::string& libraryFolder, std::vector<KnownSpace>& out) {
  out.clear();
  IniValues values;
  if (const int error = ReadIniFile(libraryFolder + kDeviceSpaceFileName, values)) return error;
  for (int i = 1; i <= kMaxKnownCards; ++i) {
    const std::string n = std::to_string(i);
    const auto id = values.find("id" + n);
    // The first missing id number ends the read; an entry with an empty id or an unreadable free
    // figure is skipped, and the next number is still tried.
    if (id == values.end()) break;
    const std::optional<std::uint64_t> bytes = ParseBytes(values["free" + n]);
    if (id->second.empty() || !bytes) continue;
    out.push_back({id->second, values["label" + n], *bytes});
  }
  return 0;
}

int KeepKnownSpace(const std::string& libraryFolder, const std::vector<KnownSpace>& measured) {
  std::vector<KnownSpace> known;
  ReadKnownSpace(libraryFolder, known);  // none kept yet, or unreadable: start afresh
  // Measured storages come first; a kept card measured again is replaced, an unmeasured one is
  // appended, up to 256. Known [A, B] and measured [B'] give [B', A].
  std::vector<KnownSpace> merged = measured;
  for (const KnownSpace& old : known) {
    bool replaced = false;
    for (const KnownSpace& now : measured) replaced = replaced || now.cardId == old.cardId;
    if (!replaced && merged.size() < static_cast<std::size_t>(kMaxKnownCards))
      merged.push_back(old);
  }
  // Unchanged figures are not written again: a sync with nothing to do writes nothing.
  const auto same = [](const KnownSpace& a, const KnownSpace& b) {
    return a.cardId == b.cardId && a.label == b.label && a.bytesFree == b.bytesFree;
  };
  if (std::equal(merged.begin(), merged.end(), known.begin(), known.end(), same)) return 0;
  IniValues values;
  // Numbers are given afresh from 1, so entries skipped on read leave no gaps in the file written.
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    values["id" + n] = merged[i].cardId;
    values["label" + n] = merged[i].label;
    values["free" + n] = std::to_string(merged[i].bytesFree);
  }
  return WriteIniFile(libraryFolder + kDeviceSpaceFileName, values);
}

std::uint64_t PendingBytes(const RecordArray& records, std::string_view cardId,
                           const std::string& libraryFolder) {
  std::uint64_t total = 0;
  for (const SongRecord& record : records) {
    if (!IsLive(record) || record.syncState == kOnHandheld || LocationCardId(record) != cardId)
      continue;
    std::optional<std::uint64_t> size;
    const std::string copy(text::AreaText(record.libraryPath));
    if (!copy.empty() && platform::IsInsideFolder(copy, libraryFolder)) size = FileSize(copy);
    // A library copy that stat cannot measure falls back to the source file too.
    if (!size) size = FileSize(std::string(text::AreaText(record.sourcePath)));
    total += size.value_or(0);
  }
  return total;
}

std::vector<SpaceNeed> SpaceNeeds(const RecordArray& records, const std::string& libraryFolder,
                                  const std::vector<KnownSpace>& known) {
  std::vector<std::string> cards;
  for (const SongRecord& record : records) {
    if (!IsLive(record) || record.syncState == kOnHandheld) continue;
    const std::string cardId(LocationCardId(record));
    if (std::find(cards.begin(), cards.end(), cardId) != cards.end()) continue;
    // The console is inserted at the front even when other cards were met first.
    if (cardId == kConsoleCardId)
      cards.insert(cards.begin(), cardId);
    else
      cards.push_back(cardId);
  }
  std::vector<SpaceNeed> needs;
  for (const std::string& cardId : cards) {
    SpaceNeed need;
    need.cardId = cardId;
    need.toCopy = PendingBytes(records, cardId, libraryFolder);
    // With no break, the last kept entry for a card sets its label and figure.
    for (const KnownSpace& space : known) {
      if (space.cardId != cardId) continue;
      need.name = space.label;
      need.bytesFree = space.bytesFree;
    }
    if (cardId == kConsoleCardId) {
      need.name = "Console";
    } else if (need.name.empty()) {
      // This search looks at every record of the card, live or not, pending or not, and takes the
      // first non-empty label.
      for (const SongRecord& record : records)
        if (LocationCardId(record) == cardId && !LocationLabel(record).empty()) {
          need.name = std::string(LocationLabel(record));
          break;
        }
      if (need.name.empty()) need.name = cardId;
    }
    needs.push_back(std::move(need));
  }
  return needs;
}

std::string SpaceNeedText(const SpaceNeed& need) {
  // Rounds up: 1 byte gives 1 MB, 2^20 gives 1, and 2^20 + 1 gives 2.
  std::string text = need.name + ": " +
                     std::to_string(need.toCopy / kMegabyte + (need.toCopy % kMegabyte != 0)) +
                     " MB to copy, ";
  if (!need.bytesFree) return text + "free space not known yet";
  // Rounds down: 2^20 - 1 free bytes read as 0 MB.
  return text + std::to_string(*need.bytesFree / kMegabyte) + " MB free";
}

}  // namespace devicesync
