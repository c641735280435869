#include "platform/RegistryHive.h"

#include <algorithm>
#include <cstring>

#include "platform/Text.h"

namespace platform {

namespace {

constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";

// Eight bytes with the ASCII capitals among them made small: a byte gets 0x20 when it is at least
// 'A', at most 'Z' and below 0x80.
std::uint64_t FoldWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t low = word & ~kHigh;
  const std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
  const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t capital = atLeastA & ~aboveZ & ~word & kHigh;
  return word | (capital >> 2);
}

std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return hash;
}

// A hash of the root and the path with ASCII letters folded, as keys compare, taken eight bytes
// at a time and mixed so that paths that differ only in their last digits spread over the table.
std::uint64_t HashKey(RegistryRoot root, std::string_view path) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(root) + 1) ^ path.size();
  std::size_t i = 0;
  for (; i + 8 <= path.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, path.data() + i, 8);
    hash = Mix(hash ^ FoldWord(word)) * 0x9E3779B97F4A7C15ull;
  }
  if (i < path.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, path.data() + i, path.size() - i);
    hash = Mix(hash ^ FoldWord(word)) * 0x9E3779B97F4A7C15ull;
  }
  return Mix(hash);
}

// True when the key's text is `root` alone or `root` and a "\\".
bool StartsWithRoot(std::string_view full, std::string_view root) {
  return full.starts_with(root) && (full.size() == root.size() || full[root.size()] == '\\');
}

bool IsNormalPath(std::string_view path) {
  return path.empty() || (path.front() != '\\' && path.back() != '\\' &&
                          path.find("\\\\") == std::string_view::npos);
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + '"';
}

// The quoted text at the start of `s`, quotes included; `s` goes on after it. Nothing when it
// is malformed.
std::optional<std::string_view> TakeQuoted(std::string_view& s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::size_t i = 1;
  while (true) {
    if (i >= s.size()) return std::nullopt;
    const char c = s[i];
    if (c == '"') break;
    if (c == '\\') {
      if (i + 1 == s.size()) return std::nullopt;
      const char escaped = s[i + 1];
      if (escaped != '\\' && escaped != '"' && escaped != 'n' && escaped != 'r')
        return std::nullopt;
      i += 2;
    } else {
      ++i;
    }
  }
  const std::string_view quoted = s.substr(0, i + 1);
  s.remove_prefix(i + 1);
  return quoted;
}

// The text of a well-formed quoted text.
std::string Unquote(std::string_view quoted) {
  std::string out;
  out.reserve(quoted.size());
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      out += quoted[i];
      continue;
    }
    switch (quoted[++i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += quoted[i];
    }
  }
  return out;
}

bool QuotedEqualsNoCase(std::string_view quoted, std::string_view text) {
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return text::EqualsNoCase(inner, text);
  return text::EqualsNoCase(Unquote(quoted), text);
}

}  // namespace

std::string_view RegistryRootName(RegistryRoot root) {
  return root == RegistryRoot::kLocalMachine ? kLocalMachine : kCurrentUser;
}

