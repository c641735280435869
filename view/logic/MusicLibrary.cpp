#include "view/logic/MusicLibrary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "cards/CCardLabels.h"
#include "cards/ProductRegistry.h"
#include "cards/SaveFailureText.h"
#include "cards/UserInfoFile.h"
#include "cards/UserSettingsFile.h"
#include "import/ImportLocation.h"
#include "platform/Text.h"
#include "import/ImportTexts.h"
#include "platform/WinError.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "store/CopyJournal.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "view/logic/PendingChanges.h"
#include "view/logic/Selectors.h"
#include "view/logic/SongTexts.h"
#include "view/logic/SpaceLine.h"
#include "view/logic/StatusTexts.h"

namespace {

std::string ChangeNotSavedText(const std::string& reason) {
  return "Your change could not be saved yet, because " + reason +
         ".\n\nIt is kept, and saved with your next change.";
}

constexpr char kFocusedSongKey[] = "FocusedSong";

// Who a song is, as far as a reload can tell: its tags and its source file.
std::uint64_t SongIdentity(const SongRecord& record) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::string_view field :
       {text::AreaText(record.artist), text::AreaText(record.album), text::AreaText(record.title),
        text::AreaText(record.sourcePath)}) {
    for (const char c : field) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    hash = (hash ^ 0xFFu) * 0x100000001b3ULL;
  }
  return hash;
}

template <std::size_t N>
bool SameText(const char (&a)[N], const char (&b)[N]) {
  return text::AreaText(a) == text::AreaText(b);
}

}  // namespace

MusicLibrary::MusicLibrary(CCardLabels& labels, std::string userName)
    : m_labels(labels), m_userName(std::move(userName)) {}

MusicLibrary::~MusicLibrary() = default;

// --- The user and the store ---

int MusicLibrary::Load() {
  m_viewMark.Release();
  m_markRefusalShown = false;
  m_store = std::make_unique<CPlaylistDB>(m_userName);
  int result = m_store->Open();
  // Marked while the writer lock is held, so no other writer slips in between. A refusal is said
  // only for a library that loads: one that does not says so itself.
  const int marked = result == kDbOk ? m_viewMark.Hold(m_store->Path()) : 0;
  const int load = m_store->Load();
  m_store->Close();
  if (result == kDbOk) result = load;
  // A library that did not load is never written back: the file may hold what this view could
  // not read.
  m_loaded = result == kDbOk;
  if (marked != 0 && m_loaded) HoldMark();
  // What an add that was killed left in the song folders goes before the view adds to them.
  LibraryInfo info;
  if (m_loaded && m_viewMark.IsHolding() && m_store->GetLibraryInfo(&info) == kDbOk &&
      !info.libraryFolder.empty())
    CopyJournal(info.libraryFolder).RemoveUnrecorded(*m_store);
  return result;
}

void MusicLibrary::EnsureLoaded() {
  if (!m_store) Load();
}

void MusicLibrary::Drop(bool save) {
  if (!m_store) return;
  if (save && MayWrite() && m_store->Open() == kDbOk) {
    m_store->Save();
    m_store->Close();
  }
  m_store.reset();
}

void MusicLibrary::Refresh() {
  if (!m_store) {
    Load();
    return;
  }
  const int opened = m_store->Open();
  const int loaded = m_store->Load();
  m_store->Close();
  m_loaded = opened == kDbOk && loaded == kDbOk;
}

void MusicLibrary::ReloadCardLabels() {
  // A library whose folder cannot be resolved leaves no trace of the previous user's cards.
  m_info = LibraryInfo{};
  if (m_store) m_store->GetLibraryInfo(&m_info);
  m_labels.FreeLabels();
  m_labels.LoadAndMerge(m_info);
}

std::string MusicLibrary::LoadFailureText(int result) const {
  std::string text = "The music library of " + m_userName + " could not be opened: ";
  text += DescribeDbResult(result);
  text += " (code " + std::to_string(result) + ").";
  const std::string& path = m_store ? m_store->Path() : std::string();
  if (!path.empty()) text += "\n\nLibrary file: " + path;
  text += "\n\nThe view stays empty; the file is left as it is.";
  return text;
}

CPlaylistDB& MusicLibrary::Songs() {
  EnsureLoaded();
  return *m_store;
}

LibraryInfo MusicLibrary::OfferedLocations() const {
  return OfferedCards(m_info, m_labels);
}

