#include "sync/DeviceSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>

#include "cards/UserSettingsFile.h"
#include "metadata/Mp3Texts.h"
#include "metadata/ScopedMp3Info.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "platform/WinError.h"
#include "store/Location.h"
#include "sync/DeviceNames.h"

namespace devicesync {

namespace {

constexpr std::uint32_t kMaxImportedSeconds = 0xFFFF;  // the import keeps 16 bits of play time
// As many numbered names as the library tries for its copies.
constexpr unsigned kMaxNameNumber = 1000;

// A failure's cause for people, with its code.
std::string Cause(int error) {
  const char* words = error == win::kErrorStoppedOnSymlink
                          ? "a symbolic link is in the way, which the sync does not follow"
                          : win::DescribeError(error);
  return std::string(words) + " (error " + std::to_string(error) + ")";
}

// What the pass knows of one storage that is in the device.
struct Place {
  const Storage* storage = nullptr;
  std::uint64_t used = 0;
  std::uint64_t diskFree = 0;
  bool changed = false;  // a song came or went: its playlist is written again
  bool playlistWritten = false;
  // The files found at the start; scanned again only when the pass changed the storage.
  std::vector<StorageFile> files;
  // The keys (DeviceNameKey) of the names that songs of this storage hold or are given.
  std::unordered_set<std::string> taken;

  std::uint64_t Free() const {
    const std::optional<std::uint64_t>& capacity = storage->card.capacity;
    if (!capacity) return diskFree;
    return std::min(diskFree, *capacity > used ? *capacity - used : 0);
  }
};

class Pass {
 public:
  Pass(CPlaylistDB& db, const DeviceState& device, const SyncHook& hook)
      : m_db(db), m_device(device), m_hook(hook) {
    m_libraryFolder = db.Path().substr(0, db.Path().rfind('/') + 1);
  }

  SyncSummary Run();

 private:
  void FillCardSlots();
  void MeasurePlaces();
  void RemoveDeleted(std::vector<std::size_t>& drops);
  void ClaimNames();
  bool FreeName(Place& place, const std::string& wanted, std::string& out) const;
  void CopyPending();
  void CopyOne(std::size_t index, const SongRecord& record, Place& place);
  void AddFound();
  void WritePlaylists();
  void FlushPlaces();
  void ReportSpace();

  Place* PlaceOf(const SongRecord& record) {
    const Storage* storage = m_device.Find(LocationCardId(record));
    if (storage == nullptr) return nullptr;
    return &m_places[storage->name];
  }
  SongOutcome Outcome(const SongRecord& record, const Place* place) const {
    return {place ? place->storage->name : std::string(),
            std::string(LocationCardId(record)),
            std::string(text::AreaText(record.deviceFileName)),
            std::string(text::AreaText(record.title)),
            record.syncState,
            {}};
  }
  void Fail(std::size_t index, const SongRecord& record, const Place* place, std::uint32_t state,
            std::string reason) {
    m_db.SetSyncState(index, state);
    SongOutcome outcome = Outcome(record, place);
    outcome.syncState = state;
    outcome.reason = std::move(reason);
    m_summary.failed.push_back(std::move(outcome));
  }

