/*
 * Produces the text of JSON output lines. JsonString quotes and escapes a string, and EscapedBytes
 * renders raw bytes in a shell-readable form. JsonObject appends "name":value pairs onto text that
 * starts as "{" and is closed only by Str. Every Add goes through Key for its separator, so pairs
 * come out in call order, and duplicate names are not checked.
 */
#include "tools/ziduz/Json.h"

#include <cstdio>

#include "platform/Text.h"

namespace ziduz {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A multi-byte sequence passes through unchanged when Utf8SequenceLength accepts it. A
    // rejected byte becomes one U+FFFD and scanning resumes at the next byte, so a lone 0xE9 costs
    // one replacement.
    if (c >= 0x80) {
      const std::size_t length = text::Utf8SequenceLength(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  return out + "\"";
}

std::string EscapedBytes(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += byte;
    } else {
      // For example, byte 0xE9 becomes \xE9 and a tab becomes \x09, so every byte stays
      // recoverable.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out;
}

JsonObject& JsonObject::AddPath(std::string_view name, std::string_view path) {
  Add(name, path);
  // The Bytes field is added only when the path is not valid UTF-8, so a valid path carries a
  // single field.
  if (!text::IsValidUtf8(path)) Add(std::string(name) + "Bytes", EscapedBytes(path));
  return *this;
}

void JsonObject::Key(std::string_view name) {
  // m_text holds just "{" until the first key, so a size above 1 means a pair is already written
  // and a comma must separate it from the next.
  if (m_text.size() > 1) m_text += ',';
  m_text += JsonString(name);
  m_text += ':';
}

JsonObject& JsonObject::Add(std::string_view name, std::string_view value) {
  Key(name);
  m_text += JsonString(value);
  return *this;
}

JsonObject& JsonObject::Add(std::string_view name, std::int64_t value) {
  Key(name);
  m_text += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::Add(std::string_view name, bool value) {
  Key(name);
  m_text += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::AddNull(std::string_view name) {
  Key(name);
  m_text += "null";
  return *this;
}

JsonObject& JsonObject::AddRaw(std::string_view name, std::string_view json) {
  Key(name);
  m_text += json;
  return *this;
}

}  // namespace ziduz
