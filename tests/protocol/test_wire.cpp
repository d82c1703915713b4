// The texts the server reads byte for byte: numbers and the query encoding.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "protocol/wire.hpp"

namespace protocol {
namespace {

using platform::Json;

// A multiset ignores the order of the pairs but still counts repeats. getline yields no empty
// piece after a final '&', so the test has to check that ending separately; a doubled '&' would
// show up as an empty pair.
std::multiset<std::string> pairsOf(const std::string& query) {
  std::multiset<std::string> pairs;
  std::istringstream in(query);
  for (std::string pair; std::getline(in, pair, '&');) pairs.insert(pair);
  return pairs;
}

// The sum 0.1 + 0.2 is 0.30000000000000004 as a double, and 14 digits hide the tail. In the last
// case the fifteenth digit is an exact half, which goes to the even 4 and not up to 5.
TEST(ProtocolWire, NumbersHaveUpTo14SignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {3.7, "3.7"},
      {1766258616000, "1766258616000"},  // a millisecond time stays all digits
      {0, "0"},
      {-42, "-42"},
      {0.1 + 0.2, "0.3"},
      {12345678901234, "12345678901234"},
      {123456789012345, "1.2345678901234e+14"},  // past 14 digits the server expects this form
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
  EXPECT_EQ(numberText(std::int64_t{1766258616123}), "1766258616123");
}

// The limit is 2^53 - 1: from 2^53 on, neighbouring whole numbers share one double. The value
// counts, not how it is stored, so 9.0 passes. Values such as 1e300 must be refused before any
// cast, because converting a double that std::int64_t cannot hold is undefined.
TEST(ProtocolWire, AnAccountIdIsAWholeNumberADoubleHoldsExactly) {
  struct Case {
    Json value;
    std::optional<std::int64_t> id;
  } cases[] = {
      {Json(9), 9},
      {Json(9.0), 9},
      {Json(-4), -4},
      {Json(9007199254740991.0), 9007199254740991},
      {Json(9007199254740992.0), std::nullopt},
      {Json(1e300), std::nullopt},
      {Json(-1e300), std::nullopt},
      {Json(3.5), std::nullopt},
      {Json(std::numeric_limits<std::uint64_t>::max()), std::nullopt},
      {Json("9"), std::nullopt},
      {Json(nullptr), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeId(c.value), c.id) << c.value.dump();
}

// Text comes out without quotes and not yet escaped. Null has no text at all, in line with the
// query skipping such fields.
TEST(ProtocolWire, ValuesAsTheQueryCarriesThem) {
  EXPECT_EQ(valueText(Json("a b")), "a b");
  EXPECT_EQ(valueText(Json(7)), "7");
  EXPECT_EQ(valueText(Json(true)), "true");
  EXPECT_EQ(valueText(Json(false)), "false");
  EXPECT_EQ(valueText(Json()), std::nullopt);
}

// Stricter than usual URL encoding, which leaves '.', '-' and '~' alone, and a blank becomes %20
// rather than '+'. A general-purpose encoder would therefore produce different bytes.
TEST(ProtocolWire, EscapingKeepsOnlyLettersDigitsAndUnderscore) {
  EXPECT_EQ(escape("$r"), "%24r");
  EXPECT_EQ(escape("a.b-c~d_e"), "a%2eb%2dc%7ed_e");
  EXPECT_EQ(escape("x y/z"), "x%20y%2fz");
  EXPECT_EQ(escape("\xc3\xa9"), "%c3%a9");  // UTF-8 byte by byte, lower-case digits
}

TEST(ProtocolWire, QueryPairsEachEndWithAnAmpersandAndSkipWhatHasNoValue) {
  // A null value and an empty key each drop their pair. The '&' and '=' inside the note are
  // escaped, so they cannot split it.
  const Json fields = {{"$r", "123456.654321"}, {"version", 3.7}, {"flag", true},
                       {"absent", nullptr},     {"", "no key"},   {"note", "a&b=c"}};
  const std::string query = encodeQuery(fields);
  // Stops the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(query.empty());
  EXPECT_EQ(query.back(), '&');
  EXPECT_EQ(pairsOf(query), (std::multiset<std::string>{"%24r=123456%2e654321", "version=3%2e7",
                                                        "flag=true", "note=a%26b%3dc"}));
  EXPECT_EQ(encodeQuery(Json::object()), "");
}

}  // namespace
}  // namespace protocol
