#include "cards/CCardLabels.h"

#include <algorithm>
#include <utility>

#include "platform/Text.h"
#include "platform/WinError.h"
#include "store/CPlaylistDB.h"
#include "store/CardLabelFile.h"

namespace {

std::string_view LabelOf(const CardLabelEntry& entry) {
  return text::AreaText(entry.label);
}

std::string_view IdOf(const CardLabelEntry& entry) {
  return text::AreaText(entry.cardId);
}

// A slot's texts as an entry holds them: the header is written by another program, and a card ID
// that fills its 32 bytes without a terminator is kept to the 31 bytes an entry has room for.
// Comparing the uncut ID would never find the entry again and append the card at every start.
std::string_view SlotId(const CardSlot& slot) {
  return text::Utf8Prefix(text::AreaText(slot.cardId), kCardIdSize - 1);
}

CardLabelEntry EntryFromSlot(const CardSlot& slot) {
  CardLabelEntry entry{};
  text::CopyToArea(entry.label, text::AreaText(slot.label));
  text::CopyToArea(entry.cardId, SlotId(slot));
  return entry;
}

}  // namespace

CCardLabels& CCardLabels::Instance() {
  static CCardLabels list;
  return list;
}

std::string CCardLabels::LabelFilePath(const std::string& libraryFolder) {
  return libraryFolder + kLabelsFileName;
}

int CCardLabels::LoadAndMerge(LibraryInfo info) {
  win::ErrorDetail detail;
  return LoadAndMerge(std::move(info), detail);
}

int CCardLabels::LoadAndMerge(LibraryInfo info, win::ErrorDetail& detail) {
  m_entries.clear();
  m_loaded = true;
  m_unreadFile = false;
  m_libraryFolder = info.libraryFolder;
  detail = {};
  const std::string path = LabelFilePath(m_libraryFolder);

  // Without a library folder there is no file to read or write: a bare name would land in the
  // working folder.
  if (m_libraryFolder.empty()) {
    for (const CardSlot& slot : info.cardSlots)
      if (!SlotId(slot).empty()) m_entries.push_back(EntryFromSlot(slot));
    detail = win::Detail(win::kErrorPathNotFound, "reading the card label list", {},
                         "the library folder is not known");
    return detail.code;
  }
  // The reader takes only the whole entries the file holds, whatever its count says.
  const int readResult = ReadCardLabelFile(path, m_entries);
  const bool fileRead = readResult == 0;
  if (!fileRead) m_entries.clear();

  for (const CardSlot& slot : info.cardSlots) {
    const std::string_view cardId = SlotId(slot);
    if (cardId.empty()) continue;
    auto known = m_entries.end();
    if (fileRead)
      known = std::find_if(m_entries.begin(), m_entries.end(), [&](const CardLabelEntry& entry) {
        return text::EqualsNoCase(IdOf(entry), cardId);
      });
    if (known != m_entries.end())
      text::CopyToArea(known->label, text::AreaText(slot.label));
    else
      m_entries.push_back(EntryFromSlot(slot));
  }

  // A file that exists but could not be read is left alone: rewriting it from the header cards
  // alone would lose every other card the user has seen.
  m_unreadFile = !fileRead && readResult != win::kErrorFileNotFound;
  if (m_unreadFile) {
    detail = win::Detail(readResult, "reading the card label list", path);
    return readResult;
  }
  return SaveLabels(detail);
}

int CCardLabels::SaveLabels() const {
  win::ErrorDetail detail;
  return SaveLabels(detail);
}

int CCardLabels::SaveLabels(win::ErrorDetail& detail) const {
  detail = {};
  const std::string path = LabelFilePath(m_libraryFolder);
  if (m_libraryFolder.empty()) {
    detail = win::Detail(win::kErrorPathNotFound, "writing the card label list", {},
                         "the library folder is not known");
    return detail.code;
  }
  // Neither is the list saved over a file it could not read: it lacks that file's cards.
  if (m_unreadFile) {
    detail = win::Detail(win::kErrorAccessDenied, "writing the card label list", path,
                         "the file could not be read, so it is not replaced");
    return detail.code;
  }
  const int error = WriteCardLabelFile(path, m_entries);
  if (error != 0) detail = win::Detail(error, "writing the card label list", path);
  return error;
}

void CCardLabels::FreeLabels() {
  m_entries.clear();
  m_entries.shrink_to_fit();
  m_loaded = false;
}

int CCardLabels::GetLabelCount(int& count) const {
  count = GetLabelCount();
  return count;
}

int CCardLabels::GetLabelCount() const {
  return static_cast<int>(m_entries.size());
}

const CardLabelEntry* CCardLabels::EntryAt(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= m_entries.size()) return nullptr;
  return &m_entries[static_cast<std::size_t>(position)];
}

int CCardLabels::LabelAt(int position, std::string& label) const {
  const CardLabelEntry* entry = EntryAt(position);
  if (entry == nullptr) return 0;
  label = LabelOf(*entry);
  return 1;
}

int CCardLabels::LabelForId(std::string_view cardId, std::string& label) const {
  // The last match wins, as in the store's own label refresh.
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if (text::EqualsNoCase(IdOf(*it), cardId)) {
      label = LabelOf(*it);
      return 1;
    }
  }
  return 0;
}

int CCardLabels::IdForLabel(std::string& cardId, std::string_view label) const {
  for (const CardLabelEntry& entry : m_entries) {
    if (text::EqualsNoCase(LabelOf(entry), label)) {
      cardId = IdOf(entry);
      return 1;
    }
  }
  return 0;
}

int CCardLabels::IdAtLocation(std::string& cardId, int code) const {
  const CardLabelEntry* entry = code < 2 ? nullptr : EntryAt(code - 2);
  if (entry == nullptr) return 0;
  cardId = IdOf(*entry);
  return 1;
}

int CCardLabels::LabelAtLocation(std::string& label, int code) const {
  const CardLabelEntry* entry = code < 2 ? nullptr : EntryAt(code - 2);
  if (entry == nullptr) return 0;
  label = LabelOf(*entry);
  return 1;
}

int CCardLabels::DeleteLabel(std::string_view label) {
  const auto found =
      std::find_if(m_entries.begin(), m_entries.end(),
                   [&](const CardLabelEntry& entry) { return LabelOf(entry) == label; });
  if (found == m_entries.end()) return 0;
  m_entries.erase(found);
  return 1;
}

int CCardLabels::LongestLabel() const {
  int longest = 0;
  // Characters, not bytes: the selectors are sized by what they show.
  for (const CardLabelEntry& entry : m_entries)
    longest = std::max(longest, static_cast<int>(text::CountUtf8Characters(LabelOf(entry))));
  return longest;
}
