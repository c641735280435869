#include "platform/RegistryHive.h"

#include <algorithm>

#include "platform/Text.h"

namespace platform {

namespace {

constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";

std::string_view RootName(RegistryRoot root) {
  return root == RegistryRoot::kLocalMachine ? kLocalMachine : kCurrentUser;
}

// FNV-1a over the root and the path with ASCII letters folded, as keys compare.
std::uint64_t HashKey(RegistryRoot root, std::string_view path) {
  std::uint64_t hash = 14695981039346656037ull ^ static_cast<std::uint64_t>(root);
  for (const char c : path) {
    hash ^= static_cast<unsigned char>(text::FoldAscii(c));
    hash *= 1099511628211ull;
  }
  return hash;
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
    const std::size_t stop = s.find_first_of("\"\\", i);
    if (stop == std::string_view::npos) return std::nullopt;
    if (s[stop] == '"') {
      i = stop + 1;
      break;
    }
    if (stop + 1 == s.size()) return std::nullopt;
    const char escaped = s[stop + 1];
    if (escaped != '\\' && escaped != '"' && escaped != 'n' && escaped != 'r') return std::nullopt;
    i = stop + 2;
  }
  const std::string_view quoted = s.substr(0, i);
  s.remove_prefix(i);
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

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

}  // namespace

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

bool RegistryHive::Parse(std::vector<std::byte> content, std::string& error) {
  *this = RegistryHive();
  m_content = std::move(content);
  std::string_view rest(reinterpret_cast<const char*>(m_content.data()), m_content.size());
  // A file saved by hand may start with a byte-order mark and carry blanks around its lines.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  std::uint32_t current = kNone;
  const auto bad = [&](std::size_t number, const char* why) {
    error = "line " + std::to_string(number) + ": " + why;
    *this = RegistryHive();
    return false;
  };
  for (std::size_t number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = TrimLine(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return bad(number, "a key without its \"]\"");
      const std::string_view full = line.substr(1, line.size() - 2);
      const std::size_t slash = full.find('\\');
      RegistryRoot root;
      if (!ParseRegistryRoot(full.substr(0, slash), root))
        return bad(number, "a key under an unknown root");
      std::string_view path =
          slash == std::string_view::npos ? std::string_view() : full.substr(slash + 1);
      if (!IsNormalPath(path)) path = Keep(NormalizeRegistryPath(path));
      // A key written twice (by hand) is one key: its values would otherwise never be found.
      current = AddKey(root, path);
      continue;
    }
    if (current == kNone) return bad(number, "a value before any key");
    const std::optional<std::string_view> name = TakeQuoted(line);
    if (!name || line.empty() || line.front() != '=')
      return bad(number, "a value line that is not \"name\"=\"text\"");
    line.remove_prefix(1);
    const std::optional<std::string_view> data = TakeQuoted(line);
    if (!data || !line.empty()) return bad(number, "a value line that is not \"name\"=\"text\"");
    const auto index = static_cast<std::uint32_t>(m_values.size());
    m_values.push_back(Value{*name, *data, kNone});
    Key& key = m_keys[current];
    if (key.lastValue == kNone)
      key.firstValue = index;
    else
      m_values[key.lastValue].next = index;
    key.lastValue = index;
  }
  return true;
}

std::string RegistryHive::Serialize() const {
  std::string out = "; registry of the stand-in host\n";
  out.reserve(m_content.size() + m_keys.size() * 24 + 64);
  for (const Key& key : m_keys) {
    out += '[';
    out += RootName(key.root);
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

std::uint32_t RegistryHive::FindKey(RegistryRoot root, std::string_view path) const {
  if (m_table.empty()) return kNone;
  const std::size_t mask = m_table.size() - 1;
  for (std::size_t slot = HashKey(root, path) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t index = m_table[slot];
    if (index == kNone) return kNone;
    const Key& key = m_keys[index];
    if (key.root == root && text::EqualsNoCase(key.path, path)) return index;
  }
}

void RegistryHive::Index(std::uint32_t key) {
  const std::size_t mask = m_table.size() - 1;
  std::size_t slot = HashKey(m_keys[key].root, m_keys[key].path) & mask;
  while (m_table[slot] != kNone) slot = (slot + 1) & mask;
  m_table[slot] = key;
}

// Keeps the table at most half full, so that a probe ends soon.
void RegistryHive::Grow() {
  if ((m_keys.size() + 1) * 2 <= m_table.size()) return;
  m_table.assign(std::max<std::size_t>(64, m_table.size() * 2), kNone);
  for (std::uint32_t key = 0; key < m_keys.size(); ++key) Index(key);
}

std::uint32_t RegistryHive::AddKey(RegistryRoot root, std::string_view path) {
  if (const std::uint32_t found = FindKey(root, path); found != kNone) return found;
  Grow();
  // A path that is not a view of the file's own bytes or of a kept text is kept now.
  const auto* begin = reinterpret_cast<const char*>(m_content.data());
  const bool inContent =
      path.data() >= begin && path.data() + path.size() <= begin + m_content.size();
  const bool kept = !m_added.empty() && path.data() == m_added.back().data();
  if (!path.empty() && !inContent && !kept) path = Keep(std::string(path));
  const auto index = static_cast<std::uint32_t>(m_keys.size());
  m_keys.push_back(Key{root, path, kNone, kNone});
  Index(index);
  return index;
}

std::uint32_t RegistryHive::FindValue(std::uint32_t key, std::string_view name) const {
  for (std::uint32_t v = m_keys[key].firstValue; v != kNone; v = m_values[v].next)
    if (QuotedEqualsNoCase(m_values[v].name, name)) return v;
  return kNone;
}

std::optional<std::string> RegistryHive::GetValue(std::uint32_t key, std::string_view name) const {
  const std::uint32_t found = FindValue(key, name);
  if (found == kNone) return std::nullopt;
  return Unquote(m_values[found].data);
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

}  // namespace platform
