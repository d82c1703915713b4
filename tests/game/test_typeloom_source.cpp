// Walking texts into character codes and commands, in bytes and in UTF-8, and the escaping of
// text from outside the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/character_source.hpp"
#include "text/error.hpp"

namespace vostrel::typeloom {
namespace {

// Reads a source to its end and returns codes and commands in one list, in the order met. The
// source type is a parameter, so the same text can be walked as bytes or as UTF-8.
template <class Source = CharacterSource>
std::vector<SourceItem> walk(const std::string& text, std::string start = "{",
                             std::string end = "}") {
  Source source(text, start, end);
  std::vector<SourceItem> items;
  while (source.isMore()) items.push_back(source.get());
  return items;
}

// Gives the message of the error the walk throws, or an empty string if it succeeds, so a missing
// error fails the comparison too. Other exception types pass through and fail the test.
template <class Source = CharacterSource>
std::string failureOf(const std::string& text) {
  try {
    walk<Source>(text);
  } catch (const TypeloomError& e) {
    return e.what();
  }
  return "";
}

using Items = std::vector<SourceItem>;

struct WalkCase {
  const char* name;
  std::string text;
  Items items;
};

class TypeloomWalk : public ::testing::TestWithParam<WalkCase> {};

// The cases are plain ASCII, where one byte is one character, so both sources must agree item for
// item.
TEST_P(TypeloomWalk, BothSourcesGiveTheseItems) {
  EXPECT_EQ(walk(GetParam().text), GetParam().items);
  EXPECT_EQ(walk<UTF8Source>(GetParam().text), GetParam().items);
}

// In "a\r\nb" the line feed turns into 13 and is not merged with the carriage return, which gives
// two 13s. In "{{}red}" the first three characters are the escape for one bracket, 123, and the
// rest is ordinary text, its closing bracket included.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomWalk,
    ::testing::Values(
        WalkCase{"LineFeedIsCarriageReturn", "a\r\nb", Items{97, 13, 13, 98}},
        WalkCase{"CommandInLowerCase", "{RED}x", Items{std::string("red"), 120}},
        WalkCase{"EmptyCommand", "{}1", Items{std::string(""), 49}},
        WalkCase{"ClosingBracketAloneIsText", "a}", Items{97, 125}},
        WalkCase{"ImageCommand", "{$Star}", Items{std::string("$star")}},
        WalkCase{"EscapedBracket", "{{}red}", Items{123, 114, 101, 100, 125}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TypeloomWalkFailures, UnclosedCommand) {
  EXPECT_EQ(failureOf("ab{red"), "Missing closing terminator in command");
  EXPECT_EQ(failureOf<UTF8Source>("{"), "Missing closing terminator in command");
}

TEST(TypeloomWalkBrackets, OtherBracketsOfSeveralCharacters) {
  // With other brackets set, single braces lose their meaning and come out as 123 and 125. The
  // escape yields the whole opening bracket, here two characters of code 60.
  EXPECT_EQ(walk("<<red>>a{b}", "<<", ">>"), (Items{std::string("red"), 97, 123, 98, 125}));
  EXPECT_EQ(walk("<<<<>>x", "<<", ">>"), (Items{60, 60, 120}));
}

TEST(TypeloomUtf8, DecodesMultiByteCharacters) {
  // The lead byte C3 gives 3 and the next byte gives 41, so the code is 3 * 64 + 41 = 233.
  EXPECT_EQ(walk<UTF8Source>("\xC3\xA9"), Items{233});
  EXPECT_EQ(walk<UTF8Source>("\xE2\x82\xAC!"), (Items{0x20AC, 33}));
  EXPECT_EQ(walk<UTF8Source>("\xF0\x9F\x98\x80"), Items{0x1F600});
  // The old five- and six-byte forms still decode.
  EXPECT_EQ(walk<UTF8Source>("\xF8\x88\x80\x80\x80"), Items{0x200000});
  // One bit from the lead byte and six from each of the five others make 31 set bits, the largest
  // value a signed 32-bit integer holds.
  EXPECT_EQ(walk<UTF8Source>("\xFD\xBF\xBF\xBF\xBF\xBF"), Items{0x7FFFFFFF});
  // The byte source sees each byte.
  EXPECT_EQ(walk("\xC3\xA9"), (Items{0xC3, 0xA9}));
}

// Two kinds of failure: a byte that cannot start a character, such as the continuation byte A9 or
// FE and FF, and a sequence that is cut short or goes on with a byte that is no continuation, such
// as 41.
TEST(TypeloomUtf8, RejectsMalformedSequences) {
  EXPECT_EQ(failureOf<UTF8Source>("\xA9"), "Unsupport UTF-8 format (7 byte)");
  EXPECT_EQ(failureOf<UTF8Source>("\xFE"), "Unsupport UTF-8 format (7 byte)");
  EXPECT_EQ(failureOf<UTF8Source>("a\xC3"), "Malformed UTF-8 Character");
  EXPECT_EQ(failureOf<UTF8Source>("\xC3\x41"), "Malformed UTF-8 Character");
  EXPECT_EQ(failureOf<UTF8Source>("\xE2\x82"), "Malformed UTF-8 Character");
  EXPECT_EQ(failureOf<UTF8Source>("\xFC\x84\x80\x80\x80"), "Malformed UTF-8 Character");
  EXPECT_EQ(failureOf<UTF8Source>("\xFF"), "Unsupport UTF-8 format (7 byte)");
}

TEST(TypeloomSource, NextMatchesConsumesOnlyOnAMatch) {
  CharacterSource source("abc");
  // The match is tried only at the current position. The failed try must leave the "a" in place,
  // or the next line could not match "ab".
  EXPECT_FALSE(source.nextMatches("b"));
  EXPECT_TRUE(source.nextMatches("ab"));
  EXPECT_EQ(source.get(), SourceItem{99});
  EXPECT_FALSE(source.isMore());
}

// Outside text walks back to exactly its own characters: it can issue no command.
class TypeloomEscape : public ::testing::TestWithParam<std::string> {};

TEST_P(TypeloomEscape, EscapedTextWalksToItsOwnBytes) {
  const std::string& text = GetParam();
  Items expected;
  // The unsigned type keeps bytes above 127 from turning negative. The list serves both sources
  // only because the texts are ASCII; with multi-byte text the UTF-8 walk would give fewer items
  // than there are bytes.
  for (unsigned char c : text) expected.push_back(c == 10 ? 13 : int(c));
  EXPECT_EQ(walk(escapeCommands(text)), expected);
  EXPECT_EQ(walk<UTF8Source>(escapeCommands(text)), expected);
}

// The texts include whole commands, an image command with a path, and a lone opening bracket,
// which without escaping would throw as an unclosed command.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomEscape,
    ::testing::Values("{red}pwned", "{$../../etc/passwd}", "{", "}{", "{{}}",
                      "a{b\nc}", "{1,0,0}{}", "plain"));

// The opening bracket becomes itself twice plus a closing one, which the walk reads as one literal
// bracket. Closing brackets need no escape, since alone they are text.
TEST(TypeloomEscapeForm, DoublesEachOpeningBracket) {
  EXPECT_EQ(escapeCommands("a{b}c"), "a{{}b}c");
  EXPECT_EQ(escapeCommands("x<<y", "<<", ">>"), "x<<<<>>y");
}

}  // namespace
}  // namespace vostrel::typeloom
