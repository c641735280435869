#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names songs get on a storage. A record's name comes from the file the user added, so it may
// hold what no card can store; the sync owns the device names and gives each song one it can
// write, once per storage.
namespace devicesync {

// The name with empty and "." parts left out: "sub//deep/./ok.mp3" is "sub/deep/ok.mp3". Names
// are compared in this form, since the file system sees them so.
// The folder and file names of a device name, without empty and "." parts.
std::vector<std::string_view> DeviceNameParts(std::string_view name);

std::string CanonicalDeviceName(std::string_view name);
// True when CanonicalDeviceName would give the name back unchanged.
bool IsCanonicalDeviceName(std::string_view name);

// A canonical name made writable. On every storage a control character becomes "_" (the playlist
// holds one name a line). On a card, a FAT file system, so do `:*?"<>|\` and bytes that are not
// UTF-8; trailing dots and spaces of a part go, a part left empty becomes "_", and a part longer
// than 255 UTF-16 units is shortened, keeping its extension.
std::string WritableDeviceName(std::string_view canonical, bool onCard);

// The name a song gets on a storage: null and `out` set, or why the name cannot be used at all
// (one that tries to leave the storage or names the storage's own files).
const char* DeviceNameToWrite(std::string_view recordName, bool onCard, std::string& out);

// The n-th numbered form of a name, as the library numbers its copies: the last part's base name
// (up to its extension), n, then the extension; n = 2 makes "a/01 Track.mp3" "a/01 Track2.mp3".
// The base is shortened, never splitting a character, so that the result still fits `maxBytes`
// and a part stays within 255 UTF-16 units.
std::string NumberedDeviceName(std::string_view name, unsigned n, std::size_t maxBytes);

// The key two names collide under: a FAT card ignores the case of ASCII letters, so the sync
// never gives two songs of one storage names that differ only so.
std::string DeviceNameKey(std::string_view canonical);

}  // namespace devicesync