void MusicLibrary::HoldMark() {
  // Never waits: a view that cannot take the mark still starts, shows the songs, and tries again
  // before each write; it writes nothing without it.
  if (!m_store || m_store->Path().empty()) return;
  const int error = m_viewMark.Hold(m_store->Path());
  if (error == 0 || m_markRefusalShown) return;
  m_markRefusalShown = true;
  ShowMessage("The music library of " + m_userName + " cannot be marked as open in this view (" +
                  LibraryViewMark::MarkPath(m_store->Path()) + ": " + win::DescribeError(error) +
                  "), so other programs could change it unseen.\n\nThe view shows the songs but "
                  "saves no change to them.",
              kModuleCaption);
}

bool MusicLibrary::MayWrite() {
  if (!m_store || !m_loaded) return false;
  if (!m_viewMark.IsHolding()) HoldMark();
  return m_viewMark.IsHolding();
}

int MusicLibrary::Save() {
  // A library that did not load is never written over the file it could not read.
  if (!m_store || !m_loaded) return kDbErrNotLoaded;
  if (!MayWrite()) return win::kErrorSharingViolation;
  int result = m_store->Open();
  if (result == kDbOk) result = m_store->Save();
  m_store->Close();
  return result;
}

void MusicLibrary::ReportUnsavedChange(int result) {
  if (!m_store || !m_store->IsDirty() || result == kDbOk) return;
  const std::uint64_t bytes = kHeaderSize + std::uint64_t{m_store->Records().size()} * kRecordSize;
  const std::string reason = m_viewMark.IsHolding()
                                 ? SaveFailureReason(result, m_info.libraryFolder, bytes)
                                 : "this view cannot mark the library as open in it";
  ShowMessage(ChangeNotSavedText(reason), kModuleCaption);
}

// --- Rows ---

void MusicLibrary::ResetRows() {
  m_rowMap.Reset(m_store ? std::max(m_store->GetCount(), 0) : 0);
}

void MusicLibrary::RebuildRows() {
  EnsureLoaded();
  m_rowMap.Rebuild(*m_store, m_showIndex, m_labels);
}

int MusicLibrary::VisibleCount() const {
  return std::max(m_rowMap.GetVisibleCount(), 0);
}

int MusicLibrary::RowToPosition(int index) {
  EnsureLoaded();
  return m_rowMap.RowToPosition(index);
}

SongRecord MusicLibrary::ReadRecord(int position) const {
  // A read that fails leaves the record zero: the row shows empty texts.
  SongRecord record{};
  if (m_store && position >= 0) m_store->GetRecord(position, &record);
  return record;
}

// The visible songs' records in row order, read in place: the row map's positions rise with the
// rows, so one walk over the store's records finds them all. An entry the store no longer holds
// gives a zero record, as a failed read does.
void MusicLibrary::ForEachVisibleRecord(
    const std::function<void(const SongRecord&)>& visit) const {
  const int count = VisibleCount();
  int next = 0;
  if (m_store) {
    int position = 0;
    for (const SongRecord& record : m_store->Records()) {
      if (next == count) break;
      if (!IsLive(record)) continue;
      const int wanted = m_rowMap.RowToPosition(next);
      if (wanted < position) {
        visit(ReadRecord(wanted));
        ++next;
        continue;
      }
      if (wanted == position) {
        visit(record);
        ++next;
      }
      ++position;
    }
  }
  for (; next < count; ++next) visit(ReadRecord(m_rowMap.RowToPosition(next)));
}

std::uint64_t MusicLibrary::VisibleSeconds() const {
  std::uint64_t seconds = 0;
  ForEachVisibleRecord([&](const SongRecord& record) { seconds += record.durationSeconds; });
  return seconds;
}

bool MusicLibrary::CanChangeLocation(int row) {
  const int position = RowToPosition(row - 1);
  if (position == -1) return false;
  return ReadRecord(position).syncState != kOnHandheld;
}

// --- The two selections ---

std::vector<std::string> MusicLibrary::ShowItems() const {
  return ::ShowItems(m_labels);
}

int MusicLibrary::RefillShowIndex() const {
  return ::RefillShowIndex(m_showSelection, m_labels);
}

std::vector<std::string> MusicLibrary::DefaultLocationItems() const {
  return ::DefaultLocationItems(OfferedLocations());
}

