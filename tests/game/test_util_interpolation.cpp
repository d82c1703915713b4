// Placeholder interpolation: a missing key formatted as the value, texts that come out whole,
// and the padding of single characters.
#include <gtest/gtest.h>

#include <string>

#include "util/xstring.hpp"

namespace vostrel::xstring {
namespace {

using namespace std::string_literals;

// Runs tables of format text, values and expected result through interpolate, each row named for
// the rule it pins down. The tables cover missing keys, long texts and zero bytes, single
// characters, and formats that cannot be read. expectAll compares every row and goes on after a
// failure, with the name and the text in the message.
struct Case {
  const char* name;
  std::string text;
  Json values;
  std::string expected;
};

void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(interpolate(c.text, c.values), c.expected) << c.name << ": " << c.text;
  }
}

const std::string kMarker = "(missing key:x)";  // 15 bytes

TEST(InterpolationMissingKey, StandsAsTheValueOfItsConversion) {
  // The marker is 15 bytes long, so a width of 17 adds two blanks. With the key off it has 17
  // bytes, and a width of 19 adds two again. Only the first letter after the flags is the
  // conversion, so in sq the q is plain text.
  expectAll({
      {"width pads it", "[%(x)17s]", Json::object(), "[  (missing key:x)]"},
      {"minus aligns it left", "[%(x)-17s]", Json::object(), "[(missing key:x)  ]"},
      {"precision shortens it", "[%(x).8s]", Json::object(), "[(missing]"},
      {"width and precision", "[%(x)10.4s]", Json::object(), "[      (mis]"},
      {"trailing letters follow", "%(x)sq!", Json::object(), kMarker + "q!"},
      {"q quotes it", "%(x)q", Json::object(), "\"" + kMarker + "\""},
      {"q quotes it, letters follow", "%(x)qs", Json::object(), "\"" + kMarker + "\"s"},
      {"false counts as missing", "[%(off)19s]", {{"off", false}}, "[  (missing key:off)]"},
      {"null counts as missing", "[%(off)-19s]", {{"off", nullptr}}, "[(missing key:off)  ]"},
      {"beyond the array's end", "[%(2)17s]", Json::array({1}), "[  (missing key:2)]"},
      // A numeric letter keeps the bare marker; only the plain letters after it follow.
      {"numeric letter, letters follow", "%(x)5df", Json::object(), kMarker + "f"},
  });
}

TEST(InterpolationWholeTexts, OnlyAPrecisionShortensAText) {
  const std::string long1000(1000, 'w');
  // The s suffix keeps all three bytes; a plain literal would end at the zero byte.
  const std::string nul = "a\0b"s;
  // Lengths count the zero byte: three bytes in a width of 5 get two blanks. The largest width is
  // 256, made up here of 253 blanks and the three bytes.
  expectAll({
      {"long text, aligned left", "%(t)-3s", {{"t", long1000}}, long1000},
      {"long text, width", "%(t)5s", {{"t", long1000}}, long1000},
      {"long text, precision past its end", "%(t).2000s", {{"t", long1000}}, long1000},
      {"long text, long precision", "%(t).600s", {{"t", long1000}}, std::string(600, 'w')},
      {"long missing-key name", "%(" + long1000 + ")-3sq", Json::object(),
       "(missing key:" + long1000 + ")q"},
      {"zero byte, width", "[%(t)5s]", {{"t", nul}}, "[  " + nul + "]"},
      {"zero byte, aligned left", "[%(t)-4s]", {{"t", nul}}, "[" + nul + " ]"},
      {"zero byte, precision", "[%(t).3s]", {{"t", "a\0bcd"s}}, "[" + nul + "]"},
      {"width stops at 256", "%(t)999999999s", {{"t", nul}}, std::string(253, ' ') + nul},
  });
}

TEST(InterpolationCharacter, TakesFlagsAndWidth) {
  // The value is a character code, 65 for A, and the text "67" is read as the number 67 and gives
  // C. The zero byte fills one place like any other character, so a width of 2 puts one blank
  // before it.
  expectAll({
      {"width", "[%(c)3c]", {{"c", 65}}, "[  A]"},
      {"aligned left", "[%(c)-3c]", {{"c", 65}}, "[A  ]"},
      {"zero flag pads with blanks", "[%(c)03c]", {{"c", 65}}, "[  A]"},
      {"precision ignored", "[%(c)4.1c]", {{"c", 66}}, "[   B]"},
      {"the zero byte", "[%(c)2c]", {{"c", 0}}, "[ \0]"s},
      {"text that reads as a code", "[%(c)-2c]", {{"c", "67"}}, "[C ]"},
      {"width stops at 256", "%(c)999999999c", {{"c", 65}}, std::string(255, ' ') + "A"},
  });
}

// A format that printf cannot read is a value the format cannot show, never handed to
// the C library.
TEST(InterpolationBadFormat, ShowsTheBadValueMarker) {
  // The marker replaces the whole placeholder, conversion letter included. In the last row the key
  // is missing, and that takes precedence over the bad format; the q after the conversion still
  // follows.
  expectAll({
      {"sign after the width", "%(t)5-s", {{"t", "ab"}}, "(bad value:t)"},
      {"two points, text", "%(t)1.2.3s", {{"t", "ab"}}, "(bad value:t)"},
      {"two points, number", "%(n)1.2.3d", {{"n", 5}}, "(bad value:n)"},
      {"two points, character", "%(c)1..2c", {{"c", 65}}, "(bad value:c)"},
      {"missing key keeps its marker", "%(x)5-sq", Json::object(), kMarker + "q"},
  });
}

}  // namespace
}  // namespace vostrel::xstring
