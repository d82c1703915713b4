// The game's data files: strict JSON in which a key is given once per object.
#include <gtest/gtest.h>

#include "data/data_file.hpp"

namespace vostrel::data {
namespace {

using platform::Json;

TEST(DataFile, AValueReadsAsDecoded) {
  // The names a and b recur at several depths, and "a" is also a value. None of these is a repeat,
  // so the result must equal a plain parse.
  auto read = readDataFile(R"({"a": {"b": [1, {"b": 2}]}, "b": "a"})");
  ASSERT_TRUE(std::holds_alternative<Json>(read));
  EXPECT_EQ(std::get<Json>(read), Json::parse(R"({"a": {"b": [1, {"b": 2}]}, "b": "a"})"));
}

// Lines and columns count from 1 and point at the opening quote of the second key. In the escape
// case the first key fills columns 2 to 7 and the second opens at 13. Keys are compared, and shown
// in the message, after their escapes are decoded.
TEST(DataFile, ARepeatedKeyIsRefusedAtItsSecondUse) {
  struct Case {
    const char* name;
    const char* text;
    std::string message;
    std::size_t line;
    std::size_t column;
  } cases[] = {
      {"top level", "{\n  \"startArea\": \"side\",\n  \"danger\": 3,\n  \"startArea\": [[1, 2]]\n}",
       "repeated key \"startArea\"", 4, 3},
      {"nested in a list", "[{\"a\": 1}, {\"a\": 1, \"b\": 2,\n \"a\": 3}]",
       "repeated key \"a\"", 2, 2},
      {"escapes name the same key", R"({"a\"b": 1, "a\u0022b": 2})", "repeated key \"a\"b\"",
       1, 13},
      {"a key ending in a backslash", R"({"x\\": 1, "x\\": 2})", "repeated key \"x\\\"", 1, 12},
      {"the empty key", R"({"": 1, "": 2})", "repeated key \"\"", 1, 9},
  };
  for (const Case& c : cases) {
    auto read = readDataFile(c.text);
    ASSERT_TRUE(std::holds_alternative<DataFileError>(read)) << c.name;
    const DataFileError& error = std::get<DataFileError>(read);
    EXPECT_EQ(error.message, c.message) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.column, c.column) << c.name;
  }
}

// An inner object may reuse the key it is stored under, and each item of a list starts with no
// keys used.
TEST(DataFile, EqualKeysInDifferentObjectsAreFine) {
  EXPECT_TRUE(std::holds_alternative<Json>(
      readDataFile(R"({"a": {"a": 1}, "b": {"a": 2}, "c": [{"a": 1}, {"a": 2}]})")));
}

TEST(DataFile, TextThatDoesNotDecodeSaysWhere) {
  auto read = readDataFile("{\n  \"a\": 1,\n  \"b\": }");
  ASSERT_TRUE(std::holds_alternative<DataFileError>(read));
  const DataFileError& error = std::get<DataFileError>(read);
  EXPECT_EQ(error.line, 3u);
  // In the third line the closing brace stands in column 8, where a value was due.
  EXPECT_EQ(error.column, 8u);
  // rfind from position 0 tests only how the text begins; what follows "syntax error" is left
  // open.
  EXPECT_EQ(error.what().rfind("line 3, column 8: syntax error", 0), 0u) << error.what();
}

}  // namespace
}  // namespace vostrel::data
