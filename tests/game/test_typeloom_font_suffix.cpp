// Which descriptor a font is read from when the app names image suffixes for denser screens,
// and that the atlas is always the plain-named one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/texture.hpp"
#include "test_typeloom_fixture.hpp"
#include "text/font_store.hpp"

namespace vostrel::typeloom {
namespace {

// The grid font with frames `frameHeight` high: its font height is frameHeight + 1.
std::string gridOfHeight(int frameHeight) {
  std::string text = testing::gridDescriptor();
  const std::string from = "height=39", to = "height=" + std::to_string(frameHeight);
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct SuffixCase {
  const char* name;
  std::vector<std::pair<std::string, double>> suffixes;  // in the configuration's order
  std::vector<std::string> present;                      // suffixed descriptors on disk
  double fontScalar;                                     // device pixels per content unit
  std::string chosen;
};

class TypeloomFontSuffix : public testing::TypeloomTest,
                           public ::testing::WithParamInterface<SuffixCase> {};

TEST_P(TypeloomFontSuffix, ReadsTheDescriptorOfTheChosenSuffix) {
  const SuffixCase& c = GetParam();
  // Each suffixed descriptor has its own height, so the height tells which one was read.
  int height = 10;
  std::map<std::string, int> heights{{"", 40}};
  for (const std::string& suffix : c.present) {
    testing::writeText(root / "fonts" / ("grid" + suffix + ".fnt"), gridOfHeight(height));
    heights[suffix] = height + 1;
    height += 2;
  }
  BitmapFontContainer store(textures, FontFiles{root, "fonts", c.suffixes}, c.fontScalar);
  BitmapFont& font = store.getFontInstance("grid");
  EXPECT_EQ(font.suffix, c.chosen);
  EXPECT_EQ(font.fontHeight, heights.at(c.chosen));
  EXPECT_DOUBLE_EQ(font.fontScalar, c.fontScalar);
}

INSTANTIATE_TEST_SUITE_P(
    Typeloom, TypeloomFontSuffix,
    ::testing::Values(
        SuffixCase{"NoneConfigured", {}, {}, 2, ""},
        SuffixCase{"LargestScaleNotAboveTheDevice",
                   {{"@4x", 4}, {"@2x", 2}, {"@1.5x", 1.5}},
                   {"@4x", "@2x", "@1.5x"},
                   2,
                   "@2x"},
        SuffixCase{"OnlyExistingDescriptorsCount",
                   {{"@2x", 2}, {"@1.5x", 1.5}},
                   {"@1.5x"},
                   3,
                   "@1.5x"},
        SuffixCase{"AllTooDenseReadsThePlainName", {{"@2x", 2}}, {"@2x"}, 1, ""},
        SuffixCase{"AnEqualScaleLaterDoesNotReplace",
                   {{"-a", 2}, {"-b", 2}},
                   {"-a", "-b"},
                   2,
                   "-a"},
        SuffixCase{"EqualToTheDeviceCounts", {{"@2x", 2}}, {"@2x"}, 2, "@2x"}),
    [](const auto& param) { return std::string(param.param.name); });

class TypeloomFontFiles : public testing::TypeloomTest {};

TEST_F(TypeloomFontFiles, TheAtlasKeepsThePlainName) {
  testing::writeText(root / "fonts" / "grid@2x.fnt", gridOfHeight(19));
  BitmapFontContainer store(textures, FontFiles{root, "fonts", {{"@2x", 2}}}, 2);
  // No grid@2x.png exists: the suffixed descriptor still draws from grid.png.
  BitmapFont& font = store.getFontInstance("grid");
  EXPECT_EQ(font.fontHeight, 20);
  EXPECT_EQ(font.getScaledDefaultSize(), 10);
}

TEST_F(TypeloomFontFiles, NaturalSizeIsTheFontHeightInContentUnits) {
  // Two device pixels per content unit and a font 32 high: 16 content units.
  testing::writeText(root / "fonts" / "tall.fnt", gridOfHeight(31));
  testing::writePng(root / "fonts" / "tall.png",
                    (testing::kGridLast - testing::kGridFirst + 1) * 20, 40);
  BitmapFontContainer store(textures, FontFiles{root, "fonts", {}}, 2);
  BitmapFont& font = store.getFontInstance("tall");
  EXPECT_EQ(font.fontHeight, 32);
  EXPECT_DOUBLE_EQ(font.getScaledDefaultSize(), 16);
}

}  // namespace
}  // namespace vostrel::typeloom
