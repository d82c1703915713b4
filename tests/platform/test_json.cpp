#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json.hpp"

namespace {

using platform::decodeJson;
using platform::encodeJson;
using platform::Json;
using platform::JsonError;

// --- Decoding valid texts -----------------------------------------------------------------

TEST(DecodeJson, BuildsTheSameValueAsTheLibraryParser) {
  const std::vector<std::string> texts = {
      "null",
      "true",
      "0",
      "-12",
      "18446744073709551615",
      "-9223372036854775808",
      "1.5e3",
      "\"caf\xc3\xa9 \\u00e9\\n\"",
      "[]",
      "{}",
      "[[], {}, [[1], [2, [3]]]]",
      R"({"a": {"b": [1, {"c": null}], "d": {}}, "e": [true, false], "f": "x"})",
      R"([{"id": 1, "items": [{"n": 2}, {"n": 3}]}, {"id": 4}])",
      R"({"k": 1, "k": 2})",
      " \n\t{ \"spaced\" : [ 1 , 2 ] } \n",
  };
  for (const auto& text : texts) {
    const auto result = decodeJson(text);
    const Json* value = std::get_if<Json>(&result);
    ASSERT_NE(value, nullptr) << text;
    const Json expected = Json::parse(text);
    EXPECT_EQ(*value, expected) << text;
    EXPECT_EQ(value->type(), expected.type()) << text;  // 1 and 1.0 compare equal
  }
}

TEST(DecodeJson, KeepsIntegerKinds) {
  const auto result = decodeJson("[18446744073709551615, -1, 2.0]");
  const Json& value = std::get<Json>(result);
  EXPECT_TRUE(value[0].is_number_unsigned());
  EXPECT_EQ(value[0].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(value[1].is_number_integer());
  EXPECT_TRUE(value[2].is_number_float());
}

// --- Decoding errors ----------------------------------------------------------------------

TEST(DecodeJson, ReportsWhereTheTextGoesWrong) {
  struct Case {
    std::string text;
    std::size_t position, line, column;
  };
  const std::vector<Case> cases = {
      {"", 0, 1, 1},           // nothing at all
      {"[1,]", 3, 1, 4},       // at the offending ']'
      {"{\"a\" 1}", 5, 1, 6},  // missing ':'
      {"{} x", 3, 1, 4},       // trailing content
      {"[1,\n2,\n", 7, 3, 1},  // end of input on the third line
      {"{\n  \"a\": 1,\n  \"b\": }", 19, 3, 8},
      {"\"\xff\"", 1, 1, 2},  // invalid UTF-8 inside a string
      {"[\r\n  nul!]", 8, 2, 6},
      {"[\"abc", 5, 1, 6},      // unterminated string
      {"// note\n1", 0, 1, 1},  // comments are not JSON
  };
  for (const auto& c : cases) {
    const auto result = decodeJson(c.text);
    const JsonError* error = std::get_if<JsonError>(&result);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->column, c.column) << c.text;
    EXPECT_FALSE(error->message.empty()) << c.text;
  }
}

TEST(DecodeJson, NumberOverflowIsAnErrorNotAnException) {
  const std::string text = "[1, 1e400]";
  std::variant<Json, JsonError> result;
  ASSERT_NO_THROW(result = decodeJson(text));
  const JsonError* error = std::get_if<JsonError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_LE(error->position, text.size());
  EXPECT_NE(error->message.find("1e400"), std::string::npos) << error->message;
}

TEST(DecodeJson, MessageIsTheBareReason) {
  const auto result = decodeJson("[1,]");
  const JsonError& error = std::get<JsonError>(result);
  EXPECT_EQ(error.message.find("[json.exception"), std::string::npos) << error.message;
  EXPECT_NE(error.message.find("unexpected ']'"), std::string::npos) << error.message;
}

// --- Encoding -----------------------------------------------------------------------------

TEST(EncodeJson, ReplacesInvalidUtf8InsteadOfThrowing) {
  const Json value = {{"name", std::string{"ok\xff\xfe"
                                           "end"}},
                      {"list", {std::string{"\xc3"}}}};
  std::string text;
  ASSERT_NO_THROW(text = encodeJson(value));
  EXPECT_NE(text.find("ok\xef\xbf\xbd"), std::string::npos) << text;  // U+FFFD
  ASSERT_NO_THROW(text = encodeJson(value, true));
  // What comes out is valid JSON again.
  EXPECT_TRUE(std::holds_alternative<Json>(decodeJson(text)));
}

TEST(EncodeJson, CompactAndPrettyFormsDecodeToTheSameValue) {
  const Json value = Json::parse(R"({"a": [1, 2, {"b": "x y"}], "c": {}})");
  const std::string compact = encodeJson(value);
  const std::string pretty = encodeJson(value, true);
  EXPECT_EQ(compact, R"({"a":[1,2,{"b":"x y"}],"c":{}})");
  EXPECT_NE(pretty.find("\n  \"a\": ["), std::string::npos) << pretty;
  EXPECT_EQ(std::get<Json>(decodeJson(compact)), value);
  EXPECT_EQ(std::get<Json>(decodeJson(pretty)), value);
}

}  // namespace
