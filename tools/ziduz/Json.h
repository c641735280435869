#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Building one JSON object per line for the output of `ziduz`.
namespace ziduz {

// A JSON string literal; invalid UTF-8 bytes become U+FFFD so the output stays valid UTF-8.
std::string JsonString(std::string_view text);

// The bytes of a path as bash's printf %b and $'...' read them: printable ASCII as it is,
// "\\" for a backslash, "\xHH" for every other byte. For paths that are not UTF-8, which
// JsonString cannot carry whole.
std::string EscapedBytes(std::string_view bytes);

class JsonObject {
 public:
  JsonObject& Add(std::string_view name, std::string_view value);
  JsonObject& Add(std::string_view name, const char* value) {
    return Add(name, std::string_view(value));
  }
  // A path: its readable text, and when that had to replace bytes that are not UTF-8, beside it
  // "<name>Bytes" with the path's EscapedBytes, which still finds the file.
  JsonObject& AddPath(std::string_view name, std::string_view path);
  JsonObject& Add(std::string_view name, std::int64_t value);
  JsonObject& Add(std::string_view name, bool value);
  JsonObject& AddNull(std::string_view name);
  JsonObject& AddRaw(std::string_view name, std::string_view json);
  std::string Str() const { return m_text + "}"; }

 private:
  void Key(std::string_view name);
  std::string m_text = "{";
};

}  // namespace ziduz
