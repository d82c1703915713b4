// The layout of bitmap texts: lines, justification, anchors, wrap by width, directions,
// spacing and kerning, on the fixture font "grid" (boxes 10 x 20 at size 20).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_typeloom_fixture.hpp"
#include "text/bitmap_character.hpp"
#include "text/error.hpp"

namespace vostrel::typeloom {
namespace {

using testing::lefts;

class TypeloomLayout : public testing::TypeloomTest {};

// One justification case. The expected values are the left edges of "A" and "B" in text order, so
// they pin both the start of the line and the step of one 10-wide box between its characters.
struct JustifyCase {
  const char* name;
  std::string align;
  std::optional<double> width;
  std::vector<double> expectedLefts;
};

class TypeloomJustify : public testing::TypeloomTest,
                        public ::testing::WithParamInterface<JustifyCase> {};

TEST_P(TypeloomJustify, PlacesTheLine) {
  const auto& c = GetParam();
  EXPECT_EQ(lefts(grid("AB", c.align, c.width)), c.expectedLefts);
}

// "AB" is 20 wide, so a centred line starts at -20 / 2 = -10, and a right-justified one starts at
// -20 to end at 0. The area of 100 is itself centred on the origin, which puts its left edge at
// -50; centring on the origin gives the same places with or without it.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomJustify,
    ::testing::Values(JustifyCase{"LeftStartsAtOrigin", "left", std::nullopt, {0, 10}},
                      JustifyCase{"CentredOnOrigin", "center", std::nullopt, {-10, 0}},
                      JustifyCase{"RightEndsAtOrigin", "right", std::nullopt, {-20, -10}},
                      JustifyCase{"LeftInAnAreaStartsAtItsEdge", "", 100.0, {-50, -40}},
                      JustifyCase{"CentredIgnoresTheArea", "center", 100.0, {-10, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TypeloomLayout, YAnchorPlacesTheLinesXAnchorMovesNothing) {
  BitmapString& text = grid("AB\nCD", "left");
  // Both lambdas read the boxes afresh on each call, because setAnchor moves the characters. The
  // first character stands for the top line and the last one for the bottom line.
  const auto top = [&] { return text.characters().front().bitmapChar->getBoundingBox().y1; };
  const auto bottom = [&] { return text.characters().back().bitmapChar->getBoundingBox().y2; };
  EXPECT_DOUBLE_EQ(top(), -20);  // centred: two lines of 20 around the origin
  // Anchor 0 hangs the 40-high block from the origin and anchor 1 stands it on the origin, so the
  // first is checked at the top edge and the second at the bottom edge.
  text.setAnchor(std::nullopt, 0);
  EXPECT_DOUBLE_EQ(top(), 0);
  text.setAnchor(std::nullopt, 1);
  EXPECT_DOUBLE_EQ(bottom(), 0);
  // Taken after the last change of the y anchor, so a later difference could come from the x
  // anchor alone.
  const auto before = lefts(text);
  text.setAnchor(0, std::nullopt);
  EXPECT_EQ(lefts(text), before);
  text.setAnchor(1, std::nullopt);
  EXPECT_EQ(lefts(text), before);
  EXPECT_DOUBLE_EQ(bottom(), 0);  // the y anchor given before still holds
}

// An absent anchor is the one given before, else the group's own anchor property; show() takes
// both from the group's properties.
TEST_F(TypeloomLayout, AbsentAnchorsComeFromTheGroupUntilGiven) {
  BitmapString& text = grid("AB\nCD", "left");
  const auto top = [&] { return text.characters().front().bitmapChar->getBoundingBox().y1; };
  text.anchorY = 0;
  text.setAnchor(0.5, std::nullopt);  // no y anchor given yet: the group's 0
  EXPECT_DOUBLE_EQ(top(), 0);
  text.anchorY = 1;
  text.setAnchor(0.5, std::nullopt);  // now the one given before, 0, holds
  EXPECT_DOUBLE_EQ(top(), 0);
  text.show();                        // the group's 1
  // With the y anchor at 1 the two lines of 20 end at the origin, so the top is at 0 - 40.
  EXPECT_DOUBLE_EQ(top(), -40);
}

struct LinesCase {
  const char* name;
  std::string text;
  int lineCount;
  // One line number, counted from 1, per laid-out character. Line breaks get no entry, so "AB\nC"
  // has three numbers and not four.
  std::vector<int> linesOfCharacters;
};

class TypeloomLines : public testing::TypeloomTest,
                      public ::testing::WithParamInterface<LinesCase> {};

TEST_P(TypeloomLines, BreaksWhereTheTextSays) {
  BitmapString& text = grid(GetParam().text, "left");
  EXPECT_EQ(text.lineCount(), GetParam().lineCount);
  std::vector<int> lines;
  for (const auto& entry : text.characters()) lines.push_back(entry.lineNumber);
  EXPECT_EQ(lines, GetParam().linesOfCharacters);
}

INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomLines,
    ::testing::Values(LinesCase{"TwoLines", "AB\nC", 2, {1, 1, 2}},
                      LinesCase{"FinalBreakAddsNoLine", "AB\n", 1, {1, 1}},
                      LinesCase{"LeadingBreakKeepsAnEmptyFirstLine", "\nAB", 2, {2, 2}},
                      LinesCase{"CarriageReturnAndLineFeedMakeTwo", "A\r\nB", 3, {1, 3}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TypeloomLayout, SecondLineStartsOneLinePitchLower) {
  BitmapString& text = grid("PREMIUM\nAGENT", "left");
  const auto& chars = text.characters();
  // Index 7 is the "A" of "AGENT": "PREMIUM" fills 0 to 6 and the break takes no index.
  EXPECT_DOUBLE_EQ(chars[7].bitmapChar->getBoundingBox().y1 -
                       chars[0].bitmapChar->getBoundingBox().y1,
                   20);
  EXPECT_DOUBLE_EQ(chars[7].bitmapChar->getBoundingBox().x1, 0);
  // Vertical spacing is a factor on the line pitch and not an added distance: 20 x 1.5 = 30.
  text.setVerticalSpacing(1.5);
  EXPECT_DOUBLE_EQ(chars[7].bitmapChar->getBoundingBox().y1 -
                       chars[0].bitmapChar->getBoundingBox().y1,
                   30);
}

// At 10 per character the width of 100 is passed inside "WORLD". The space at index 5 comes too
// early to break, and the next one, at index 11, does. The first line is therefore 110 long: the
// width is where wrapping becomes due, not a limit that lines keep to.
TEST_F(TypeloomLayout, WrapBreaksAtTheFirstBreakingCharacterPastTheWidth) {
  BitmapString& text = grid("HELLO WORLD AGAIN", "left", 100);
  ASSERT_EQ(text.lineCount(), 2);
  std::string first, second;
  for (const auto& entry : text.characters()) {
    const char c = static_cast<char>(std::get<int>(entry.bitmapChar->getCharacter()));
    (entry.lineNumber == 1 ? first : second) += c;
  }
  EXPECT_EQ(first, "HELLO WORLD");
  EXPECT_EQ(second, " AGAIN");  // the space opens the new line
  // Index 11 is the space that opens the second line; charNumber starts again from 1 on each of
  // the two lines.
  EXPECT_EQ(text.characters()[11].charNumber, 1);
  // 11 + 6 = 17 is the length of the whole text, so wrapping drops no character, not even the
  // space it breaks at.
  EXPECT_EQ(text.lineLengthChars(), (std::vector<int>{11, 6}));
}

TEST_F(TypeloomLayout, TextWithoutBreakingCharactersNeverWraps) {
  // The 26 letters are 260 wide, well past the 100, yet there is no place to break.
  EXPECT_EQ(grid("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "left", 100).lineCount(), 1);
}

TEST_F(TypeloomLayout, WordsCountFromTheFirstWordCharacter) {
  BitmapString& text = grid(" AB  C", "left");
  std::vector<int> words;
  for (const auto& entry : text.characters()) words.push_back(entry.wordNumber);
  // The leading space belongs to word 0. Spaces after a word keep its number, so both spaces
  // behind "AB" count as word 1, and the number rises at "C".
  EXPECT_EQ(words, (std::vector<int>{0, 1, 1, 1, 1, 2}));
  EXPECT_EQ(text.characters().front().wordCount, 2);
  // The total includes the spaces: one in front, two between the words and three letters.
  EXPECT_EQ(text.characters().front().totalCharacterCount, 6);
}

TEST_F(TypeloomLayout, EmptyTextShowsNothingAndHasNoHeight) {
  BitmapString& text = grid("", "left");
  EXPECT_TRUE(text.characters().empty());
  EXPECT_DOUBLE_EQ(text.boundingBox().height, 0);
}

TEST_F(TypeloomLayout, NumbersShowInTheirShortestForm) {
  EXPECT_EQ(numberText(12.5), "12.5");
  EXPECT_EQ(numberText(3), "3");
  BitmapString& text = grid("", "left");
  text.setText(2.5);
  EXPECT_EQ(text.getText(), "2.5");
}

TEST_F(TypeloomLayout, SpacingAndKerning) {
  BitmapString& text = grid("AVA", "left");
  EXPECT_EQ(lefts(text), (std::vector<double>{0, 10, 20}));
  text.setSpacing(5);
  // Spacing is added to each step between characters: 10 + 5 = 15.
  EXPECT_EQ(lefts(text), (std::vector<double>{0, 15, 30}));
  text.setSpacing(0);
  text.applyKerning();
  text.setSpacing(0);  // kerning shows at the next layout
  // The pair moves "V" from 10 to 8. The last "A" follows at 8 + 10 = 18, so "VA" gets no kerning
  // of its own here.
  EXPECT_EQ(lefts(text), (std::vector<double>{0, 8, 18}));  // "AV" closes by 4 x 0.5
}

TEST_F(TypeloomLayout, DirectionsOfVerticalAndReversedText) {
  BitmapString& text = grid("AB", "left");
  text.setDirection(-90);
  // Negative angles are brought into the positive turn: -90 + 360 = 270.
  EXPECT_EQ(text.direction(), 270);
  const auto& down = text.characters();
  ASSERT_EQ(down.size(), 2u);
  // y grows downwards, as the second line of a text shows, so at 270 the first character is the
  // lowest and the text climbs. At 90 the order is the opposite.
  EXPECT_GT(down[0].bitmapChar->getBoundingBox().y1, down[1].bitmapChar->getBoundingBox().y1);
  EXPECT_DOUBLE_EQ(down[0].bitmapChar->getBoundingBox().x1,
                   down[1].bitmapChar->getBoundingBox().x1);

  text.setDirection(90);
  EXPECT_LT(text.characters()[0].bitmapChar->getBoundingBox().y1,
            text.characters()[1].bitmapChar->getBoundingBox().y1);

  text.setDirection(180);
  const auto xs = lefts(text);
  EXPECT_GT(xs[0], xs[1]);  // "A" to the right of "B"
  EXPECT_DOUBLE_EQ(xs[0] - xs[1], 10);

  EXPECT_THROW(text.setDirection(45), TypeloomError);
}

// Reversed text runs leftwards from the line's far end; spacing and justification act on the
// whole line's width. In an area a left-justified line starts at the area's left edge and runs
// leftwards from there.
struct ReversedCase {
  const char* name;
  std::string align;
  std::optional<double> width;
  double spacing;
  std::vector<double> expectedLefts;  // of "A" and "B"
};

class TypeloomReversed : public testing::TypeloomTest,
                         public ::testing::WithParamInterface<ReversedCase> {};

TEST_P(TypeloomReversed, PlacesTheLine) {
  const ReversedCase& c = GetParam();
  BitmapString& text = grid("AB", c.align, c.width);
  // The direction is set first, so the spacing then lays out a line that is already reversed.
  text.setDirection(180);
  text.setSpacing(c.spacing);
  EXPECT_EQ(lefts(text), c.expectedLefts);
}

// Spaced by 5 the line is 10 + 5 + 10 = 25 wide. Left-justified it covers 0 to 25, with "A" at 15
// and "B" at 0; right-justified it covers -25 to 0, with "A" at -10 and "B" at -25. In the area
// "A" ends at the edge -50, so it starts at -60.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomReversed,
    ::testing::Values(ReversedCase{"Left", "left", std::nullopt, 0, {10, 0}},
                      ReversedCase{"LeftSpaced", "left", std::nullopt, 5, {15, 0}},
                      ReversedCase{"Centred", "center", std::nullopt, 0, {0, -10}},
                      ReversedCase{"Right", "right", std::nullopt, 0, {-10, -20}},
                      ReversedCase{"RightSpaced", "right", std::nullopt, 5, {-10, -25}},
                      ReversedCase{"LeftInAnArea", "", 100.0, 0, {-60, -70}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TypeloomLayout, VerticalTextTurnsLineBreaksIntoSpaces) {
  BitmapString& text = grid("A\nB", "left");
  text.setDirection(90);
  // Horizontally the break would take no entry; here it stays as a character of its own. Each
  // character of vertical text counts as a line, hence three lines below.
  ASSERT_EQ(text.characters().size(), 3u);
  EXPECT_EQ(std::get<int>(text.characters()[1].bitmapChar->getCharacter()), ' ');
  EXPECT_EQ(text.lineCount(), 3);
}

TEST_F(TypeloomLayout, NaturalSizeDrawsOneFontPixelPerDevicePixel) {
  BitmapTextOptions options;
  options.text = "A";
  options.font = "grid";
  options.fontSize = BitmapString::DEFAULT_SIZE;
  BitmapString& text = newBitmapText(*kit, runtime.stage(), options);
  EXPECT_DOUBLE_EQ(text.fontSize(), 40);  // scale 1: the font height itself
}

TEST_F(TypeloomLayout, CharacterPlacementHalvesTheXOffset) {
  platform::Group& group = runtime.stage().add<platform::Group>();
  BitmapCharacter hash(*kit, group, "grid", CharacterKey{'#'});
  // The font is 40 high, so size 20 gives the scale of 0.5 checked below.
  hash.moveTo(0, 0, 20);
  const auto* image = hash.getImage();
  EXPECT_DOUBLE_EQ(image->xScale, 0.5);
  EXPECT_DOUBLE_EQ(image->x, 6);  // 4 / 2 x 0.5 + 10 / 2
  EXPECT_DOUBLE_EQ(image->y, 9.75);
  // The box stays 10 wide from x = 0, although the x offset moves the image to 6 rather than to
  // the middle at 5.
  EXPECT_DOUBLE_EQ(hash.getBoundingBox().width, 10);
  EXPECT_DOUBLE_EQ(hash.getBoundingBox().height, 20);
  // moveBy adds to the present place: the left edge goes from 0 to 3 and the bottom from 20 to 24.
  hash.moveBy(3, 4);
  EXPECT_DOUBLE_EQ(hash.getBoundingBox().x1, 3);
  EXPECT_DOUBLE_EQ(hash.getBoundingBox().y2, 24);
}

TEST_F(TypeloomLayout, ParametersAreChecked) {
  BitmapTextOptions options;
  options.font = "grid";
  // No text has been given at this point. It is filled in afterwards, so the next failure can come
  // from the font field alone.
  EXPECT_THROW(newBitmapText(*kit, runtime.stage(), options), TypeloomError);
  options.text = "A";
  options.font = "";
  EXPECT_THROW(newBitmapText(*kit, runtime.stage(), options), TypeloomError);
  BitmapString& text = grid("A");
  EXPECT_THROW(text.setScale(2), TypeloomError);
  EXPECT_THROW(text.clear(), TypeloomError);
  EXPECT_THROW(text.setEncoding("latin1"), TypeloomError);
  // The opening and closing brackets must differ.
  EXPECT_THROW(text.setTintBrackets("[", "["), TypeloomError);
  EXPECT_THROW(text.setTintBrackets("", "]"), TypeloomError);
}

TEST_F(TypeloomLayout, PositionalFormPlacesTheText) {
  BitmapString& text = newBitmapText(*kit, runtime.stage(), "12", 30, 40, "grid", 20);
  EXPECT_DOUBLE_EQ(text.x, 30);
  EXPECT_DOUBLE_EQ(text.y, 40);
  // This form is given no alignment, and the text comes out left-justified.
  EXPECT_EQ(text.justification(), BitmapString::LEFT);
}

}  // namespace
}  // namespace vostrel::typeloom
