/*
 * Checks ziduz's JSON output: how strings are escaped, the field order of objects, and AddPath,
 * which adds a second, byte-exact field beside a path that is not valid UTF-8.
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
  object.Add("a", std::int64_t{-1}).Add("b", true).AddNull("c").Add("d", "x");
  EXPECT_EQ(object.Str(), "{\"a\":-1,\"b\":true,\"c\":null,\"d\":\"x\"}");
}

}  // namespace

namespace {

TEST(Json, PathsThatAreNotUtf8KeepTheirBytesBeside) {
  struct Case {
    std::string path;
    std::string json;
  };
  // The first two paths are valid UTF-8 and give one field only; the third holds the invalid byte
  // 0xE9 and also gets pathBytes.
  for (const Case& c : {
           Case{"/music/ok.mp3", "{\"path\":\"/music/ok.mp3\"}"},
           Case{"/music/caf\xC3\xA9.mp3", "{\"path\":\"/music/caf\xC3\xA9.mp3\"}"},
           // Every byte outside printable ASCII escaped, the valid "é" too; a backslash doubled.
           Case{"/m\\u/\xE9\xC3\xA9\n.mp3",
                "{\"path\":\"/m\\\\u/\xEF\xBF\xBD\xC3\xA9\\n.mp3\",\"pathBytes\":"
                "\"/m\\\\\\\\u/\\\\xE9\\\\xC3\\\\xA9\\\\x0A.mp3\"}"},
       }) {
    // In pathBytes each byte outside printable ASCII becomes text such as \xE9 or \x0A, and a
    // backslash becomes two, so after JSON escaping the path's single backslash appears four times
    // in the literal.
    EXPECT_EQ(ziduz::JsonObject().AddPath("path", c.path).Str(), c.json) << c.path;
  }
}

}  // namespace
