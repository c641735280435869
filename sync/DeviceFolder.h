#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stand-in for the console: a folder. "console/" is the console's own memory, "slot1/" and
// "slot2/" its two card slots, each empty or holding a card described by its "card.ini". The
// console's own capacity, when it has one, is in "device.ini". An ejected card keeps its songs in
// "shelf/ID/" until it is inserted again.
namespace devicesync {

inline constexpr int kSlotCount = 2;
inline constexpr char kCardFile[] = "card.ini";
inline constexpr char kDeviceFile[] = "device.ini";
inline constexpr char kPlaylistFile[] = "playlist.m3u";

struct Card {
  std::string id;
  std::string label;
  std::optional<std::uint64_t> capacity;  // bytes; none: as much as the disk holds
  bool readOnly = false;
};

// A place songs live: the console's memory or the card in a slot.
struct Storage {
  std::string name;    // "console", "slot1" or "slot2"
  std::string folder;  // without a trailing "/"
  Card card;           // the console is card "0" with an empty label
};

struct DeviceState {
  Storage console;
  std::optional<Storage> slots[kSlotCount];
  // Cards that could not be taken, and why; their slots count as empty.
  std::vector<std::string> notes;

  // The storage holding a card ID: the console for "0", else the slot holding that card (IDs
  // compared exactly, as the library does); null when the card is not in the device.
  const Storage* Find(std::string_view cardId) const;
  // The console, then the cards in their slots.
  std::vector<const Storage*> Present() const;
};

// Why a card cannot be used, or empty when it can: an ID of 1 to 31 bytes, not "0" (the console),
// ".", "..", nor holding "/" or control characters (it names a folder on the shelf); a label of
// at most 26 bytes.
std::string CheckCard(const Card& card);

class DeviceLock;

class DeviceFolder {
 public:
  explicit DeviceFolder(std::string root);
  // $ZIDUZ_DESKTOP_HOME/device
  static std::string DefaultRoot();

  const std::string& Root() const { return m_root; }
  std::string ConsoleFolder() const { return m_root + "/console"; }
  std::string SlotFolder(int slot) const { return m_root + "/slot" + std::to_string(slot); }

  // Creates the folder and its console and slots where missing; 0 or a Windows error code.
  int Prepare() const;
  // The console and the cards in the slots; 0 or a Windows error code when the device folder
  // cannot be prepared or the console's folder is a link (with a note why). A slot whose folder
  // is a link counts as empty, with a note.
  int Read(DeviceState& out) const;
  // How long inserting or ejecting a card waits for a sync to let go of the device folder.
  static constexpr std::chrono::milliseconds kLockPatience{2000};

  // Puts a card in an empty slot (1 or 2), with the songs it had when it was ejected. 0, or a
  // non-zero result with `why` for people. A shelved card folder that is a link is refused.
  int InsertCard(int slot, const Card& card, std::string& why) const;
  // Takes the card out of a slot; its songs go with it to the shelf.
  int EjectCard(int slot, std::string& why) const;

 private:
  std::string ShelfFolder(const std::string& cardId) const { return m_root + "/shelf/" + cardId; }
  int ReadSlot(int slot, DeviceState& out) const;
  int LockAndRead(DeviceLock& lock, DeviceState& state, std::string& why) const;

  std::string m_root;
};

}  // namespace devicesync