  CPlaylistDB& m_db;
  const DeviceState& m_device;
  const SyncHook& m_hook;
  std::string m_libraryFolder;
  std::map<std::string, Place> m_places;
  SyncSummary m_summary;
  const std::vector<std::size_t>* m_drops = nullptr;  // records whose songs left the device
  bool m_namesClaimed = false;
};

SyncSummary Pass::Run() {
  m_summary.notes = m_device.notes;
  FillCardSlots();
  MeasurePlaces();
  std::vector<std::size_t> drops;
  RemoveDeleted(drops);
  m_drops = &drops;
  CopyPending();
  // From the bottom up, so that the indices still to drop stay where they were.
  std::sort(drops.rbegin(), drops.rend());
  for (const std::size_t index : drops) m_db.DropRecord(index);
  AddFound();
  WritePlaylists();
  FlushPlaces();
  ReportSpace();
  return std::move(m_summary);
}

void Pass::FillCardSlots() {
  CardSlot slots[kSlotCount] = {};
  for (int i = 0; i < kSlotCount; ++i) {
    if (!m_device.slots[i]) continue;  // an empty slot is all zero
    const Card& card = m_device.slots[i]->card;
    text::CopyToArea(slots[i].label, card.label);
    text::CopyToArea(slots[i].cardId, card.id);
    slots[i].labelCurrent = 1;
    slots[i].notSelectable = 0;
  }
  m_db.SetCardSlots(slots);
}

void Pass::MeasurePlaces() {
  for (const Storage* storage : m_device.Present()) {
    Place& place = m_places[storage->name];
    place.storage = storage;
    std::vector<std::string> skipped;
    // Temporary files of an interrupted sync are removed: this pass holds the device's lock.
    // Sizes count only against a capacity; without one the disk says what is free.
    if (const int error = ScanStorage(storage->folder, !storage->card.readOnly, place.files,
                                      place.used, &skipped, storage->card.capacity.has_value()))
      m_summary.errors.push_back(storage->name + " cannot be read: " + Cause(error));
    for (const std::string& note : skipped) m_summary.notes.push_back(storage->name + "/" + note);
    place.diskFree = DiskFreeBytes(storage->folder);
  }
}

void Pass::RemoveDeleted(std::vector<std::size_t>& drops) {
  const RecordArray& records = m_db.Records();
  // Songs on the device by their card and name: a file that one of them still names stays when
  // another record of the same name goes (libraries from before names were kept apart).
  // Made at the first song removed: most syncs remove none.
  std::set<std::pair<std::string, std::string>> onDevice;
  bool onDeviceKnown = false;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const SongRecord& record = records[index];
    if ((record.changeFlags & kSongDeleted) == 0) continue;
    const std::string_view name = text::AreaText(record.deviceFileName);
    if (name.empty()) {
      // A removed card's song: on no device, so no device file is touched.
      drops.push_back(index);
      m_summary.dropped.push_back(Outcome(record, nullptr));
      continue;
    }
    Place* place = PlaceOf(record);
    if (place == nullptr) {
      m_summary.waiting.push_back(Outcome(record, nullptr));
      continue;
    }
    if (const char* why = CheckDeviceName(name)) {
      Fail(index, record, place, kCopyFailed, std::string("refused: ") + why);
      continue;
    }
    if (place->storage->card.readOnly) {
      Fail(index, record, place, kCardReadOnly, "the card is read-only");
      continue;
    }
    std::uint64_t freed = 0;
    if (!onDeviceKnown) {
      for (const SongRecord& other : records)
        if (IsLive(other) && other.syncState == kOnHandheld)
          onDevice.emplace(LocationCardId(other),
                           CanonicalDeviceName(text::AreaText(other.deviceFileName)));
      onDeviceKnown = true;
    }
    const bool shared =
        onDevice.count({std::string(LocationCardId(record)), CanonicalDeviceName(name)}) != 0;
    if (shared) {
      // Only the record goes; the other song keeps its file.
    } else if (const int error =
                   RemoveFromStorage(place->storage->folder, std::string(name), freed)) {
      Fail(index, record, place, kCopyFailed, "removing it failed: " + Cause(error));
      continue;
    }
    if (m_hook) m_hook("removed");
    place->used -= std::min(place->used, freed);
    place->diskFree += freed;
    place->changed = true;
    drops.push_back(index);
    m_summary.removed.push_back(Outcome(record, place));
    if (const std::string_view copy = text::AreaText(record.libraryPath); !copy.empty())
      m_summary.libraryCopies.emplace_back(copy);
  }
}

// The names already held on each storage: songs that are there, and deleted songs whose files
// stay. Pending songs claim theirs one by one as they are copied, in library order.
void Pass::ClaimNames() {
  m_namesClaimed = true;
  const std::set<std::size_t> dropped(m_drops->begin(), m_drops->end());
  const RecordArray& records = m_db.Records();
  for (std::size_t index = 0; index < records.size(); ++index) {
    const SongRecord& record = records[index];
    const std::string_view name = text::AreaText(record.deviceFileName);
    if (name.empty() || dropped.count(index) != 0) continue;
    const bool deleted = (record.changeFlags & kSongDeleted) != 0;
    if (!deleted && record.syncState != kOnHandheld) continue;
    if (Place* place = PlaceOf(record))
      place->taken.insert(DeviceNameKey(CanonicalDeviceName(name)));
  }
}

// `wanted` when no other song of the storage holds it, else its first free numbered form. The
// choice depends only on the library, so a sync that was interrupted picks the same name again.
bool Pass::FreeName(Place& place, const std::string& wanted, std::string& out) const {
  out = wanted;
  for (unsigned n = 1; place.taken.count(DeviceNameKey(out)) != 0; ++n) {
    if (n > kMaxNameNumber) return false;
    out = NumberedDeviceName(wanted, n, kFileNameSize - 1);
  }
  return true;
}

void Pass::CopyPending() {
  const RecordArray& records = m_db.Records();
  for (std::size_t index = 0; index < records.size(); ++index) {
    if (!IsLive(records[index]) || records[index].syncState == kOnHandheld) continue;
    const SongRecord record = records[index];  // the copy may change the array
    Place* place = PlaceOf(record);
    if (place == nullptr) {
      m_summary.waiting.push_back(Outcome(record, nullptr));  // keeps its state
      continue;
    }
    CopyOne(index, record, *place);
  }
}

void Pass::CopyOne(std::size_t index, const SongRecord& record, Place& place) {
  const std::string_view recordName = text::AreaText(record.deviceFileName);
  const bool onCard = place.storage->card.id != kConsoleCardId;
  std::string writable;
  if (const char* why = DeviceNameToWrite(recordName, onCard, writable))
    return Fail(index, record, &place, kCopyFailed, std::string("refused: ") + why);
  if (place.storage->card.readOnly)
    return Fail(index, record, &place, kCardReadOnly, "the card is read-only");
  if (!m_namesClaimed) ClaimNames();  // only a sync that copies needs them
  std::string name;
  if (!FreeName(place, writable, name))
    return Fail(index, record, &place, kCopyFailed,
                "every numbered form of the name is taken on " + place.storage->name);
  // Held from here on, even when the copy fails: a later song does not take it meanwhile.
  place.taken.insert(DeviceNameKey(name));

  // The library's own copy, when it is where library copies are; else the file the user added.
  std::vector<std::string> sources;
  const std::string libraryCopy(text::AreaText(record.libraryPath));
  if (!libraryCopy.empty() && platform::IsInsideFolder(libraryCopy, m_libraryFolder))
    sources.push_back(libraryCopy);
  if (const std::string_view source = text::AreaText(record.sourcePath); !source.empty())
    sources.emplace_back(source);
  platform::File file;
  int opened = win::kErrorFileNotFound;
  for (const std::string& source : sources) {
    opened =
        platform::File::Open(source, platform::FileAccess::kRead, platform::FileShare::kShareAll,
                             platform::FileCreate::kOpenExisting, file);
    if (opened == 0) break;
  }
  if (opened == win::kErrorFileNotFound || opened == win::kErrorPathNotFound)
    return Fail(index, record, &place, kSourceMissing, "the song's file is missing");
  if (opened != 0)
    return Fail(index, record, &place, kCopyFailed,
                "the song's file cannot be read: " + Cause(opened));

  std::uint64_t size = 0;
  file.Size(size);
  if (size > place.Free())
    return Fail(
        index, record, &place, kCopyFailed,
        "no room: " + std::to_string(size) + " bytes, " + std::to_string(place.Free()) + " free");
  std::uint64_t replaced = 0;
  if (const int error =
          CopyIntoStorage(place.storage->folder, name, file.Descriptor(), m_hook, replaced))
    return Fail(index, record, &place, kCopyFailed, "the copy failed: " + Cause(error));
  if (m_hook) m_hook("copied");
  place.used = place.used - std::min(place.used, replaced) + size;
  place.diskFree -= std::min(place.diskFree, size > replaced ? size - replaced : 0);
  place.changed = true;
  if (name != recordName) {
    m_db.SetDeviceFileName(index, name);
    m_summary.notes.push_back(place.storage->name + "/" + std::string(recordName) +
                              ": written as " + name +
                              (name == writable ? " (its written form)" : " (the name is taken)"));
  }
  m_db.SetSyncState(index, kOnHandheld);
  m_db.ClearChangeFlags(index, kSongNew | kSongMoved);
  SongOutcome outcome = Outcome(m_db.Records()[index], &place);
  outcome.syncState = kOnHandheld;
  m_summary.copied.push_back(std::move(outcome));
}

// Why ReadMp3Info refuses a file as a song, as the import refuses it, or null when it takes it.
const char* Mp3Refusal(int result) {
  switch (result) {
    case kMp3BadStream:
      return "not a valid MP3 (no usable MPEG Layer III frame)";
    case kMp3CannotOpen:
      return "the file cannot be opened";
    case kMp3NoMemory:
      return "no memory to read it";
    default:
      return nullptr;
  }
}

// A record for a song that is on the device but not in the library, named by its tags; or null
// and `why` when the file is no song.
std::optional<SongRecord> FoundRecord(const Storage& storage, const StorageFile& file,
                                      std::string_view legacyEncoding, std::string& why) {
  SongRecord record{};
  SetLocation(record, storage.card.id, storage.card.label);
  text::CopyToArea(record.deviceFileName, file.name);
  record.syncState = kOnHandheld;
  ScopedMp3Info info;
  if (const char* refusal = Mp3Refusal(info.Read(storage.folder + "/" + file.name))) {
    why = refusal;
    return std::nullopt;
  }
  ConvertMp3Texts(info.Get(), legacyEncoding);
  TrimMp3Texts(info.Get());
  const auto copy = [](char* area, const char* value) {
    if (value != nullptr) text::CopyToAreaUnterminated(area, kTagTextSize, value);
  };
  copy(record.title, info->title);
  copy(record.artist, info->artist);
  copy(record.album, info->album);
  record.durationSeconds = std::min(info->durationSeconds, kMaxImportedSeconds);
  return record;
}

// Device names in their canonical form, without copying the many that are canonical already.
class NameSet {
 public:
  explicit NameSet(std::size_t expected) { m_names.reserve(expected); }
  // The name's canonical form, or empty when it was in the set already. Views stay valid while
  // the names given do.
  std::string_view Insert(std::string_view name) {
    const std::string_view canonical =
        IsCanonicalDeviceName(name) ? name : m_made.emplace_back(CanonicalDeviceName(name));
    return m_names.insert(canonical).second ? canonical : std::string_view();
  }
  bool Contains(std::string_view name) const { return m_names.count(name) != 0; }

