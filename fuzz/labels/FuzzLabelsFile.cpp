// Feeds arbitrary Labels.lst files to the reader and to the card label list. The reader takes the
// whole entries the file holds up to its count, byte for byte; a read changes nothing; the list
// rewrites what it read and finds every entry it holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "fuzz/support/ScratchHome.h"
#include "platform/Text.h"
#include "store/CardLabelFile.h"

namespace {

// The list's look-ups run over this many entries at most: a file may hold thousands.
constexpr std::size_t kEntriesLooked = 16;

bool SameEntries(const std::vector<CardLabelEntry>& a, const std::vector<CardLabelEntry>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(CardLabelEntry)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzzsupport::ScratchHome() + "/";
  fuzzsupport::ClearFolder(fuzzsupport::ScratchHome());
  const std::string path = CCardLabels::LabelFilePath(folder);
  fuzzsupport::WriteWhole(path, data, size);

  std::vector<CardLabelEntry> entries;
  if (ReadCardLabelFile(path, entries) != 0) std::abort();
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (fuzzsupport::ReadWhole(path) != input) std::abort();
  // Little-endian count, then 59-byte entries; the count is believed only as far as the file goes.
  std::size_t expected = 0;
  if (size >= 4) {
    const std::uint32_t count =
        data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24;
    expected = std::min<std::size_t>(count, (size - 4) / kCardLabelEntrySize);
  }
  if (entries.size() != expected) std::abort();
  if (expected > 0 && std::memcmp(entries.data(), data + 4, expected * kCardLabelEntrySize) != 0)
    std::abort();

  // Without cards in the header slots the merge only rewrites what it read.
  CCardLabels labels;
  LibraryInfo info;
  info.libraryFolder = folder;
  if (labels.LoadAndMerge(info) != 0) std::abort();
  std::vector<CardLabelEntry> rewritten;
  if (ReadCardLabelFile(path, rewritten) != 0 || !SameEntries(rewritten, entries)) std::abort();
  if (labels.GetLabelCount() != static_cast<int>(entries.size())) std::abort();

  int longest = 0;
  for (std::size_t i = 0; i < entries.size() && i < kEntriesLooked; ++i) {
    const std::string_view label = text::AreaText(entries[i].label);
    const std::string_view cardId = text::AreaText(entries[i].cardId);
    std::string found;
    if (labels.LabelAt(static_cast<int>(i), found) != 1 || found != label) std::abort();
    if (labels.LabelForId(cardId, found) != 1) std::abort();
    if (labels.IdForLabel(found, label) != 1) std::abort();
    if (labels.IdAtLocation(found, static_cast<int>(i) + 2) != 1 || found != cardId) std::abort();
    longest = std::max(longest, static_cast<int>(label.size()));
  }
  // Characters, never more than the bytes of the longest label.
  if (entries.size() <= kEntriesLooked && labels.LongestLabel() > longest) std::abort();
  return 0;
}
