// Commands inside bitmap texts: tints, image characters, and text from outside the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "support/capture.hpp"
#include "test_typeloom_fixture.hpp"
#include "text/error.hpp"

namespace vostrel::typeloom {
namespace {

using platform::Color;

class TypeloomCommands : public testing::TypeloomTest {};

// One colour per drawn character in text order, so an index here is the same index in
// characters().
std::vector<Color> fills(const BitmapString& text) {
  std::vector<Color> colours;
  for (const auto& entry : text.characters()) {
    colours.push_back(entry.bitmapChar->getImage()->fillColor());
  }
  return colours;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5, 0.5, 0.5, 1};

// The expected fills count drawn characters, spaces included but not commands or line breaks:
// "{red}12{} P" gives four, two red and then two white.
struct TintCase {
  const char* name;
  std::string text;
  std::vector<Color> fills;
};

class TypeloomTint : public testing::TypeloomTest,
                     public ::testing::WithParamInterface<TintCase> {};

TEST_P(TypeloomTint, TintsTheCharactersAfterTheCommand) {
  EXPECT_EQ(fills(grid(GetParam().text)), GetParam().fills);
}

// The names double as test names, for which GoogleTest takes no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomTint,
    ::testing::Values(
        TintCase{"NameThenReset", "{red}12{} P", {kRed, kRed, kWhite, kWhite}},
        TintCase{"NameInCapitals", "{RED}A", {kRed}},
        TintCase{"ThreeNumbers", "{0.5,0.5,0.5}A", {kGrey}},
        TintCase{"Orange", "{orange}A", {Color{1, 140 / 255.0, 0, 1}}},
        TintCase{"CarriesAcrossLines", "{red}A\nB", {kRed, kRed}},
        TintCase{"AtTheEndDrawsNothing", "A{red}", {kWhite}}),
    [](const auto& param) { return std::string(param.param.name); });

// An unknown tint must not end the app: the text draws untinted and the command is logged.
class TypeloomBadTint : public testing::TypeloomTest,
                        public ::testing::WithParamInterface<std::string> {};

TEST_P(TypeloomBadTint, DrawsUntintedAndLogs) {
  platform::testing::LogCapture log("WARN");
  BitmapString& text = grid("{red}A{" + GetParam() + "}B");
  // The bad command does not leave the red in force: B falls back to white, as after an empty
  // command.
  EXPECT_EQ(fills(text), (std::vector<Color>{kRed, kWhite}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Bad tint colour " + GetParam());
}

// Besides an unknown name, a triple fails on spaces, on two or four numbers, on a malformed number
// and on a negative one.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomBadTint,
    ::testing::Values("pink", "1, 0, 0", "1,0", "1,0,0,0", "1..2,0,0",
                      "-1,0,0"));

TEST_F(TypeloomCommands, UnclosedCommandFails) {
  try {
    grid("{red");
    // Reached when nothing was thrown, which would otherwise pass unnoticed.
    FAIL();
  } catch (const TypeloomError& e) {
    EXPECT_STREQ(e.what(), "Missing closing terminator in command");
  }
}

TEST_F(TypeloomCommands, FillAlphaFadesOnlyUntintedCharacters) {
  BitmapString& text = grid("A{red}B");
  text.setFillColor(Color{1, 1, 1, 0.8});
  const auto colours = fills(text);
  EXPECT_DOUBLE_EQ(colours[0].a, 0.8);
  EXPECT_DOUBLE_EQ(colours[1].a, 1);
  // Clearing the tint brings the first character back to full white, so the 0.8 alpha goes as
  // well.
  text.setTintColor(std::nullopt);
  EXPECT_EQ(fills(text)[0], kWhite);
}

TEST_F(TypeloomCommands, OtherBracketsApplyAtTheNextChange) {
  BitmapString& text = grid("[red]A");
  // Square brackets are plain text until they are set as the tint brackets: five characters for
  // "[red]" and one for A. The new text afterwards is read with them and draws B alone.
  EXPECT_EQ(text.characters().size(), 6u);
  text.setTintBrackets("[", "]");
  text.setText("[red]B");
  EXPECT_EQ(fills(text), std::vector<Color>{kRed});
}

// --- image characters ---

TEST_F(TypeloomCommands, ImageCharacterShowsTheMappedImage) {
  BitmapString& text = grid("A{$Star}");
  ASSERT_EQ(text.characters().size(), 2u);
  const auto& star = *text.characters()[1].bitmapChar;
  // The name is put in lower case and mapped to its path, and the key keeps the $ that tells an
  // image from a character code.
  EXPECT_EQ(star.getCharacter(), CharacterKey{std::string("$icons/star.png")});
  EXPECT_NE(dynamic_cast<const platform::Image*>(star.getImage()), nullptr);
  // Sized to the font size: 16 pixels high drawn 20 high.
  EXPECT_DOUBLE_EQ(star.getBoundingBox().width, 20);
  EXPECT_DOUBLE_EQ(star.getBoundingBox().height, 20);
}

TEST_F(TypeloomCommands, MissingImageIsACircleAsWideAsTheFontSize) {
  BitmapString& text = grid("{$moon}A", "left");
  const auto& moon = *text.characters()[0].bitmapChar;
  EXPECT_NE(dynamic_cast<const platform::Circle*>(moon.getImage()), nullptr);
  EXPECT_DOUBLE_EQ(moon.getBoundingBox().width, 20);
  // The circle takes up room in the line like an image: with the text aligned left, A starts at
  // 20, right after it.
  EXPECT_DOUBLE_EQ(testing::lefts(text)[1], 20);
}

TEST_F(TypeloomCommands, ImageLocationMapsEveryStar) {
  BitmapString& text = grid("");
  text.setImageLocation("icons/*/*.png");
  EXPECT_EQ(text.getImageLocation("coin"), "icons/coin/coin.png");
}

// An image name reaches a file path: only [a-z0-9_-] may name one.
class TypeloomImageName : public testing::TypeloomTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(TypeloomImageName, OtherNamesDrawNothingAndLog) {
  platform::testing::LogCapture log("WARN");
  BitmapString& text = grid("A{$" + GetParam() + "}B");
  EXPECT_EQ(text.characters().size(), 2u);
  ASSERT_FALSE(log.lines.empty());
  // rfind from position 0 tests for a prefix, so the rest of the message is left open.
  EXPECT_EQ(log.lines.back().rfind("Bad image character name", 0), 0u);
}

// A dot is refused even in "star.png": the extension comes from the image location, not from the
// name.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomImageName,
    ::testing::Values("../../fonts/grid", "a/b", "star.png", "st ar", "",
                      "%2e%2e"));

TEST_F(TypeloomCommands, ImageNamesWithDashAndUnderscoreAreFine) {
  // The file has to exist before the text is set; a missing image would draw as a circle and fail
  // the cast below.
  testing::writePng(root / "icons" / "gem_2-b.png", 8, 8);
  BitmapString& text = grid("{$gem_2-b}");
  ASSERT_EQ(text.characters().size(), 1u);
  EXPECT_NE(dynamic_cast<const platform::Image*>(text.characters()[0].bitmapChar->getImage()),
            nullptr);
}

// --- text from outside ---

TEST_F(TypeloomCommands, OutsideTextShowsItsBracketsAndIssuesNoCommand) {
  platform::testing::LogCapture log("WARN");
  BitmapString& text = grid("");
  text.setOutsideText("{red}A{$../x}");
  // Every character is drawn as it stands: 5 for "{red}", 1 for A and 7 for "{$../x}". The empty
  // log shows that the bad image name was not even tried.
  EXPECT_EQ(text.characters().size(), 13u);
  for (const Color& c : fills(text)) EXPECT_EQ(c, kWhite);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(std::get<int>(text.characters()[0].bitmapChar->getCharacter()), '{');
}

TEST_F(TypeloomCommands, Utf8EncodingDrawsOneCharacterPerCodePoint) {
  BitmapString& text = grid("\xC3\xA9");
  EXPECT_EQ(text.characters().size(), 2u);  // bytes: two "?"
  text.setEncoding("UTF-8");
  // The text is set again under the new encoding. The bytes C3 A9 are then read together as code
  // point 233, so A and it make two characters where single bytes would make three.
  text.setText("A\xC3\xA9");
  ASSERT_EQ(text.characters().size(), 2u);
  EXPECT_EQ(text.characters()[1].bitmapChar->getCharacter(), CharacterKey{233});
  text.setEncoding();
}

}  // namespace
}  // namespace vostrel::typeloom
