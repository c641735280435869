#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

// The registry file in memory: its keys, found by a hash of the root and the case-folded path,
// and their values. Texts stay as the file quotes them, views into the file's own bytes, so
// reading a large file copies nothing; texts added since live beside it.
namespace platform {

class RegistryHive {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // Takes the file's bytes. False, with the line and cause in `error`, when the file is damaged;
  // the hive is then empty.
  bool Parse(std::vector<std::byte> content, std::string& error);
  std::string Serialize() const;

  // The index of the key, or kNone.
  std::uint32_t FindKey(RegistryRoot root, std::string_view normalizedPath) const;
  // The index of the key, added (empty) when it is missing.
  std::uint32_t AddKey(RegistryRoot root, std::string_view normalizedPath);
  void SetValue(std::uint32_t key, std::string_view name, std::string_view data);
  // Removes the key and every key below it; the number of keys removed.
  std::size_t RemoveKeys(RegistryRoot root, std::string_view normalizedPath);
  // The names of the keys one level below the key, each once, in file order. A deeper key names
  // its parent even when the parent was never written on its own.
  std::vector<std::string> SubKeyNames(RegistryRoot root, std::string_view normalizedPath) const;

 private:
  struct Key {
    RegistryRoot root;
    std::string_view path;
    std::uint64_t hash = 0;
    std::uint32_t firstValue = kNone;
    std::uint32_t lastValue = kNone;
    bool merged = false;  // a repeat of an earlier key, whose values now follow that key's
    bool removed = false;
  };
  struct Value {
    std::string_view name;  // quoted, as in the file
    std::string_view data;  // quoted, as in the file
    std::uint32_t next = kNone;
  };

  struct Builder;

  // A slot of the table: the key's index and the high half of its hash, so that a probe passes
  // other keys without touching them.
  struct Slot {
    std::uint32_t key = kNone;
    std::uint32_t tag = 0;
  };

  std::string_view Keep(std::string text);
  std::uint32_t FindValue(std::uint32_t key, std::string_view name) const;
  // The slot of the key, or of the free slot where it would go.
  std::size_t Probe(RegistryRoot root, std::string_view path, std::uint64_t hash) const;
  void Grow();
  // Builds the table anew with `size` slots over every key of its own.
  void Reindex(std::size_t size);
  // Indexes every key read from the file; a repeated key's values join the first one's.
  void IndexParsedKeys();

  std::vector<std::byte> m_content;
  std::deque<std::string> m_added;
  std::vector<Key> m_keys;
  std::vector<Value> m_values;
  std::vector<Slot> m_table;  // open addressing, at most half full
};

// What one scan of the file's text found.
struct RegistryScan {
  bool keyFound = false;
  std::optional<std::string> value;
};

// Looks up one key (its path normalized) and one of its values in the text of a registry file in
// a single pass, checking the whole text as RegistryHive::Parse does: a read of one value builds
// no hive. False, with the line and cause in `error`, when the text is damaged.
bool ScanRegistryText(std::string_view content, RegistryRoot root, std::string_view path,
                      std::string_view name, RegistryScan& out, std::string& error);

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER", as the file and messages name the root.
std::string_view RegistryRootName(RegistryRoot root);

// "a\\b\\\\c\\" becomes "a\\b\\c": empty components are dropped.
std::string NormalizeRegistryPath(std::string_view path);

}  // namespace platform