int MusicLibrary::DefaultLocationFromRegistry(const std::vector<std::string>& items) const {
  char user[kRegistryBufferSize] = {};
  char label[kRegistryBufferSize] = {};
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kCurrentUserNameValue,
                   "", user, sizeof user);
  GetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kDefaultCardLabelValue,
                   "", label, sizeof label);
  return ChooseDefaultLocationIndex(items, OfferedLocations(), text::AreaText(user), m_userName,
                                    text::AreaText(label));
}

MusicLibrary::SavedChoice MusicLibrary::SavedSelections(int showCount, int locationCount) const {
  UserInfo saved;
  const bool read = ReadUserInfoFile(m_info.libraryFolder, saved) == 0;
  const SelectorChoice choice = ChooseSelections(read ? &saved : nullptr, showCount, locationCount);
  return SavedChoice{choice.showIndex, choice.defaultLocationIndex};
}

void MusicLibrary::SaveSelections() {
  WriteUserInfoFile(m_info.libraryFolder, m_showIndex, m_locationIndex);
}

void MusicLibrary::SaveSelectionsLater() {
  // What is saved is the choice of now, into the library of now.
  m_deferred = DeferredSelections{m_info.libraryFolder, m_showIndex, m_locationIndex};
}

void MusicLibrary::WriteDeferredSelections() {
  if (!m_deferred) return;
  const DeferredSelections saved = *m_deferred;
  m_deferred.reset();
  WriteUserInfoFile(saved.libraryFolder, saved.show, saved.location);
}

void MusicLibrary::SaveFocusedSong(int row) {
  if (m_info.libraryFolder.empty()) return;
  const int position = row > 0 ? RowToPosition(row - 1) : -1;
  std::string value;
  if (position >= 0)
    value = std::to_string(row) + " " + std::to_string(SongIdentity(ReadRecord(position)));
  // The file is written, and flushed, only for a change. A choice that cannot be kept costs only
  // the next start's first row.
  if (ReadUserSetting(m_info.libraryFolder, kFocusedSongKey) == value) return;
  WriteUserSetting(m_info.libraryFolder, kFocusedSongKey, value);
}

int MusicLibrary::SavedFocusRow() {
  const std::optional<std::string> value = ReadUserSetting(m_info.libraryFolder, kFocusedSongKey);
  int row = 0;
  std::uint64_t identity = 0;
  if (!value || std::sscanf(value->c_str(), "%d %" SCNu64, &row, &identity) != 2 || row < 1 ||
      row > VisibleCount())
    return 1;
  const int position = RowToPosition(row - 1);
  return position >= 0 && SongIdentity(ReadRecord(position)) == identity ? row : 1;
}

void MusicLibrary::SaveDefaultLocation(const std::string& label) {
  SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kCurrentUserNameValue,
                   m_userName);
  SetProductString(kRegistryCompany, kRegistryProduct, kRegistryInstallKey, kDefaultCardLabelValue,
                   label);
  SaveSelections();
}

// Under "All" the Default Location decides; else the Show selection: "Console" or a card of the
// label list, its item text being the Location's text. The item's place decides, not its text: a
// card may be labelled "All".
ImportLocation MusicLibrary::DropLocation(const std::string& shownText,
                                          const std::string& locationText,
                                          std::string& locationTextOut) const {
  if (m_showIndex == 1) {
    locationTextOut = shownText;
    return ImportLocation{};
  }
  std::string cardId;
  if (m_showIndex >= 2 && m_labels.IdAtLocation(cardId, m_showIndex)) {
    locationTextOut = shownText;
    return ImportLocation{cardId, shownText};
  }
  // "All", and an item that names no card ("Manage Cards..."), go to the Default Location.
  locationTextOut = locationText;
  return LocationForIndex(OfferedLocations().cardSlots, m_locationIndex);
}

std::string MusicLibrary::ShownLocationKey() const {
  if (m_showIndex < 2) return kConsoleCardId;
  std::string cardId;
  return m_labels.IdAtLocation(cardId, m_showIndex) ? cardId : std::string();
}

int MusicLibrary::LongestLabel() const {
  return m_labels.LongestLabel();
}

// --- The status ---

bool MusicLibrary::HasPendingChanges() const {
  if (!m_store) return m_changed;
  return ::HasPendingChanges(*m_store, m_changed);
}

std::string MusicLibrary::PendingPaneText() const {
  const bool pending = HasPendingChanges();
  std::string text = ::PendingPaneText(pending);
  // What waits to be copied against the room the last sync found, so a sync that will not fit
  // is known before it runs.
  if (pending && m_store) {
    const SpaceLine space = SpaceLineForLibrary(m_store->Records(), m_info.libraryFolder,
                                                m_showIndex == 0 ? std::string()
                                                                 : ShownLocationKey());
    if (!space.text.empty()) text += "  " + space.text;
  }
  return text;
}

