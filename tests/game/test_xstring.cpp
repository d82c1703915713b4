// Placeholder interpolation and the text helpers.
#include <gtest/gtest.h>

#include "util/patches_assert.hpp"
#include "util/xstring.hpp"

namespace vostrel::xstring {
namespace {

// A null `expected` marks a case whose exact text is not compared; the loop then checks only the
// length of the output.
struct Case {
  const char* text;
  Json values;
  const char* expected;
};

// A placeholder is `%(key)` with optional flags, width and precision, then a letter. Array values
// are keyed from 1, so `%(1)d` over [3, 5] gives 3. False counts as missing while 0 is printed,
// and whole-number letters cut towards zero, so -2.7 gives -2. Text that does not form a
// placeholder, such as `%(bad-name)s`, stays as written.
TEST(Interpolation, EveryFormatLetterMissingKeysAndRepeats) {
  const Case cases[] = {
      {"Requires %(1)d skill points", Json::array({3, 5}), "Requires 3 skill points"},
      {"Health Bonus: +%(xpBonus)d% XP", {{"xpBonus", 12}}, "Health Bonus: +12% XP"},
      {"Upgrade for %(cost)s (%(total)s) cash", {{"cost", 50}, {"total", 75}},
       "Upgrade for 50 (75) cash"},
      {"%(id)02df", {{"id", 7}}, "07f"},
      {"%(id)02df", {{"id", 12}}, "12f"},
      {"[%(attack)+3d]", {{"attack", 5}}, "[ +5]"},
      {"[%(attack)+3d]", {{"attack", 2.7}}, "[ +2]"},
      {"%(n)d", {{"n", -2.7}}, "-2"},
      {"%(n)i|%(n)o|%(n)x|%(n)X|%(n)u", {{"n", 255}}, "255|377|ff|FF|255"},
      {"%(c)c", {{"c", 65}}, "A"},
      {"%(v)e %(v)E", {{"v", 1500}}, "1.500000e+03 1.500000E+03"},
      {"%(v).2f %(v)g %(v)G", {{"v", 0.5}}, "0.50 0.5 0.5"},
      {"[%(boostName)-7s]", {{"boostName", "speed"}}, "[speed  ]"},
      {"%(minigameTime)+1.2f", {{"minigameTime", 1.5}}, "+1.50"},
      {"%(q)q", {{"q", "say \"hi\""}}, "\"say \\\"hi\\\"\""},
      {"%(n)s", {{"n", 3}}, "3"},
      {"%(n)s", {{"n", 1.5}}, "1.5"},
      {"%(n)s", {{"n", 0}}, "0"},
      {"%(n)", {{"n", "plain"}}, "plain"},
      {"%(n)d", {{"n", "42"}}, "42"},
      {"%(a)s and %(a)s", {{"a", "twice"}}, "twice and twice"},
      {"%(gone)s!", {{"other", 1}}, "(missing key:gone)!"},
      {"%(off)s", {{"off", false}}, "(missing key:off)"},
      // Mended: a numeric letter with a missing value shows the key too, never throws.
      {"%(1)d left", Json::array(), "(missing key:1) left"},
      {"%(t)d", {{"t", "ten"}}, "(bad value:t)"},
      {"%(t)s", {{"t", Json::object()}}, "(bad value:t)"},
      {"100%( sure)", {{"x", 1}}, "100%( sure)"},
      {"%(bad-name)s", {{"bad", 1}}, "%(bad-name)s"},
      {"%(name)s は %(n)d 歳", {{"name", "エージェント"}, {"n", 3}}, "エージェント は 3 歳"},
      {"%(w)999999999d", {{"w", 1}}, nullptr},  // a huge width is cut, not allocated
  };
  for (const Case& c : cases) {
    const std::string out = interpolate(c.text, c.values);
    if (c.expected) {
      EXPECT_EQ(out, c.expected) << c.text;
    } else {
      // Padding to the width asked for would take nearly a gigabyte, so a small bound is enough to
      // show the cut.
      EXPECT_LE(out.size(), 300u) << c.text;
    }
  }
}

// Null values differ from an empty table: the message names no key, and it replaces the format
// letter as well. The dash between the two messages is the template's own.
TEST(Interpolation, WithoutValuesEveryPlaceholderSaysSo) {
  EXPECT_EQ(interpolate("%(a)s-%(b)d", nullptr),
            "(missing format-data table-(missing format-data table");
  EXPECT_EQ(interpolate("no placeholders", nullptr), "no placeholders");
}

TEST(TextHelpers, TrimCapitalizeEscape) {
  EXPECT_EQ(trim(" \t a b \n"), "a b");
  EXPECT_EQ(ltrim("  x "), "x ");
  EXPECT_EQ(rtrim("  x "), "  x");
  EXPECT_EQ(capitalize(""), "");
  EXPECT_EQ(capitalize("a"), "A");
  EXPECT_EQ(capitalize("poison"), "Poison");
  // The length 7 is needed because the literal holds a zero byte; without it the string would end
  // after five bytes. A newline becomes a backslash followed by a real newline, while the carriage
  // return and the zero byte become `\r` and `\000`.
  EXPECT_EQ(escape(std::string("a\"\\\n\r\0b", 7)), "\"a\\\"\\\\\\\n\\r\\000b\"");
  EXPECT_EQ(at("abc", 2), "b");
  // Positions count from 1, and one past the end gives an empty string instead of failing.
  EXPECT_EQ(at("abc", 4), "");
  EXPECT_EQ(repeat("ab", 3), "ababab");
  EXPECT_EQ(repeat("ab", 0), "");
}

// The position of the first match is compared with the offset; the bytes at the offset are not
// tested on their own. So "xxdrvo" starts with "drvo" at 3, where its first match lies.
TEST(TextHelpers, StartsAsksWhereTheFirstMatchBegins) {
  struct StartCase {
    const char* text;
    const char* word;
    std::size_t offset;  // from 1
    bool starts;
  } cases[] = {
      {"drvo://mission", "drvo", 1, true},
      {"xxdrvo", "drvo", 3, true},
      {"drvo", "drvo", 2, false},
      {"drvodrvo", "drvo", 5, false},  // the first match begins at 1, not 5
      {"xdrvo", "drvo", 1, false},
      {"a", "", 1, true},              // the empty word matches at 1
      {"a", "", 2, false},
  };
  for (const StartCase& c : cases) {
    EXPECT_EQ(starts(c.text, c.word, c.offset), c.starts) << c.text << " " << c.word << c.offset;
  }
  EXPECT_TRUE(starts("drvo://mission", "drvo"));
  EXPECT_TRUE(contains("attackDelta_up", "Delta_"));
}

// The first match must begin at text length - word length + 1 + offset. For "file.png" that is 8 -
// 4 + 1 + 0 = 5, where ".png" is first found. For "a" and the empty word it is 2, but the empty
// word matches at 1, so the answer is false.
TEST(TextHelpers, EndsAsksWhetherTheFirstMatchBeginsWhereTheWordWouldEnd) {
  struct EndCase {
    const char* text;
    const char* word;
    long offset;  // bytes after the end of the text
    bool ends;
  } cases[] = {
      {"file.png", ".png", 0, true},
      {"abab", "ab", 0, false},   // the word also matches earlier: its first match is at 1
      {"abab", "ab", -2, true},   // 4 - 2 + 1 - 2 = 1
      {"abcx", "abc", -1, true},
      {"abcx", "abc", 0, false},
      {"ab", "abc", 0, false},
      {"", "", 0, true},          // 0 - 0 + 1 = 1, where the empty word matches
      {"a", "", 0, false},
  };
  for (const EndCase& c : cases) {
    EXPECT_EQ(ends(c.text, c.word, c.offset), c.ends) << c.text << " " << c.word << c.offset;
  }
  EXPECT_TRUE(ends("file.png", ".png"));
}

// A piece is yielded only when a separator follows it, so a text without one yields nothing and a
// caller who wants the last piece must end the text with a separator. In "a:::b::" the first "::"
// is taken from the left, which leaves the third colon to lead ":b".
TEST(TextHelpers, SplitYieldsThePiecesBeforeEachSeparator) {
  using Pieces = std::vector<std::string>;
  struct SplitCase {
    const char* text;
    const char* separator;
    Pieces pieces;
  } cases[] = {
      {"a,b,c", ",", {"a", "b"}},  // nothing after the last separator
      {"a,,b", ",", {"a", ""}},
      {"a,b,", ",", {"a", "b"}},
      {",", ",", {""}},
      {"abc", ",", {}},
      {"", ",", {}},
      // A separator of several bytes is stepped over whole, so none of its bytes lead the
      // next piece.
      {"a::b::c", "::", {"a", "b"}},
      {"a:::b::", "::", {"a", ":b"}},
      {"one, two, ", ", ", {"one", "two"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(split(c.text, c.separator), c.pieces) << c.text << " at " << c.separator;
  }
}

// An empty separator has no width to step over, so the call throws instead of yielding pieces.
TEST(TextHelpers, SplitRefusesAnEmptySeparator) {
  EXPECT_THROW(split("a,b", ""), AssertionError);
}

// `^` ends a line just as the newline characters do, and blank lines yield no entry. Words are
// runs of letters, digits and underscores. The camel-case pieces need lowercase letters, so "KO"
// gives nothing, and digits and underscores are dropped.
TEST(TextHelpers, Iterating) {
  EXPECT_EQ(lines("one^two\n\nthree\r"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(words("hit 2x, then_run!"), (std::vector<std::string>{"hit", "2x", "then_run"}));
  EXPECT_EQ(splitCamelCase("PoisonCloud"), "Poison Cloud");
  EXPECT_EQ(splitCamelCase("KO"), "");
  EXPECT_EQ(splitCamelCase("attack2Delta_up"), "attack Delta up");
}

TEST(TextHelpers, Utf8) {
  // The single byte is read as a Latin-1 character, whose code 0xE9 takes two bytes in UTF-8.
  EXPECT_EQ(toUtf8("\xE9"), "\xC3\xA9");
  EXPECT_EQ(fromUtf8("\xC3\xA9"), "\xE9");
  EXPECT_EQ(fromUtf8("\xC3\xBF"), "");              // 255 is dropped
  // The literal is split before the b because b is a hex digit and would otherwise be read as part
  // of the `\xA8` escape.
  EXPECT_EQ(fromUtf8("a\xE3\x82\xA8" "b"), "ab");   // a three-byte character is dropped
  struct Cut {
    const char* text;
    // Counted in bytes, not characters. A character that would cross the limit is left out whole:
    // with 5, three two-byte characters are cut to two, which take 4 bytes.
    std::size_t limit;
    const char* expected;
  } cuts[] = {
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 5, "\xC3\xA9\xC3\xA9"},
      {"ab\xF0\x9F\x98\x80", 5, "ab"},
      {"abc", 5, "abc"},
      {"abc", 0, ""},
      {"\xE3\x82\xA8x", 3, "\xE3\x82\xA8"},
  };
  for (const Cut& c : cuts) EXPECT_EQ(utf8ByteSub(c.text, c.limit), c.expected) << c.limit;
}

// The whole text must be a number, apart from spaces around it, so "12a" is refused and not read
// as 12. The words "inf" and "nan" are refused too, although the C library's strtod accepts them.
TEST(TextHelpers, Numbers) {
  EXPECT_EQ(toNumber("12"), 12);
  EXPECT_EQ(toNumber(" 1.5 "), 1.5);
  EXPECT_EQ(toNumber("0x1F"), 31);
  EXPECT_EQ(toNumber("1e3"), 1000);
  EXPECT_FALSE(toNumber("12a"));
  EXPECT_FALSE(toNumber(""));
  EXPECT_FALSE(toNumber("inf"));
  EXPECT_FALSE(toNumber("nan"));
}

}  // namespace
}  // namespace vostrel::xstring