 private:
  std::unordered_set<std::string_view> m_names;
  std::deque<std::string> m_made;  // a deque keeps its strings where they are
};

bool IsSongFile(std::string_view name) {
  return name.size() > 4 && text::EqualsNoCase(name.substr(name.size() - 4), ".mp3");
}

void Pass::AddFound() {
  // Named as an import would name them, in the user's legacy tag encoding.
  const std::string legacyEncoding = ReadLegacyTagEncoding(m_libraryFolder);
  for (auto& [storageName, place] : m_places) {
    const RecordArray& records = m_db.Records();
    NameSet known(records.size());
    for (const SongRecord& record : records)
      if (LocationCardId(record) == place.storage->card.id)
        known.Insert(text::AreaText(record.deviceFileName));
    if (place.changed) {
      std::uint64_t used = 0;
      ScanStorage(place.storage->folder, false, place.files, used, nullptr, false);
    }
    for (const StorageFile& file : place.files) {
      if (!IsSongFile(file.name) || known.Contains(file.name)) continue;
      // A name the library cannot hold whole, or could not use again, stays a stranger.
      if (file.name.size() >= kFileNameSize || CheckDeviceName(file.name) != nullptr) {
        m_summary.notes.push_back(storageName + "/" + file.name +
                                  ": the name cannot be kept in the library");
        continue;
      }
      std::string why;
      const std::optional<SongRecord> record = FoundRecord(*place.storage, file, legacyEncoding, why);
      if (!record) {
        m_summary.notes.push_back(storageName + "/" + file.name + ": not added: " + why);
        continue;
      }
      if (m_db.AppendRecord(*record) != kDbOk) continue;
      place.changed = true;
      m_summary.found.push_back(Outcome(*record, &place));
    }
  }
}

void Pass::WritePlaylists() {
  for (auto& [storageName, place] : m_places) {
    const RecordArray& records = m_db.Records();
    const std::string_view cardId = place.storage->card.id;
    std::string playlist;
    std::vector<std::size_t> moved;
    NameSet listed(records.size());
    for (std::size_t index = 0; index < records.size(); ++index) {
      const SongRecord& record = records[index];
      if (!IsLive(record) || LocationCardId(record) != cardId) continue;
      if (record.changeFlags & kSongMoved) moved.push_back(index);
      // Only songs that are there: a song still pending joins at the sync that copies it. A file
      // is listed once, by the name the file system knows it by.
      if (record.syncState != kOnHandheld) continue;
      const std::string_view name = listed.Insert(text::AreaText(record.deviceFileName));
      if (name.empty()) continue;
      playlist.append(name).append("\n");
    }
    if (place.storage->card.readOnly) continue;
    // Whatever left the file behind (a failed write, someone else), it is made to match.
    if (moved.empty() && !place.changed &&
        StorageFileHolds(place.storage->folder, kPlaylistFile, playlist))
      continue;
    const std::string path = place.storage->folder + "/" + kPlaylistFile;
    place.playlistWritten = true;  // or tried: the space it takes is measured again
    if (const int error = platform::WriteFileSafely(
            path, std::as_bytes(std::span(playlist.data(), playlist.size())))) {
      m_summary.errors.push_back("writing " + path + " failed: " + Cause(error));
      continue;  // the songs stay marked moved for the next sync
    }
    for (const std::size_t index : moved) m_db.ClearChangeFlags(index, kSongMoved);
    m_summary.playlists.push_back(storageName);
  }
}

// Before the library says that a song is on the device, the song is there for good.
void Pass::FlushPlaces() {
  for (auto& [storageName, place] : m_places) {
    if (!place.changed) continue;
    if (const int error = FlushStorage(place.storage->folder))
      m_summary.errors.push_back(storageName + " could not be flushed: " + Cause(error));
  }
}

void Pass::ReportSpace() {
  for (const Storage* storage : m_device.Present()) {
    Place& place = m_places[storage->name];
    // The first scan's sum holds while nothing was written.
    if (storage->card.capacity && (place.changed || place.playlistWritten))
      ScanStorage(storage->folder, false, place.files, place.used, nullptr, true);
    place.diskFree = DiskFreeBytes(storage->folder);
    m_summary.storages.push_back({storage->name, storage->card.id, storage->card.label,
                                  storage->card.readOnly, place.Free()});
  }
}

}  // namespace

SyncSummary SyncLibrary(CPlaylistDB& db, const DeviceState& device, const SyncHook& hook) {
  return Pass(db, device, hook).Run();
}

}  // namespace devicesync
