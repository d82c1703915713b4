// Descriptors a broken tool or a hostile file could hold: very long lines, fields repeated
// thousands of times, numbers at the edge of an int, negative sizes, frames outside the atlas.
// Each ends in the font's own message with the file and line it comes from, or reads as the
// format says; none crashes or takes long.
#include <gtest/gtest.h>

#include <string>

#include "support/capture.hpp"
#include "test_typeloom_fixture.hpp"
#include "text/font_descriptor.hpp"

namespace vostrel::typeloom {
namespace {

using testing::TypeloomTest;

const std::string kPage = "page id=0 file=\"f.png\"\n";
// Shared by all faults in the fields of a line; only the detail in where() tells them apart.
const std::string kUnreadable = "Failure to read line in .fnt file, contact author";

// Adds nothing between the copies, so the text must bring its own trailing blank. The 20 bytes of
// the offsets pair repeated 380 times make a line of about 7,600 bytes.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The code is fixed at 65, so two of these lines in one descriptor are a duplicate. The frame
// fields come before the metrics, and the line brings its own line end.
std::string charLine(const std::string& frame, const std::string& metrics) {
  return "char id=65 " + frame + " " + metrics + " page=0 chnl=15\n";
}
const std::string kFrame = "x=0 y=0 width=1 height=1";
const std::string kMetrics = "xoffset=0 yoffset=0 xadvance=1";

struct BadInput {
  const char* name;
  std::string descriptor;
  std::string message;
  int line;            // 0: the file as a whole
  std::string detail;  // found in what the log says about it
};

class TypeloomBadDescriptor : public ::testing::TestWithParam<BadInput> {};

// The file name is only a label here: the descriptor is passed as text, and the name must come
// back in the error. The detail is searched for within where(), so the text around it may change
// without breaking the cases.
TEST_P(TypeloomBadDescriptor, FailsWithItsMessageFileAndLine) {
  const BadInput& bad = GetParam();
  try {
    parseFontDescriptor(bad.descriptor, "fonts/f.fnt");
    FAIL() << "read without a failure";
  } catch (const DescriptorError& e) {
    EXPECT_EQ(e.what(), bad.message);
    EXPECT_EQ(e.file(), "fonts/f.fnt");
    EXPECT_EQ(e.line(), bad.line);
    EXPECT_NE(e.where().find(bad.detail), std::string::npos) << e.where();
  }
}

// A field can fail in two ways. A negative width or height does not count as a frame field at all,
// so the whole group is reported missing, while a number beyond the bound is reported by its own
// name. Sizes and offsets may reach 65536, so 65537 fails, but a character code may use the full
// range of an int. Blank lines count: in DuplicateOnItsOwnLine the info, page, first char and
// blank lines are 1 to 4, which puts the duplicate on 5.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomBadDescriptor,
    ::testing::Values(
        BadInput{"FiftyThousandByteCharLineWithoutAdvance",
                 kPage + "char id=65 " + kFrame + std::string(50000, 'a') +
                     " xoffset=0 yoffset=0\n",
                 kUnreadable, 2, "no id, xoffset, yoffset and xadvance"},
        BadInput{"FiftyThousandBlanksBetweenFrameFields",
                 kPage + "char id=65 x=0" + std::string(50000, ' ') + "z=0 width=1 height=1 " +
                     kMetrics + "\n",
                 kUnreadable, 2, "no x, y, width and height"},
        BadInput{"RepeatedOffsetsWithoutAdvance",
                 kPage + "char id=65 " + kFrame + " " + repeated("xoffset=1 yoffset=2 ", 380) +
                     "\n",
                 kUnreadable, 2, "no id, xoffset, yoffset and xadvance"},
        BadInput{"RepeatedFramesWithoutHeight",
                 kPage + "char id=65 " + repeated("x=0 y=0 width=1 ", 480) + kMetrics + "\n",
                 kUnreadable, 2, "no x, y, width and height"},
        BadInput{"XNearIntMax", kPage + charLine("x=2147483647 y=0 width=1 height=1", kMetrics),
                 kUnreadable, 2, "x is out of range"},
        BadInput{"WidthNearIntMax",
                 kPage + charLine("x=1 y=0 width=2147483647 height=1", kMetrics), kUnreadable, 2,
                 "width is out of range"},
        BadInput{"HeightNearIntMax",
                 kPage + charLine("x=0 y=0 width=1 height=2147483646", kMetrics), kUnreadable, 2,
                 "height is out of range"},
        BadInput{"YOffsetNearIntMax",
                 kPage + charLine(kFrame, "xoffset=0 yoffset=2147483647 xadvance=1"), kUnreadable,
                 2, "yoffset is out of range"},
        BadInput{"YOffsetNearIntMin",
                 kPage + charLine(kFrame, "xoffset=0 yoffset=-2147483648 xadvance=1"),
                 kUnreadable, 2, "yoffset is out of range"},
        BadInput{"AdvanceJustPastTheBound",
                 kPage + charLine(kFrame, "xoffset=0 yoffset=0 xadvance=65537"), kUnreadable, 2,
                 "xadvance is out of range"},
        BadInput{"FiftyThousandDigitNumber",
                 kPage + charLine("x=" + std::string(50000, '9') + " y=0 width=1 height=1",
                                  kMetrics),
                 kUnreadable, 2, "x is out of range"},
        BadInput{"CodePastInt", kPage + "char id=2147483648 " + kFrame + " " + kMetrics + "\n",
                 kUnreadable, 2, "id is out of range"},
        BadInput{"NegativeWidth", kPage + charLine("x=0 y=0 width=-1 height=1", kMetrics),
                 kUnreadable, 2, "no x, y, width and height"},
        BadInput{"NegativeHeight", kPage + charLine("x=0 y=0 width=1 height=-8", kMetrics),
                 kUnreadable, 2, "no x, y, width and height"},
        BadInput{"PaddingNearIntMax", "info padding=2147483647,0,0,0\n" + kPage, kUnreadable, 1,
                 "padding is out of range"},
        BadInput{"KerningAmountNearIntMax",
                 kPage + charLine(kFrame, kMetrics) +
                     "kerning first=65 second=66 amount=-2147483647\n",
                 kUnreadable, 3, "amount is out of range"},
        BadInput{"DuplicateOnItsOwnLine",
                 "info padding=0,0,0,0\r\n" + kPage + charLine(kFrame, kMetrics) + "\r\n" +
                     charLine(kFrame, kMetrics),
                 "Duplicate character code, contact author", 5, "character 65"},
        BadInput{"SecondPage", kPage + "page id=" + std::string(50000, '0') + "1 file=\"g.png\"\n",
                 "We do not support font files with page > 0. If you have one contact the author",
                 2, "other than 0"},
        BadInput{"LongPaddingLineWithThreeNumbers",
                 "info " + repeated("padding=1,2,3 ", 600) + "\n" + kPage,
                 "Bad padding parameter format", 1, "padding"},
        BadInput{"NoPage", charLine(kFrame, kMetrics),
                 "No image file in fnt file, contact the author", 0, "no page line"}),
    [](const auto& param) { return std::string(param.param.name); });

// The long runs of blanks stand before the padding and between frame and metrics, where the format
// allows them, so these lines must be read and not refused for their length.
TEST(TypeloomLongDescriptorLines, ReadAsTheFormatSays) {
  const auto font = parseFontDescriptor(
      "info " + std::string(50000, ' ') + "padding=1,2,3,4\n" + kPage +
      "char id=65 " + kFrame + std::string(50000, ' ') + kMetrics + "\n"
      // Repeated fields: the first id, and the last of the others that keep the order.
      "char id=66 id=67 " + kFrame + " " + repeated("xoffset=-3 yoffset=4 ", 380) +
      "xoffset=5 xadvance=6 xadvance=7\n");
  EXPECT_EQ(font.padding, (Padding{1, 2, 3, 4}));
  EXPECT_EQ(font.characterData.at(65).width, 1);
  const CharInfo& b = font.characterData.at(66);
  // The offsets and the advance must follow each other as xoffset, yoffset, xadvance. The last
  // xoffset, 5, has no yoffset after it and so cannot be used; the one before it, -3, is the last
  // that keeps the order. For xadvance the final 7 wins over 6.
  EXPECT_EQ(b.xOffset, -3);
  EXPECT_EQ(b.yOffset, 4);
  EXPECT_EQ(b.width, 7);
  EXPECT_FALSE(font.characterData.contains(67));
  EXPECT_EQ(font.frameLines, (std::vector<int>{3, 4}));
}

// The bound itself is included, on both sides of zero.
TEST(TypeloomLongDescriptorLines, NumbersAtTheBoundStillRead) {
  const auto font = parseFontDescriptor(
      kPage + charLine("x=65536 y=0 width=65536 height=65536",
                       "xoffset=-65536 yoffset=-65536 xadvance=65536") +
      "char id=66 " + kFrame + " xoffset=0 yoffset=65536 xadvance=0\n");
  const CharInfo& a = font.characterData.at(65);
  EXPECT_EQ(a.frame.x, 65536);
  EXPECT_EQ(a.yOffset, -65536);
  // The top is -65536 and the lowest bottom is 65536 + 1, from the character 66 with its height of
  // 1. Their distance plus one gives 131074. With every number held to the bound, such sums stay
  // far below the limit of an int.
  EXPECT_EQ(calculateFontHeight(font.characterData), 65536 + 1 + 65536 + 1);
}

// --- frames against the atlas, through the store ---

struct AtlasCase {
  const char* name;
  std::string frame;  // of the char line on line 3
  std::string detail;  // empty: the font loads
};

// Takes the parameter through WithParamInterface because TypeloomTest is already a gtest Test;
// TestWithParam would bring in that base a second time.
class TypeloomAtlasBounds : public TypeloomTest, public ::testing::WithParamInterface<AtlasCase> {};

// The sides differ, so a check that mixed up width and height would refuse the frame that fills
// the atlas exactly.
constexpr int kAtlasWidth = 40, kAtlasHeight = 30;

TEST_P(TypeloomAtlasBounds, FramesMustLieInTheAtlas) {
  const AtlasCase& c = GetParam();
  testing::writeText(root / "fonts" / "f.fnt",
                     "info padding=0,0,0,0\n" + kPage + "char id=63 " + c.frame + " " + kMetrics +
                         "\n" + "char id=65 " + kFrame + " " + kMetrics + "\n");
  testing::writePng(root / "fonts" / "f.png", kAtlasWidth, kAtlasHeight);
  // Must exist before the font is loaded, or the warning would be missed.
  platform::testing::LogCapture log("WARN");
  if (c.detail.empty()) {
    EXPECT_EQ(kit->fonts().getFontInstance("f").characterData.size(), 2u);
    return;
  }
  try {
    kit->fonts().getFontInstance("f");
    FAIL() << "loaded";
  } catch (const DescriptorError& e) {
    // The exception carries the general message about the image, while the exact reason goes to
    // the log, which is checked below.
    EXPECT_STREQ(e.what(), "Image file fonts/f.pngfailed to load for fnt file f");
    EXPECT_EQ(e.line(), 3);
  }
  // One fault gives one log line. The assertion also guards the access to the first element that
  // follows.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "fonts/f.fnt line 3: " + c.detail);
}

// A frame fits if x + width and y + height do not exceed the atlas: 40 passes, 30 + 11 = 41 does
// not. A frame of 0 by 0 may lie anywhere, but a zero width alone does not exempt a frame, as the
// height of 31 shows. When both sides are exceeded, x is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomAtlasBounds,
    ::testing::Values(
        AtlasCase{"FillsTheAtlasExactly", "x=0 y=0 width=40 height=30", ""},
        AtlasCase{"BlankFrameAnywhere", "x=65536 y=65536 width=0 height=0", ""},
        AtlasCase{"PastTheWidth", "x=30 y=0 width=11 height=1",
                  "the frame reaches x 41, past the atlas width 40"},
        AtlasCase{"PastTheHeight", "x=0 y=29 width=1 height=2",
                  "the frame reaches y 31, past the atlas height 30"},
        AtlasCase{"FarOutside", "x=65536 y=65536 width=65536 height=65536",
                  "the frame reaches x 131072, past the atlas width 40"},
        AtlasCase{"BlankWidthTallerThanTheAtlas", "x=0 y=0 width=0 height=31",
                  "the frame reaches y 31, past the atlas height 30"}),
    [](const auto& param) { return std::string(param.param.name); });

class TypeloomDescriptorReport : public TypeloomTest {};

TEST_F(TypeloomDescriptorReport, AFaultInTheFileIsLoggedWithFileAndLine) {
  testing::writeText(root / "fonts" / "f.fnt",
                     kPage + "\n" + charLine(kFrame, "xoffset=0 yoffset=99999999 xadvance=1"));
  testing::writePng(root / "fonts" / "f.png", kAtlasWidth, kAtlasHeight);
  platform::testing::LogCapture log("WARN");
  try {
    kit->fonts().getFontInstance("f");
    FAIL() << "loaded";
  } catch (const TypeloomError& e) {
    EXPECT_EQ(e.what(), kUnreadable);
  }
  // Compares the whole list, so a second warning about the same fault would fail the test too.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"fonts/f.fnt line 3: yoffset is out of range"}));
}

}  // namespace
}  // namespace vostrel::typeloom
