// `ziduz device`: the device folder that stands in for the console and its two card slots.
#include <charconv>
#include <cstdio>

#include "sync/DeviceFolder.h"
#include "sync/StorageFiles.h"
#include "tools/ziduz/Command.h"
#include "tools/ziduz/DeviceArgs.h"
#include "tools/ziduz/Json.h"

namespace ziduz {
namespace {

int RunDevice(const std::vector<std::string>& args);

const CommandRegistration kDevice({
    "device",
    "device [--device DIR] show | insert-card SLOT --id ID --label LABEL [--capacity BYTES] "
    "[--readonly] | eject-card SLOT",
    "usage: ziduz device [--device DIR] show\n"
    "       ziduz device [--device DIR] insert-card SLOT --id ID --label LABEL\n"
    "                    [--capacity BYTES] [--readonly]\n"
    "       ziduz device [--device DIR] eject-card SLOT\n\n"
    "The device folder that 'ziduz sync' syncs with (default $ZIDUZ_DESKTOP_HOME/device):\n"
    "console/ is the console's own memory, slot1/ and slot2/ its card slots. 'show' prints the\n"
    "console and the slots as JSON. 'insert-card' puts a card in an empty slot (1 or 2); a card\n"
    "that was ejected before comes back with its songs. 'eject-card' takes a card out with its\n"
    "songs (kept in shelf/ID/).\n",
    RunDevice,
});

// Only the exact texts "1" and "2" are accepted, so " 1" or "01" is refused with a message.
std::optional<int> SlotNumber(const std::string& text) {
  if (text == "1" || text == "2") return text[0] - '0';
  std::fprintf(stderr, "ziduz device: the slot is 1 or 2, not '%s'\n", text.c_str());
  return std::nullopt;
}

// Gives one storage as a JSON object: its card's ID, label, capacity (null when unknown) and
// read-only flag. It adds the count and total size of the files that a scan of its folder finds.
std::string StorageJson(const devicesync::Storage& storage) {
  std::vector<devicesync::StorageFile> files;
  std::uint64_t used = 0;
  devicesync::ScanStorage(storage.folder, false, files, used);
  JsonObject object;
  object.Add("id", storage.card.id).Add("label", storage.card.label);
  if (storage.card.capacity)
    object.Add("capacity", static_cast<std::int64_t>(*storage.card.capacity));
  else
    object.AddNull("capacity");
  return object.Add("readOnly", storage.card.readOnly)
      .Add("files", static_cast<std::int64_t>(files.size()))
      .Add("bytesUsed", static_cast<std::int64_t>(used))
      .Str();
}

// Prints the device as one JSON line: its root, the console, an array with one entry per slot (a
// null card when the slot is empty) and the notes the read produced. Returns 1 when the state
// cannot be read.
int Show(const devicesync::DeviceFolder& device) {
  devicesync::DeviceState state;
  if (const int error = device.Read(state)) {
    std::fprintf(stderr, "ziduz device: %s cannot be made (error %d)\n", device.Root().c_str(),
                 error);
    return 1;
  }
  std::string slots = "[";
  for (int i = 0; i < devicesync::kSlotCount; ++i) {
    JsonObject slot;
    slot.Add("slot", std::int64_t{i + 1});
    if (state.slots[i])
      slot.AddRaw("card", StorageJson(*state.slots[i]));
    else
      slot.AddNull("card");
    // A comma goes before every entry except the first.
    slots += (i ? "," : "") + slot.Str();
  }
  std::string notes = "[";
  // The array text holds only "[" until the first note is added, so a size above 1 means a comma
  // is needed.
  for (const std::string& note : state.notes)
    notes += (notes.size() > 1 ? "," : "") + JsonString(note);
  std::puts(JsonObject()
                .Add("device", device.Root())
                .AddRaw("console", StorageJson(state.console))
                .AddRaw("slots", slots + "]")
                .AddRaw("notes", notes + "]")
                .Str()
                .c_str());
  return 0;
}

// args[0] is the verb and args[1] the slot. After them, --readonly stands alone, while --id,
// --label and --capacity each take the next argument. A later repeat overrides an earlier one, and
// both --id and --label are required.
int Insert(const devicesync::DeviceFolder& device, const std::vector<std::string>& args) {
  if (args.size() < 2) {
    std::fputs("ziduz device: insert-card needs a slot\n", stderr);
    return kExitUsage;
  }
  const std::optional<int> slot = SlotNumber(args[1]);
  if (!slot) return kExitUsage;
  devicesync::Card card;
  bool hasId = false;
  bool hasLabel = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--readonly") {
      card.readOnly = true;
      continue;
    }
    if (option != "--id" && option != "--label" && option != "--capacity") {
      std::fprintf(stderr, "ziduz device: unexpected argument '%s'\n", option.c_str());
      return kExitUsage;
    }
    if (i + 1 == args.size()) {
      std::fprintf(stderr, "ziduz device: %s needs a value\n", option.c_str());
      return kExitUsage;
    }
    const std::string& value = args[++i];
    if (option == "--id") {
      card.id = value;
      hasId = true;
    } else if (option == "--label") {
      card.label = value;
      hasLabel = true;
    } else {
      std::uint64_t bytes = 0;
      // The whole text must be digits. "12abc" stops early and fails the end check, a value beyond
      // 64 bits gives result_out_of_range, and an empty value is refused as well.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bytes);
      if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
        std::fprintf(stderr, "ziduz device: the capacity is a number of bytes, not '%s'\n",
                     value.c_str());
        return kExitUsage;
      }
      card.capacity = bytes;
    }
  }
  if (!hasId || !hasLabel) {
    std::fputs("ziduz device: insert-card needs --id and --label\n", stderr);
    return kExitUsage;
  }
  std::string why;
  if (const int error = device.InsertCard(*slot, card, why)) {
    std::fprintf(stderr, "ziduz device: %s (error %d)\n", why.c_str(), error);
    return 1;
  }
  return 0;
}

int Eject(const devicesync::DeviceFolder& device, const std::vector<std::string>& args) {
  // Exactly the verb and one slot are allowed; any extra argument is wrong usage.
  if (args.size() != 2) {
    std::fputs("ziduz device: eject-card takes one slot\n", stderr);
    return kExitUsage;
  }
  const std::optional<int> slot = SlotNumber(args[1]);
  if (!slot) return kExitUsage;
  std::string why;
  if (const int error = device.EjectCard(*slot, why)) {
    std::fprintf(stderr, "ziduz device: %s (error %d)\n", why.c_str(), error);
    return 1;
  }
  return 0;
}

int RunDevice(const std::vector<std::string>& arguments) {
  // A copy is made because TakeDeviceOption removes the option from the vector it is given.
  std::vector<std::string> args = arguments;
  const std::optional<std::string> root = TakeDeviceOption("device", args);
  if (!root) return kExitUsage;
  const devicesync::DeviceFolder device(*root);
  // No verb means show. "show" followed by anything falls through to the unexpected-argument
  // message, which names show.
  if (args.empty() || (args[0] == "show" && args.size() == 1)) return Show(device);
  if (args[0] == "insert-card") return Insert(device, args);
  if (args[0] == "eject-card") return Eject(device, args);
  std::fprintf(stderr, "ziduz device: unexpected argument '%s'\n", args[0].c_str());
  return kExitUsage;
}

}  // namespace
}  // namespace ziduz
