/*
 * Checks the JSON text that ziduz::JsonString and ziduz::JsonObject produce: how strings are
 * quoted and escaped, and that an object keeps its fields in the order they were added.
 */
#include <gtest/gtest.h>

#include "tools/ziduz/Json.h"

namespace {

TEST(Json, StringsAreEscapedAndStayValidUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  for (const Case& c : {Case{"plain", "\"plain\""}, Case{"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
                        Case{"tab\tnew\nline", "\"tab\\tnew\\nline\""},
                        Case{std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
                        Case{"caf\xC3\xA9 \xF0\x9F\x8E\xB5", "\"caf\xC3\xA9 \xF0\x9F\x8E\xB5\""},
                        Case{"caf\xE9", "\"caf\xEF\xBF\xBD\""},  // a stray Latin-1 byte
                        Case{"/path/ok", "\"/path/ok\""}}) {
    EXPECT_EQ(ziduz::JsonString(c.text), c.json) << c.text;
  }
}

TEST(Json, ObjectsKeepTheirFieldOrder) {
  ziduz::JsonObject object;
  // Add returns the object, so the calls chain.
  object.Add("a", std::int64_t{-1}).Add("b", true).AddNull("c").Add("d", "x");
  EXPECT_EQ(object.Str(), "{\"a\":-1,\"b\":true,\"c\":null,\"d\":\"x\"}");
}

}  // namespace