// --- Commands ---

int MusicLibrary::RemoveRows(const std::vector<int>& rowsBottomUp,
                             const std::function<void(int)>& removed) {
  int lastFailure = kDbOk;
  for (const int row : rowsBottomUp) {
    // The position first: it brings back a store the host's library work let go.
    const int position = RowToPosition(row - 1);
    removed(row);
    m_store->DeleteRecord(position);
    m_changed = true;
    const int saved = Save();
    if (saved != kDbOk) lastFailure = saved;
    RebuildRows();
  }
  return lastFailure;
}

bool MusicLibrary::LocationTarget(int locationCode, std::string& cardId, std::string& label,
                                  std::string& cellText) const {
  cardId = "0";
  cellText = LoadString(kIdsConsole);
  label.clear();
  if (locationCode == 1) return true;
  if (!m_labels.IdAtLocation(cardId, locationCode) ||
      !m_labels.LabelAtLocation(cellText, locationCode))
    return false;
  m_labels.LabelForId(cardId, label);
  return true;
}

MoveStatus MusicLibrary::ChangeLocationOfRow(LocationChange& change, int row) {
  const int position = RowToPosition(row - 1);
  if (position == -1) return MoveStatus::kNoSuchSong;
  const MoveStatus status = change.Move(*m_store, position);
  if (status == MoveStatus::kDuplicate)
    ShowMessage(std::string(text::AreaText(ReadRecord(position).sourcePath)) +
                    LoadString(kIdsAlreadyInLocation),
                LoadString(kIdsAddCaption));
  return status;
}

int MusicLibrary::MoveSong(int from, int to) {
  m_store->MoveRecord(from, to);
  const int saved = Save();
  RebuildRows();
  return saved;
}

// --- Busy ---

void MusicLibrary::ShowMessage(const std::string& text, const std::string& caption) {
  const BusyScope busy(*this);
  if (m_view != nullptr) m_view->ShowMessage(text, caption);
}

bool MusicLibrary::Ask(const std::string& text, const std::string& caption) {
  const BusyScope busy(*this);
  return m_view != nullptr && m_view->Ask(text, caption);
}

// --- The host's library work ---

void MusicLibrary::Release(int focusRow) {
  ++m_releases;
  WriteDeferredSelections();
  if (focusRow > 0) {
    m_rememberedRow = focusRow;
    m_rememberedRecord = ReadRecord(RowToPosition(focusRow - 1));
  } else {
    m_rememberedRow = -1;
  }
  if (m_store) {
    Drop(true);
    m_labels.FreeLabels();
    m_rowMap.Free();
  }
  // The host works on the library files now; other writers may too.
  m_viewMark.Release();
}

int MusicLibrary::RowToReselect() {
  if (m_rememberedRow == -1) return 1;
  const int position = RowToPosition(m_rememberedRow - 1);
  const SongRecord record = ReadRecord(position);
  if (position != -1 && SameText(record.artist, m_rememberedRecord.artist) &&
      SameText(record.album, m_rememberedRecord.album) &&
      SameText(record.title, m_rememberedRecord.title) &&
      SameText(record.sourcePath, m_rememberedRecord.sourcePath))
    return m_rememberedRow;
  return 1;
}

void MusicLibrary::Remember(int row, const SongRecord& record) {
  m_rememberedRow = row;
  m_rememberedRecord = record;
}

// --- The pending user switch ---

void MusicLibrary::MakeCurrentUser(const std::string& name) {
  m_userName = name;
  m_pendingUser.clear();
}

bool MusicLibrary::SwitchUser(const std::string& name, bool viewCurrent) {
  // While a command of the view runs, its library must stay: the switch waits, as for a view
  // not shown, until the next time it is shown.
  if (viewCurrent && !IsBusy()) {
    MakeCurrentUser(name);
    return true;
  }
  m_pendingUser = name;
  return false;
}

bool MusicLibrary::TakePendingUser() {
  if (m_pendingUser.empty()) return false;
  if (m_pendingUser == m_userName) {
    // Switched away and back while hidden: nothing to reload, and nothing left pending.
    m_pendingUser.clear();
    return false;
  }
  // A reload would free the library under the view's own running command.
  if (IsBusy()) return false;
  MakeCurrentUser(m_pendingUser);
  return true;
}
