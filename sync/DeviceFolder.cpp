/*
 * Models the console as a folder tree and reads or changes which cards sit in its slots. Read
 * prepares the folders and builds a DeviceState from the console folder, device.ini and each
 * slot's card.ini, and it records rejected cards as notes rather than failing. InsertCard and
 * EjectCard check their arguments, take the device lock and read the state through LockAndRead.
 * They then move a card's folder between its slot and the shelf with rename, so the songs travel
 * with it. Whether a slot holds a card is decided by its card.ini.
 */
#include "sync/DeviceFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/DesktopHome.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/WinError.h"
#include "store/SongRecord.h"
#include "sync/DeviceLock.h"
#include "sync/IniFile.h"

namespace devicesync {

namespace {

// An empty text means no capacity and is accepted. Anything from_chars cannot consume whole is
// refused, so "12k", "-1" and values beyond 64 bits all fail.
bool ParseCapacity(const std::string& text, std::optional<std::uint64_t>& out) {
  out.reset();
  if (text.empty()) return true;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Matching ignores case. An empty or absent value reads as false, and any other text, such as "2",
// is refused.
bool ParseFlag(const std::string& text, bool& out) {
  for (const char* yes : {"1", "true", "yes"}) {
    if (text::EqualsNoCase(text, yes)) {
      out = true;
      return true;
    }
  }
  for (const char* no : {"", "0", "false", "no"}) {
    if (text::EqualsNoCase(text, no)) {
      out = false;
      return true;
    }
  }
  return false;
}

// The card of a card.ini, or empty with `why`.
std::optional<Card> CardFromIni(const IniValues& values, std::string& why) {
  Card card;
  // A missing key reads as an empty string. An absent capacity therefore means none, an absent
  // readonly means false, and an absent id is caught by CheckCard.
  const auto value = [&](const char* key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  };
  card.id = value("id");
  card.label = value("label");
  if (!ParseCapacity(value("capacity"), card.capacity)) {
    why = "its capacity is not a number of bytes";
    return std::nullopt;
  }
  if (!ParseFlag(value("readonly"), card.readOnly)) {
    why = "readonly is neither 1 nor 0";
    return std::nullopt;
  }
  why = CheckCard(card);
  if (!why.empty()) return std::nullopt;
  return card;
}

// Capacity and readonly are written only when set, and CardFromIni reads the result back as the
// same card.
IniValues IniFromCard(const Card& card) {
  IniValues values{{"id", card.id}, {"label", card.label}};
  if (card.capacity) values["capacity"] = std::to_string(*card.capacity);
  if (card.readOnly) values["readonly"] = std::string("1");
  return values;
}

// lstat does not follow the link, and a path that does not exist counts as no link.
bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Said of a storage folder that is a link, as of a link inside a storage.
constexpr char kLinkRefusal[] = "is a symbolic link, which the sync does not follow";

// A folder that does not exist or cannot be listed counts as not empty.
bool IsEmptyFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_empty(path, error) && !error;
}

}  // namespace

const Storage* DeviceState::Find(std::string_view cardId) const {
  if (cardId == console.card.id) return &console;
  for (const auto& slot : slots)
    if (slot && slot->card.id == cardId) return &*slot;
  return nullptr;
}

std::vector<const Storage*> DeviceState::Present() const {
  std::vector<const Storage*> present{&console};
  for (const auto& slot : slots)
    if (slot) present.push_back(&*slot);
  return present;
}

std::string CheckCard(const Card& card) {
  if (card.id.empty()) return "the card has no ID";
  // An ID of 32 bytes is refused because the library field holds 31 bytes and a NUL.
  if (card.id.size() >= kCardIdSize) return "the card ID is longer than 31 bytes";
  if (card.id == kConsoleCardId) return "the card ID 0 is the console's";
  if (card.id == "." || card.id == "..") return "the card ID is not a name";
  for (const char c : card.id)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return "the card ID holds a slash or a control character";
  if (card.label.size() >= kLabelSize) return "the card label is longer than 26 bytes";
  // Labels refuse only bytes below 0x20; 0x7F and higher bytes pass.
  for (const char c : card.label)
    if (static_cast<unsigned char>(c) < 0x20) return "the card label holds a control character";
  return {};
}

// Trailing slashes are dropped so that joined paths carry one "/", but a root of "/" stays as it
// is.
DeviceFolder::DeviceFolder(std::string root) : m_root(std::move(root)) {
  while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

std::string DeviceFolder::DefaultRoot() {
  const std::string home = platform::DesktopHome();
  return home.empty() ? std::string() : home + "/device";
}

int DeviceFolder::Prepare() const {
  if (m_root.empty()) return win::kErrorPathNotFound;
  if (const int error = platform::CreateFolders(ConsoleFolder())) return error;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (const int error = platform::CreateFolders(SlotFolder(slot))) return error;
  return 0;
}

int DeviceFolder::Read(DeviceState& out) const {
  // The state is reset first, so a failure leaves no earlier slot or note behind.
  out = DeviceState();
  if (const int error = Prepare()) return error;
  out.console.name = "console";
  out.console.folder = ConsoleFolder();
  // Through a temporary: GCC 12 warns falsely on assigning this literal once inlined.
  out.console.card.id = std::string(kConsoleCardId);
  if (IsLink(out.console.folder)) {
    out.notes.push_back("console: " + out.console.folder + " " + kLinkRefusal);
    return win::kErrorStoppedOnSymlink;
  }
  IniValues values;
  const int read = ReadIniFile(m_root + "/" + kDeviceFile, values);
  // A missing device.ini is not noted and leaves the console without a capacity. An absent
  // capacity key reads as empty through operator[], which also means none.
  if (read == 0 && !ParseCapacity(values["capacity"], out.console.card.capacity))
    out.notes.push_back("device.ini: the console's capacity is not a number of bytes");
  else if (read != 0 && read != win::kErrorFileNotFound)
    out.notes.push_back("device.ini cannot be read (error " + std::to_string(read) + ")");
  // Slots are read in order and ReadSlot checks only what is read so far, so when both slots hold
  // the same ID, slot 2's card is the one dropped.
  for (int slot = 1; slot <= kSlotCount; ++slot) ReadSlot(slot, out);
  return 0;
}

int DeviceFolder::ReadSlot(int slot, DeviceState& out) const {
  const std::string name = "slot" + std::to_string(slot);
  if (IsLink(SlotFolder(slot))) {
    out.notes.push_back(name + ": " + SlotFolder(slot) + " " + kLinkRefusal +
                        "; the slot counts as empty");
    return 0;
  }
  IniValues values;
  const int read = ReadIniFile(SlotFolder(slot) + "/" + kCardFile, values);
  if (read == win::kErrorFileNotFound) return 0;
  std::string why;
  std::optional<Card> card;
  if (read != 0)
    why = "cannot be read (error " + std::to_string(read) + ")";
  else
    card = CardFromIni(values, why);
  if (card && out.Find(card->id) != nullptr) {
    why = "the same card is in another slot";
    card.reset();
  }
  if (!card) {
    out.notes.push_back(name + "/card.ini: " + why + "; the slot counts as empty");
    return 0;
  }
  out.slots[slot - 1] = Storage{name, SlotFolder(slot), std::move(*card)};
  return 0;
}

// A card change holds the device's lock, as a sync does, and works on the folder as it is then.
int DeviceFolder::LockAndRead(DeviceLock& lock, DeviceState& state, std::string& why) const {
  // Prepare comes before the lock because the lock file lives inside the device folder.
  if (const int error = Prepare()) {
    why = "the device folder " + m_root + " cannot be made";
    return error;
  }
  if (const int error = lock.Acquire(m_root, kLockPatience)) {
    if (error == win::kErrorSharingViolation)
      why = "the device folder " + m_root + " is in use by a sync; nothing changed";
    else
      why = "the device folder's lock " + m_root + "/" + kDeviceLockFile + " cannot be made";
    return error;
  }
  // The state is read only once the lock is taken, and the caller keeps `lock` for the rest of its
  // change.
  if (const int error = Read(state)) {
    why = "the device folder " + m_root + " cannot be used";
    return error;
  }
  return 0;
}

namespace {

bool IsSlot(int slot, std::string& why) {
  if (slot >= 1 && slot <= kSlotCount) return true;
  why = "there is no slot " + std::to_string(slot);
  return false;
}

}  // namespace

int DeviceFolder::InsertCard(int slot, const Card& card, std::string& why) const {
  why.clear();
  // The slot number and the card are checked before any lock is taken.
  if (!IsSlot(slot, why)) return win::kErrorInvalidParameter;
  if (why = CheckCard(card); !why.empty()) return win::kErrorInvalidParameter;
  DeviceLock lock;
  DeviceState state;
  if (const int error = LockAndRead(lock, state, why)) return error;
  const std::string folder = SlotFolder(slot);
  if (IsLink(folder)) {
    why = folder + " " + kLinkRefusal;
    return win::kErrorStoppedOnSymlink;
  }
  // The file decides, not a valid card in the state, so a slot whose card.ini was refused on
  // reading still cannot take a card.
  if (platform::FileExists(folder + "/" + kCardFile)) {
    why = "slot " + std::to_string(slot) + " already holds a card";
    return win::kErrorAlreadyExists;
  }
  if (state.Find(card.id) != nullptr) {
    why = "card " + card.id + " is in the other slot";
    return win::kErrorAlreadyExists;
  }
  // A card comes back with the songs it left with.
  const std::string shelved = ShelfFolder(card.id);
  // Moved into the slot, a link would make the sync write and delete where it points.
  if (IsLink(shelved)) {
    why = shelved + " " + kLinkRefusal;
    return win::kErrorStoppedOnSymlink;
  }
  if (platform::FileExists(shelved)) {
    // rmdir removes only an empty folder, so files left in a slot without a card.ini are never
    // replaced by the shelved folder.
    if (!IsEmptyFolder(folder)) {
      why = "slot " + std::to_string(slot) + " holds files but no card";
      return win::kErrorAlreadyExists;
    }
    if (::rmdir(folder.c_str()) != 0 || ::rename(shelved.c_str(), folder.c_str()) != 0) {
      const int error = win::LastError();
      why = "the card's songs cannot be brought back from " + shelved;
      // If rmdir worked but rename failed, the slot folder is made again so the device keeps its
      // layout.
      platform::CreateFolders(folder);
      return error;
    }
  }
  // card.ini is written last, over any copy that came back from the shelf. A failure before this
  // point leaves the slot without a card.
  if (const int error = WriteIniFile(folder + "/" + kCardFile, IniFromCard(card))) {
    why = "writing " + folder + "/" + kCardFile + " failed";
    return error;
  }
  return 0;
}

int DeviceFolder::EjectCard(int slot, std::string& why) const {
  why.clear();
  if (!IsSlot(slot, why)) return win::kErrorInvalidParameter;
  DeviceLock lock;
  DeviceState state;
  if (const int error = LockAndRead(lock, state, why)) return error;
  // A slot whose card.ini was refused on reading holds no card here and cannot be ejected.
  if (!state.slots[slot - 1]) {
    why = "slot " + std::to_string(slot) + " holds no card";
    return win::kErrorFileNotFound;
  }
  const std::string shelved = ShelfFolder(state.slots[slot - 1]->card.id);
  if (const int error = platform::CreateFolders(m_root + "/shelf")) {
    why = "the shelf cannot be made";
    return error;
  }
  // This is checked because rename would replace an empty folder of that name.
  if (platform::FileExists(shelved)) {
    why = "the shelf already holds a card " + state.slots[slot - 1]->card.id;
    return win::kErrorAlreadyExists;
  }
  // Moved whole: a card never loses a song on its way out.
  if (::rename(SlotFolder(slot).c_str(), shelved.c_str()) != 0) {
    why = "the card cannot be moved to " + shelved;
    return win::LastError();
  }
  // The slot gets an empty folder again, so it reads as empty.
  return platform::CreateFolders(SlotFolder(slot));
}

}  // namespace devicesync
