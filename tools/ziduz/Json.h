#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Building one JSON object per line for the output of `ziduz`.
namespace ziduz {

// A JSON string literal; invalid UTF-8 bytes become U+FFFD so the output stays valid UTF-8.
std::string JsonString(std::string_view text);

class JsonObject {
 public:
  JsonObject& Add(std::string_view name, std::string_view value);
  JsonObject& Add(std::string_view name, const char* value) {
    return Add(name, std::string_view(value));
  }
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
