// The game's text constructor: the bitmap route of the calculator font and the colour option.
#include <gtest/gtest.h>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "util/patches_tags.hpp"
#include "test_typeloom_fixture.hpp"
#include "text/text_factory.hpp"

namespace vostrel::typeloom {
namespace {

class TypeloomTextFactory : public testing::TypeloomTest {
 protected:
  // The base fixture has been built by now, so the grid font is in place. copy_file throws if its
  // target exists, so each test needs a fresh folder.
  TypeloomTextFactory() {
    // The calculator route draws in "digital-7"; the fixture's folder gets a copy of the grid.
    std::filesystem::copy_file(root / "fonts" / "grid.fnt", root / "fonts" / "digital-7.fnt");
    std::filesystem::copy_file(root / "fonts" / "grid.png", root / "fonts" / "digital-7.png");
  }
};

// Two inputs, whether a bitmap is asked for and whether the font is the calculator's, and the
// route expected from them.
struct RouteCase {
  const char* name;
  bool bitmap;
  bool calculator;
  bool expectBitmap;
};

// The fixture already derives from the test class, so the parameter comes in through the interface
// alone; TestWithParam would bring in a second test base.
class TypeloomTextRoute : public TypeloomTextFactory,
                          public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TypeloomTextRoute, OnlyTheCalculatorFontAskedAsBitmapIsABitmapText) {
  TextRequest request;
  request.text = "42";
  request.bitmap = GetParam().bitmap;
  request.font = std::string(GetParam().calculator ? fonts().calculator : fonts().text);
  const MadeText made = newText(*kit, runtime.stage(), request);
  // The two checks together demand that exactly one of the pointers is set, whichever route was
  // taken.
  EXPECT_EQ(made.bitmap != nullptr, GetParam().expectBitmap);
  EXPECT_EQ(made.text != nullptr, !GetParam().expectBitmap);
  if (made.bitmap) {
    EXPECT_EQ(made.bitmap->fontName(), kCalculatorBitmapFont);
  }
}

// All four combinations of the two flags; only the one with both set may take the bitmap route.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomTextRoute,
    ::testing::Values(RouteCase{"BitmapCalculator", true, true, true},
                      RouteCase{"BitmapTextFont", true, false, false},
                      RouteCase{"PlainCalculator", false, true, false},
                      RouteCase{"Plain", false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TypeloomTextFactory, ColourTintsEitherKindOfText) {
  TextRequest request;
  request.text = "7";
  request.color = ColorValue(colors::red, 0.5);
  // The request names neither a bitmap nor a font yet, so this is the plain route. The 0.5 given
  // with the colour arrives as the fill's alpha.
  const MadeText plain = newText(*kit, runtime.stage(), request);
  EXPECT_EQ(plain.text->fillColor(), (platform::Color{1, 0, 0, 0.5}));

  // The same request goes on with its text and colour unchanged, so the route is the only
  // difference. On a bitmap text the colour is read from a character's image.
  request.bitmap = true;
  request.font = std::string(fonts().calculator);
  const MadeText bitmap = newText(*kit, runtime.stage(), request);
  EXPECT_EQ(bitmap.bitmap->characters()[0].bitmapChar->getImage()->fillColor(),
            (platform::Color{1, 0, 0, 0.5}));
}

TEST_F(TypeloomTextFactory, OptionsReachTheBitmapText) {
  TextRequest request;
  request.text = "AB";
  request.bitmap = true;
  request.font = std::string(fonts().calculator);
  request.fontSize = 20;
  request.align = "right";
  request.x = 100;
  request.y = 50;
  const MadeText made = newText(*kit, runtime.stage(), request);
  EXPECT_DOUBLE_EQ(made.object().x, 100);
  EXPECT_DOUBLE_EQ(made.object().y, 50);
  // Right alignment puts the end of the line at the text's own x. At size 20 the two characters
  // are 10 wide, so they start at -20 and -10, measured from the text and not from the stage.
  EXPECT_EQ(testing::lefts(*made.bitmap), (std::vector<double>{-20, -10}));
}

// The performance meter lists texts by their tag, whichever kind of text the request made.
TEST_P(TypeloomTextRoute, EveryTextIsTaggedWithItsCallPoint) {
  TextRequest request;
  request.text = "42";
  request.bitmap = GetParam().bitmap;
  request.font = std::string(GetParam().calculator ? fonts().calculator : fonts().text);
  const MadeText made = newText(*kit, runtime.stage(), request);
  const CreationTag* tag = creationTag(made.object());
  // A missing tag has to end the test here, because the lines below read through the pointer.
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->texture, "[TEXT]");
  // Only the file name and the colon are checked, so the call may move within the file.
  EXPECT_NE(tag->callPoint.find("test_typeloom_text_factory.cpp:"), std::string::npos)
      << tag->callPoint;
}

TEST_F(TypeloomTextFactory, OutsideTextIssuesNoCommand) {
  TextRequest request;
  request.text = "{red}A";
  request.bitmap = true;
  request.font = std::string(fonts().calculator);
  // Marks the text as coming from outside the game, so its opening bracket is taken literally. All
  // six characters of "{red}A" are drawn, where a command would leave only the "A", and none of
  // them is tinted.
  request.outside = true;
  const MadeText made = newText(*kit, runtime.stage(), request);
  EXPECT_EQ(made.bitmap->characters().size(), 6u);
  for (const auto& entry : made.bitmap->characters()) EXPECT_FALSE(entry.tinting);
}

}  // namespace
}  // namespace vostrel::typeloom
