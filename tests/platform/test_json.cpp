/*
 * Checks decodeJson, encodeJson and unencodableReason against each other and against the library's
 * own parser. Decoding returns a variant of value or error, so bad input is examined through the
 * error's position, line, column and overLimit flag instead of by catching exceptions. The size
 * and depth limits are tested from both sides, and values that unencodableReason accepts are sent
 * through encodeJson and decodeJson to show that they return unchanged. nestedArrays and repeated
 * build the very deep or long inputs this needs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace {

using platform::decodeJson;
using platform::encodeJson;
using platform::Json;
using platform::JsonError;
using platform::kJsonMaxBytes;
using platform::kJsonMaxDepth;
using platform::unencodableReason;

// `depth` arrays, each the only element of the one around it, built without recursion.
Json nestedArrays(std::size_t depth) {
  Json root;
  // Points at the deepest slot so far. Each pass turns that null into a one-element array and
  // steps to the new null inside, and the last slot becomes 1: depth 2 gives [[1]], depth 0 gives
  // plain 1. Working from the outside in means that no finished deep value is ever copied.
  Json* innermost = &root;
  for (std::size_t i = 0; i < depth; ++i) {
    *innermost = Json::array({nullptr});
    innermost = &innermost->back();
  }
  *innermost = 1;
  return root;
}

std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// --- Decoding valid texts -----------------------------------------------------------------

TEST(DecodeJson, BuildsTheSameValueAsTheLibraryParser) {
  // Includes both ends of the 64-bit integers, an escaped and a raw é, and a repeated key, where
  // the result must match whatever the library parser keeps.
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
  // 2^64 - 1 fits only the unsigned kind, and 2.0 must stay a float although its value is whole.
  // Going through double would round the first number.
  EXPECT_TRUE(value[0].is_number_unsigned());
  EXPECT_EQ(value[0].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(value[1].is_number_integer());
  EXPECT_TRUE(value[2].is_number_float());
}

// --- Decoding errors ----------------------------------------------------------------------

TEST(DecodeJson, ReportsWhereTheTextGoesWrong) {
  struct Case {
    std::string text;
    // The position is a byte offset from zero, while line and column count from one. In the row
    // with "b", the third line starts at byte 12, so the '}' at byte 19 is in column 19 - 12 + 1 =
    // 8. "\r\n" counts as a single line break, and text that ends too early is reported at its
    // length.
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
  // Declared outside the macro so that the assigned result can still be read after it. It starts
  // as a null Json, so a result never assigned would fail the check for an error.
  std::variant<Json, JsonError> result;
  ASSERT_NO_THROW(result = decodeJson(text));
  const JsonError* error = std::get_if<JsonError>(&result);
  ASSERT_NE(error, nullptr);
  // 1e400 is beyond the largest double, about 1.8e308. The exact position is left open, only kept
  // within the text, but the message must quote the number.
  EXPECT_LE(error->position, text.size());
  EXPECT_NE(error->message.find("1e400"), std::string::npos) << error->message;
}

TEST(DecodeJson, MessageIsTheBareReason) {
  const auto result = decodeJson("[1,]");
  const JsonError& error = std::get<JsonError>(result);
  // The library's exception texts begin with a tag such as "[json.exception.parse_error.101]"; it
  // has to be stripped while the reason behind it is kept.
  EXPECT_EQ(error.message.find("[json.exception"), std::string::npos) << error.message;
  EXPECT_NE(error.message.find("unexpected ']'"), std::string::npos) << error.message;
}

// --- Limits -------------------------------------------------------------------------------

// Outside texts past the depth or length limit are refused before a tree is built, at the
// byte that goes past it; texts within it decode whatever their brackets inside strings.
TEST(DecodeJson, RefusesTextsPastTheLimits) {
  const std::size_t deep = 100000;
  // A level adds the five bytes {"a": to the text, so the first brace beyond the depth limit lies
  // at 5 * kJsonMaxDepth. With plain arrays a level is one byte, and the offset is kJsonMaxDepth
  // itself.
  const std::string nestedObjects = repeated("{\"a\":", deep) + "1" + repeated("}", deep);
  struct Case {
    const char* what;
    std::string text;
    // In the row with brackets in texts, the escaped quotes must not end the string; otherwise the
    // brackets after them would be counted as nesting and the text refused.
    std::optional<std::size_t> refusedAt;  // nothing: decodes
  } cases[] = {
      {"as deep as allowed",
       repeated("[", kJsonMaxDepth) + repeated("]", kJsonMaxDepth), std::nullopt},
      {"one level more", repeated("[", kJsonMaxDepth + 1) + repeated("]", kJsonMaxDepth + 1),
       kJsonMaxDepth},
      {"100,000 arrays", repeated("[", deep) + repeated("]", deep), kJsonMaxDepth},
      {"100,000 arrays never closed", repeated("[", deep), kJsonMaxDepth},
      {"100,000 objects", nestedObjects, 5 * kJsonMaxDepth},
      {"brackets in texts", "[\"" + repeated("[{\\\"", deep) + "\"]", std::nullopt},
      {"one byte longer", std::string(kJsonMaxBytes, ' ') + "1", kJsonMaxBytes},
  };
  for (const Case& c : cases) {
    const auto result = decodeJson(c.text);
    const JsonError* error = std::get_if<JsonError>(&result);
    if (!c.refusedAt) {
      EXPECT_EQ(error, nullptr) << c.what << ": " << (error ? error->message : "");
      continue;
    }
    ASSERT_NE(error, nullptr) << c.what;
    // The flag separates a text refused for its size or depth from one with broken syntax.
    EXPECT_TRUE(error->overLimit) << c.what;
    EXPECT_EQ(error->position, *c.refusedAt) << c.what;
    // The expected position also selects the message: only the length row is refused at
    // kJsonMaxBytes, and the other refused rows are about depth.
    EXPECT_EQ(error->message, c.refusedAt == kJsonMaxBytes
                                  ? "longer than 16777216 bytes"
                                  : "nested deeper than 128 levels")
        << c.what;
  }
}

// The parser reads texts up to the limits, so what stops these is their syntax.
TEST(DecodeJson, TextsUpToTheLimitsAreParsed) {
  struct Case {
    const char* what;
    std::string text;
    // Where the syntax error lies. In "[1 2" followed by brackets, the stray 2 at byte 3 comes
    // before the depth limit is reached, so it must win over the limit.
    std::size_t position;
  } cases[] = {
      {"as long as allowed", "x" + std::string(kJsonMaxBytes - 1, ' '), 0},
      {"a syntax error before the depth", "[1 2" + repeated("[", 100000), 3},
  };
  for (const Case& c : cases) {
    const auto result = decodeJson(c.text);
    const JsonError& error = std::get<JsonError>(result);
    EXPECT_FALSE(error.overLimit) << c.what;
    EXPECT_EQ(error.position, c.position) << c.what;
  }
}

// Values built in code can be of any depth and hold any bytes: the question is answered
// without recursion, and everything it lets through comes back from the text as it was.
TEST(UnencodableReason, NamesWhatTheTextWouldNotCarry) {
  // The UTF-8 rows sit right at the borders: f4 8f bf bf is U+10FFFF, the last code point, and f4
  // 90 80 80 would be the next. c0 af is a two-byte form of '/', and ed a0 80 encodes the
  // surrogate U+D800.
  struct Case {
    const char* what;
    Json value;
    std::optional<std::string> reason;  // nothing: encodable
  };
  // An array, not a vector: its elements are built in place, and a copy of a deep value would
  // itself recurse.
  const Case cases[] = {
      {"plain record", Json::parse(R"({"a": [1, 2.5, "x", null, true], "b": {}})"), {}},
      {"UTF-8 of every length",
       Json{{"caf\xc3\xa9", "\xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"}}, {}},
      {"as deep as allowed", nestedArrays(kJsonMaxDepth), {}},
      {"one level more", nestedArrays(kJsonMaxDepth + 1), "nested deeper than 128 levels"},
      {"100,000 levels", nestedArrays(100000), "nested deeper than 128 levels"},
      {"stray byte", Json::array({"ok", std::string("\xff")}), "text is not valid UTF-8"},
      {"cut short", Json(std::string("\xe2\x82")), "text is not valid UTF-8"},
      {"overlong", Json(std::string("\xc0\xaf")), "text is not valid UTF-8"},
      {"surrogate", Json(std::string("\xed\xa0\x80")), "text is not valid UTF-8"},
      {"past U+10FFFF", Json(std::string("\xf4\x90\x80\x80")), "text is not valid UTF-8"},
      {"in a key", Json{{"ok", {{std::string("n\xe9" "e"), 1}}}}, "key is not valid UTF-8"},
      {"NaN", Json{{"r", std::numeric_limits<double>::quiet_NaN()}}, "number is not finite"},
      {"infinity", Json(-std::numeric_limits<double>::infinity()), "number is not finite"},
      {"binary", Json::array({Json::binary({1, 2})}), "binary values have no JSON form"},
      {"discarded", Json(Json::value_t::discarded), "value is discarded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unencodableReason(c.value), c.reason) << c.what;
    // A refused value has no faithful text, so the round trip is only for rows without a reason.
    if (c.reason) continue;
    const auto back = decodeJson(encodeJson(c.value));
    ASSERT_TRUE(std::holds_alternative<Json>(back)) << c.what;
    EXPECT_EQ(std::get<Json>(back), c.value) << c.what;
  }
}

// --- Encoding -----------------------------------------------------------------------------

TEST(EncodeJson, ReplacesInvalidUtf8InsteadOfThrowing) {
  // The literal is split before "end" because a hex escape takes in every hex digit that follows,
  // and 'e' is one.
  const Json value = {{"name", std::string{"ok\xff\xfe"
                                           "end"}},
                      {"list", {std::string{"\xc3"}}}};
  std::string text;
  // By default the library's dump throws on invalid UTF-8, so this holds only if encoding asks for
  // replacement. Both the compact and the pretty form are tried.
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
  // Compact form drops the spaces between tokens but must keep the one inside "x y". Pretty form
  // is only checked for a line break and a two-space indent before the first key.
  EXPECT_EQ(compact, R"({"a":[1,2,{"b":"x y"}],"c":{}})");
  EXPECT_NE(pretty.find("\n  \"a\": ["), std::string::npos) << pretty;
  EXPECT_EQ(std::get<Json>(decodeJson(compact)), value);
  EXPECT_EQ(std::get<Json>(decodeJson(pretty)), value);
}

}  // namespace
