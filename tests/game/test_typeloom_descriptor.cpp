// The font descriptor parser and the font store, on the fonts the build renders and on small
// hand-written descriptors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/texture.hpp"
#include "test_typeloom_fixture.hpp"
#include "text/error.hpp"
#include "text/font_descriptor.hpp"
#include "text/font_store.hpp"

namespace vostrel::typeloom {
namespace {

using testing::TypeloomTest;

// Gives the message of a failed parse, or the empty string when the parse succeeds, so a malformed
// descriptor that is wrongly accepted shows up as "" against the expected message. An exception
// that is not a TypeloomError passes through and fails the calling test by itself.
std::string errorOf(std::string_view descriptor) {
  try {
    parseFontDescriptor(descriptor);
  } catch (const TypeloomError& e) {
    return e.what();
  }
  return "";
}

// A descriptor of its own: this one line already parses. The "bare" font below is made from it and
// loads its atlas from bare.png, so the name in the page line does not decide which image is read.
const std::string kPage = "page id=0 file=\"f.png\"\n";

// --- the generated fonts ---

TEST(TypeloomGeneratedFont, CalculatorFontParsesWithEveryPrintableCharacter) {
  // Declared before the store that uses it, so it is destroyed after the store.
  platform::TextureCache textures;
  BitmapFontContainer store(textures, defaultFontFiles(), 2);
  BitmapFont& font = store.getFontInstance("digital-7");

  // Codes 32 to 126 make 126 - 32 + 1 = 95. The assertion ends the test here on a wrong count,
  // before the lookups with at() below could throw.
  ASSERT_EQ(font.characterData.size(), 95u);  // the space to "~"
  const auto& sheet = *font.imageSheet;
  EXPECT_EQ(sheet.frameCount(), 95);
  // Sprite IDs start at 1 and follow the order of the char lines, while the map is walked by
  // rising code. The two agree only if the descriptor lists its characters by rising code: the
  // space gets 1 and "~" gets 95.
  int expectedSprite = 1;
  for (const auto& [code, info] : font.characterData) {
    EXPECT_EQ(info.spriteID, expectedSprite++) << code;  // char lines in code order
    EXPECT_GE(info.width, 0) << code;  // DSEG7's point has no advance: it sits in a digit
  }
  for (int code : {'0', '8', '?', 'A', '-'}) {
    const CharInfo& info = font.characterData.at(code);
    EXPECT_GT(info.frame.width, 0) << char(code);
    EXPECT_GT(info.frame.height, 0) << char(code);
    EXPECT_GT(info.width, 0) << char(code);
  }
  // The space has no pixels, only an advance.
  EXPECT_EQ(font.characterData.at(' ').frame.width, 0);
  EXPECT_GT(font.fontHeight, 30);
  // The store was made with 2 device pixels per content unit, so the natural size is half the font
  // height.
  EXPECT_DOUBLE_EQ(font.getScaledDefaultSize(), font.fontHeight / 2.0);
}

TEST(TypeloomGeneratedFont, AtlasHoldsWhiteGlyphsInsideTheirFrames) {
  platform::TextureCache textures;
  BitmapFontContainer store(textures, defaultFontFiles(), 1);
  BitmapFont& font = store.getFontInstance("digital-7");
  const auto& eight = font.characterData.at('8');
  const auto& texture = *font.imageSheet->frameTexture(eight.spriteID);
  // Looks for the most opaque pixel and judges the colour there, since the colour of a transparent
  // pixel says nothing about the glyph. In a blank frame strongest stays 0 and the first check
  // below fails.
  double strongest = 0;
  platform::Color inked;
  for (int py = 0; py < texture.pixelHeight(); ++py) {
    for (int px = 0; px < texture.pixelWidth(); ++px) {
      const platform::Color c = texture.pixel(px, py);
      if (c.a > strongest) {
        strongest = c.a;
        inked = c;
      }
    }
  }
  EXPECT_GT(strongest, 0.9);
  EXPECT_NEAR(inked.r, 1, 0.02);
  EXPECT_NEAR(inked.g, 1, 0.02);
  EXPECT_NEAR(inked.b, 1, 0.02);
}

// --- reading ---

TEST(TypeloomDescriptor, ReadsCharLinesInOrderWithSignedOffsets) {
  // The codes come in falling order, 66 then 65, to tell line order from code order. The second
  // line also has leading blanks, a wide gap between fields, no chnl field and a carriage return
  // at its end, and must read all the same.
  const auto font = parseFontDescriptor(
      "info face=\"x\" size=10 padding=12,3,10,3 spacing=1,1\n" + kPage +
      "char id=66 x=5 y=6 width=7 height=8 xoffset=-1 yoffset=2 xadvance=9 page=0 chnl=15\n"
      "  char id=65 x=1   y=2 width=3 height=4 xoffset=5 yoffset=-6 xadvance=-7 page=0\r\n");
  ASSERT_EQ(font.frames.size(), 2u);
  const CharInfo& b = font.characterData.at(66);
  EXPECT_EQ(b.spriteID, 1);
  EXPECT_EQ(b.frame.x, 5);
  EXPECT_EQ(b.frame.y, 6);
  // CharInfo::width is the advance (9), not the width of the frame (7). The height, in contrast,
  // is the height of the frame.
  EXPECT_EQ(b.width, 9);
  EXPECT_EQ(b.height, 8);
  const CharInfo& a = font.characterData.at(65);
  EXPECT_EQ(a.spriteID, 2);
  EXPECT_EQ(a.xOffset, 5);
  EXPECT_EQ(a.yOffset, -6);
  EXPECT_EQ(a.width, -7);
  EXPECT_EQ(font.padding, (Padding{12, 3, 10, 3}));
}

TEST(TypeloomDescriptor, PaddingDefaultsToZeroAndReadsAnyDigits) {
  EXPECT_EQ(parseFontDescriptor(kPage).padding, (Padding{0, 0, 0, 0}));
  // Blanks around the equals sign and the commas are allowed.
  EXPECT_EQ(parseFontDescriptor("info padding = 0 , 0,0 ,0\n" + kPage).padding,
            (Padding{0, 0, 0, 0}));
  EXPECT_EQ(parseFontDescriptor("info padding=120,3,10,3\n" + kPage).padding,
            (Padding{120, 3, 10, 3}));
}

// A kerning line whose first character has not been read yet is dropped without an error. Here the
// pair 66, 65 stands before any char line and vanishes, while 65, 66 follows the line of 65 and is
// kept, both in the character's own table and in the font's kerningInfo.
TEST(TypeloomDescriptor, KerningNeedsItsFirstCharacterBeforeIt) {
  const auto font = parseFontDescriptor(kPage +
                                        "kerning first=66 second=65 amount=-2\n"
                                        "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
                                        "xadvance=1\n"
                                        "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
                                        "xadvance=1\n"
                                        "kerning first=65 second=66 amount=-3\n");
  EXPECT_EQ(font.characterData.at(65).kerning.at(66), -3);
  EXPECT_TRUE(font.characterData.at(66).kerning.empty());
  EXPECT_EQ(font.kerningInfo.at(65).at(66), -3);
  EXPECT_FALSE(font.kerningInfo.contains(66));
}

// The height runs from the smallest y offset to the lowest frame bottom, plus one. The tops are 2
// and 10 and the bottoms 12 and 30, so it is 30 - 2 + 1 = 29.
TEST(TypeloomDescriptor, FontHeightSpansOffsetsAndFrames) {
  std::map<int, CharInfo> chars;
  chars[1].yOffset = 2;
  chars[1].height = 10;
  chars[2].yOffset = 10;
  chars[2].height = 20;  // bottom 30
  EXPECT_EQ(calculateFontHeight(chars), 29);
}

// The name becomes part of the test's name, so it may hold only letters and digits. The message is
// compared as a whole.
struct Malformed {
  const char* name;
  std::string descriptor;
  std::string message;
};

class TypeloomMalformedDescriptor : public ::testing::TestWithParam<Malformed> {};

TEST_P(TypeloomMalformedDescriptor, FailsWithItsMessage) {
  EXPECT_EQ(errorOf(GetParam().descriptor), GetParam().message);
}

// A complete char line for "A". It has no page or chnl field, which the parser does not need.
const std::string kChar = "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n";

// Text after the closing quote keeps a page line from counting, so that case ends in the same
// message as having no page line. The frame fields must stand in the order x, y, width, height,
// and a number too big for an int makes its line unreadable.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomMalformedDescriptor,
    ::testing::Values(
        Malformed{"NoPage", kChar, "No image file in fnt file, contact the author"},
        Malformed{"TextAfterPageQuote", "page id=0 file=\"f.png\" extra\n" + kChar,
                  "No image file in fnt file, contact the author"},
        Malformed{"SecondPage", kPage + "page id=1 file=\"g.png\"\n",
                  "We do not support font files with page > 0. If you have one contact the "
                  "author"},
        Malformed{"MissingAdvance",
                  kPage + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0\n",
                  "Failure to read line in .fnt file, contact author"},
        Malformed{"FrameOutOfOrder",
                  kPage + "char id=65 y=0 x=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
                  "Failure to read line in .fnt file, contact author"},
        Malformed{"HugeNumber",
                  kPage + "char id=65 x=99999999999 y=0 width=1 height=1 xoffset=0 yoffset=0 "
                          "xadvance=1\n",
                  "Failure to read line in .fnt file, contact author"},
        Malformed{"DuplicateCode", kPage + kChar + kChar,
                  "Duplicate character code, contact author"},
        Malformed{"ThreePaddingNumbers", "info padding=1,2,3 spacing=1,1\n" + kPage,
                  "Bad padding parameter format"}),
    [](const auto& param) { return std::string(param.param.name); });

// --- loading through the store ---

class TypeloomFontStore : public TypeloomTest {};

// Equal addresses show that the second request returns the stored font, so references handed out
// earlier still point to it. The height is the 39-pixel frame plus one.
TEST_F(TypeloomFontStore, LoadsOnceAndKeepsTheFont) {
  BitmapFont& first = kit->fonts().getFontInstance("grid");
  EXPECT_EQ(&first, &kit->fonts().getFontInstance("grid"));
  EXPECT_EQ(first.fontHeight, 40);
  EXPECT_EQ(first.fontName, "grid");
}

TEST_F(TypeloomFontStore, MissingDescriptorNamesThePathAndTheFolder) {
  try {
    kit->fonts().getFontInstance("nothing");
    FAIL();
  } catch (const TypeloomError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the start, so this checks how the message begins.
    EXPECT_EQ(message.rfind("Could not access fonts/nothing.fnt", 0), 0u) << message;
    EXPECT_NE(message.find(root.string()), std::string::npos) << message;
  }
  EXPECT_THROW(kit->fonts().getFontInstance(""), TypeloomError);
}

// A failed load must leave nothing behind under the font's name. Otherwise the second request
// would not find the atlas written in between.
TEST_F(TypeloomFontStore, MissingAtlasFailsAndIsTriedAgainLater) {
  testing::writeText(root / "fonts" / "late.fnt", testing::gridDescriptor());
  try {
    kit->fonts().getFontInstance("late");
    FAIL();
  } catch (const TypeloomError& e) {
    EXPECT_STREQ(e.what(), "Image file fonts/late.pngfailed to load for fnt file late");
  }
  testing::writePng(root / "fonts" / "late.png", (testing::kGridLast - testing::kGridFirst + 1) * 20,
                    40);
  EXPECT_EQ(kit->fonts().getFontInstance("late").fontHeight, 40);
}

// Each grid frame is 20 wide, so only the first two fit in an atlas 40 wide; the third already
// reaches x 60.
TEST_F(TypeloomFontStore, FramesOutsideTheAtlasFailToLoad) {
  testing::writeText(root / "fonts" / "small.fnt", testing::gridDescriptor());
  testing::writePng(root / "fonts" / "small.png", 40, 40);
  EXPECT_THROW(kit->fonts().getFontInstance("small"), TypeloomError);
}

// "moved" exists only in the other folder, so the first request must fail. That failure is not
// remembered, and after the change of folder the same name loads. Descriptor and atlas are copied
// together because both are read from the current font folder.
TEST_F(TypeloomFontStore, FontDirectoryActsOnLaterLoads) {
  std::filesystem::create_directories(root / "other");
  std::filesystem::copy_file(root / "fonts" / "grid.fnt", root / "other" / "moved.fnt");
  std::filesystem::copy_file(root / "fonts" / "grid.png", root / "other" / "moved.png");
  EXPECT_THROW(kit->fonts().getFontInstance("moved"), TypeloomError);
  kit->fonts().setFontDirectory("other");
  EXPECT_EQ(kit->fonts().getFontInstance("moved").fontHeight, 40);
}

TEST_F(TypeloomFontStore, MissingCodesDrawTheDefaultCharacter) {
  platform::Group& group = runtime.stage().add<platform::Group>();
  BitmapFont& font = kit->fonts().getFontInstance("grid");
  // The tab, code 9, lies below the grid's first code 32, so the image carries the sprite of "?"
  // instead.
  EXPECT_EQ(font.createImage(group, '\t').charData.spriteID,
            font.characterData.at('?').spriteID);

  // This font has "A" alone. It loads without a "?", and the lack is reported only when a missing
  // character has to be drawn.
  std::string noQuestionMark = kPage + kChar;
  testing::writeText(root / "fonts" / "bare.fnt", noQuestionMark);
  testing::writePng(root / "fonts" / "bare.png", 4, 4);
  BitmapFont& bare = kit->fonts().getFontInstance("bare");
  try {
    bare.createImage(group, 'B');
    FAIL();
  } catch (const TypeloomError& e) {
    EXPECT_STREQ(e.what(), "Missing default character in font");
  }
}

}  // namespace
}  // namespace vostrel::typeloom