std::string NormalizeRegistryPath(std::string_view path) {
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

std::string_view RegistryHive::Keep(std::string text) {
  return m_added.emplace_back(std::move(text));
}

namespace {

// The one reading of the file's text: checks every line and hands each key (its path as written)
// and each value (name and text still quoted) to `sink`. False, with the line and cause in
// `error`, at the first line that is damaged.
template <typename Sink>
bool ParseText(std::string_view rest, Sink& sink, std::string& error) {
  // A file saved by hand may start with a byte-order mark and carry blanks around its lines.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  bool inKey = false;
  const auto bad = [&](std::size_t number, const char* why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  for (std::size_t number = 1; !rest.empty(); ++number) {
    // Lines are short: a plain loop finds their ends sooner than a call per line.
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\n') ++end;
    std::string_view line = text::TrimBlanks(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return bad(number, "a key without its \"]\"");
      const std::string_view full = line.substr(1, line.size() - 2);
      // The names this file is written with come first; any other spelling is looked up.
      RegistryRoot root = RegistryRoot::kLocalMachine;
      std::size_t slash = std::string_view::npos;
      if (StartsWithRoot(full, kLocalMachine)) {
        slash = kLocalMachine.size();
      } else if (StartsWithRoot(full, kCurrentUser)) {
        root = RegistryRoot::kCurrentUser;
        slash = kCurrentUser.size();
      } else {
        slash = full.find('\\');
        if (!ParseRegistryRoot(full.substr(0, slash), root))
          return bad(number, "a key under an unknown root");
      }
      if (slash >= full.size()) slash = std::string_view::npos;
      sink.OnKey(root,
                 slash == std::string_view::npos ? std::string_view() : full.substr(slash + 1));
      inKey = true;
      continue;
    }
    if (!inKey) return bad(number, "a value before any key");
    const std::optional<std::string_view> name = TakeQuoted(line);
    if (!name || line.empty() || line.front() != '=')
      return bad(number, "a value line that is not \"name\"=\"text\"");
    line.remove_prefix(1);
    const std::optional<std::string_view> data = TakeQuoted(line);
    if (!data || !line.empty()) return bad(number, "a value line that is not \"name\"=\"text\"");
    sink.OnValue(*name, *data);
  }
  return true;
}

// Looks for one key and one of its values while the text is checked.
struct ValueFinder {
  RegistryRoot root;
  std::string_view path;  // normalized
  std::string_view name;
  RegistryScan& out;
  bool inWanted = false;

  void OnKey(RegistryRoot keyRoot, std::string_view keyPath) {
    // A path written as the file writes it has the wanted length or is another key.
    inWanted = keyRoot == root && (keyPath.size() == path.size() || !IsNormalPath(keyPath)) &&
               (IsNormalPath(keyPath) ? text::EqualsNoCase(keyPath, path)
                                      : text::EqualsNoCase(NormalizeRegistryPath(keyPath), path));
    // A key written twice (by hand) is one key: the values of every occurrence count.
    out.keyFound = out.keyFound || inWanted;
  }
  void OnValue(std::string_view quotedName, std::string_view quotedData) {
    if (inWanted && !out.value && QuotedEqualsNoCase(quotedName, name))
      out.value = Unquote(quotedData);
  }
};

}  // namespace

bool ScanRegistryText(std::string_view content, RegistryRoot root, std::string_view path,
                      std::string_view name, RegistryScan& out, std::string& error) {
  out = RegistryScan();
  ValueFinder finder{root, path, name, out};
  if (ParseText(content, finder, error)) return true;
  out = RegistryScan();
  return false;
}

// Fills the hive while the text is checked.
struct RegistryHive::Builder {
  RegistryHive& hive;
  std::uint32_t current = kNone;

  void OnKey(RegistryRoot root, std::string_view path) {
    if (!IsNormalPath(path)) path = hive.Keep(NormalizeRegistryPath(path));
    current = static_cast<std::uint32_t>(hive.m_keys.size());
    hive.m_keys.push_back(Key{root, path, HashKey(root, path), kNone, kNone});
  }
  void OnValue(std::string_view name, std::string_view data) {
    const auto index = static_cast<std::uint32_t>(hive.m_values.size());
    hive.m_values.push_back(Value{name, data, kNone});
    Key& key = hive.m_keys[current];
    if (key.lastValue == kNone)
      key.firstValue = index;
    else
      hive.m_values[key.lastValue].next = index;
    key.lastValue = index;
  }
};

bool RegistryHive::Parse(std::vector<std::byte> content, std::string& error) {
  *this = RegistryHive();
  m_content = std::move(content);
  Builder builder{*this};
  if (!ParseText(
          std::string_view(reinterpret_cast<const char*>(m_content.data()), m_content.size()),
          builder, error)) {
    *this = RegistryHive();
    return false;
  }
  IndexParsedKeys();
  return true;
}

void RegistryHive::IndexParsedKeys() {
  std::size_t size = 64;
  while (size < m_keys.size() * 2 + 2) size *= 2;
  m_table.assign(size, Slot{});
  const std::size_t mask = size - 1;
  // The slots are far apart in a large table: each is fetched a few keys ahead of its use.
  constexpr std::size_t kAhead = 16;
  for (std::uint32_t index = 0; index < m_keys.size(); ++index) {
    if (index + kAhead < m_keys.size())
      __builtin_prefetch(&m_table[m_keys[index + kAhead].hash & mask]);
    Key& key = m_keys[index];
    const std::size_t slot = Probe(key.root, key.path, key.hash);
    if (m_table[slot].key == kNone) {
      m_table[slot] = Slot{index, static_cast<std::uint32_t>(key.hash >> 32)};
      continue;
    }
    // A key written twice (by hand) is one key: its values would otherwise never be found.
    Key& first = m_keys[m_table[slot].key];
    key.merged = true;
    if (key.firstValue == kNone) continue;
    if (first.lastValue == kNone)
      first.firstValue = key.firstValue;
    else
      m_values[first.lastValue].next = key.firstValue;
    first.lastValue = key.lastValue;
    key.firstValue = key.lastValue = kNone;
  }
}

std::string RegistryHive::Serialize() const {
  std::string out = "; registry of the stand-in host\n";
  out.reserve(m_content.size() + m_keys.size() * 24 + 64);
  for (const Key& key : m_keys) {
    if (key.merged || key.removed) continue;
    out += '[';
    out += RegistryRootName(key.root);
    if (!key.path.empty()) {
      out += '\\';
      out += key.path;
    }
    out += "]\n";
    for (std::uint32_t v = key.firstValue; v != kNone; v = m_values[v].next) {
      out += m_values[v].name;
      out += '=';
      out += m_values[v].data;
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

std::size_t RegistryHive::Probe(RegistryRoot root, std::string_view path,
                                std::uint64_t hash) const {
  const std::size_t mask = m_table.size() - 1;
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = m_table[slot];
    if (entry.key == kNone) return slot;
    if (entry.tag != tag) continue;
    const Key& key = m_keys[entry.key];
    if (key.root == root && text::EqualsNoCase(key.path, path)) return slot;
  }
}

std::uint32_t RegistryHive::FindKey(RegistryRoot root, std::string_view path) const {
  if (m_table.empty()) return kNone;
  return m_table[Probe(root, path, HashKey(root, path))].key;
}

// Keeps the table at most half full, so that a probe ends soon.
void RegistryHive::Grow() {
  if ((m_keys.size() + 1) * 2 <= m_table.size()) return;
  Reindex(std::max<std::size_t>(64, m_table.size() * 2));
}

void RegistryHive::Reindex(std::size_t size) {
  m_table.assign(size, Slot{});
  const std::size_t mask = m_table.size() - 1;
  for (std::uint32_t index = 0; index < m_keys.size(); ++index) {
    if (m_keys[index].merged || m_keys[index].removed) continue;
    std::size_t slot = m_keys[index].hash & mask;
    while (m_table[slot].key != kNone) slot = (slot + 1) & mask;
    m_table[slot] = Slot{index, static_cast<std::uint32_t>(m_keys[index].hash >> 32)};
  }
}

std::uint32_t RegistryHive::AddKey(RegistryRoot root, std::string_view path) {
  Grow();
  const std::uint64_t hash = HashKey(root, path);
  const std::size_t slot = Probe(root, path, hash);
  if (m_table[slot].key != kNone) return m_table[slot].key;
  // The caller's text may not outlive the hive.
  if (!path.empty()) path = Keep(std::string(path));
  const auto index = static_cast<std::uint32_t>(m_keys.size());
  m_keys.push_back(Key{root, path, hash, kNone, kNone, false});
  m_table[slot] = Slot{index, static_cast<std::uint32_t>(hash >> 32)};
  return index;
}

std::uint32_t RegistryHive::FindValue(std::uint32_t key, std::string_view name) const {
  for (std::uint32_t v = m_keys[key].firstValue; v != kNone; v = m_values[v].next)
    if (QuotedEqualsNoCase(m_values[v].name, name)) return v;
  return kNone;
}

void RegistryHive::SetValue(std::uint32_t key, std::string_view name, std::string_view data) {
  const std::string_view quoted = Keep(Quote(data));
  if (const std::uint32_t found = FindValue(key, name); found != kNone) {
    m_values[found].data = quoted;
    return;
  }
  const auto index = static_cast<std::uint32_t>(m_values.size());
  m_values.push_back(Value{Keep(Quote(name)), quoted, kNone});
  Key& owner = m_keys[key];
  if (owner.lastValue == kNone)
    owner.firstValue = index;
  else
    m_values[owner.lastValue].next = index;
  owner.lastValue = index;
}

namespace {

// True when `path` is `key` itself or lies below it.
bool IsAtOrBelow(std::string_view path, std::string_view key) {
  if (key.empty()) return true;
  if (path.size() < key.size() || !text::EqualsNoCase(path.substr(0, key.size()), key))
    return false;
  return path.size() == key.size() || path[key.size()] == '\\';
}

}  // namespace

std::size_t RegistryHive::RemoveKeys(RegistryRoot root, std::string_view path) {
  std::size_t removed = 0;
  for (Key& key : m_keys) {
    if (key.merged || key.removed || key.root != root || !IsAtOrBelow(key.path, path)) continue;
    key.removed = true;
    ++removed;
  }
  // Removing is rare (unregistering): the table is simply built again without those keys.
  if (removed != 0 && !m_table.empty()) Reindex(m_table.size());
  return removed;
}

std::vector<std::string> RegistryHive::SubKeyNames(RegistryRoot root, std::string_view path) const {
  std::vector<std::string> names;
  const std::size_t skip = path.empty() ? 0 : path.size() + 1;
  for (const Key& key : m_keys) {
    if (key.merged || key.removed || key.root != root || key.path.size() <= skip ||
        !IsAtOrBelow(key.path, path))
      continue;
    const std::string_view name = key.path.substr(skip, key.path.find('\\', skip) - skip);
    bool known = false;
    for (const std::string& seen : names) known = known || text::EqualsNoCase(seen, name);
    if (!known) names.emplace_back(name);
  }
  return names;
}

}  // namespace platform
