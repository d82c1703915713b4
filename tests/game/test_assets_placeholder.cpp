// Placeholders for pictures that are nowhere: their size, their look, and one WARN per missing
// picture however often it is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "assets/asset_manager.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::assets {
namespace {

using platform::Folder;
using testing::AssetTree;

// Asks an AssetManager for pictures that its folders lack and checks what it paints, shares and
// logs instead. Pixel tests compare colours through near, which allows each channel 1.5/255: one
// step of an 8-bit channel passes, two do not. The fixture holds the folder tree, the picture
// cache and the group that owns the images, so a picture stays in use while its image is in
// parent_ or a test holds the texture. Tests that count warnings start their LogCapture before the
// first request, since a repeat is not logged.
bool near(platform::Color a, platform::Color b) {
  constexpr double kTolerance = 1.5 / 255;
  return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
         std::abs(a.b - b.b) < kTolerance && std::abs(a.a - b.a) < kTolerance;
}

class AssetsPlaceholder : public ::testing::Test {
 protected:
  AssetManager manager(int scale = 1) {
    // No generated art, so every picture asked for is missing.
    return AssetManager(tree_.folders(), pictures_, {.placeholderScale = scale, .artRoot = {}});
  }
  AssetTree tree_;
  PictureCache pictures_;
  platform::Group parent_;
};

TEST_F(AssetsPlaceholder, HasTheRequestedSize) {
  platform::testing::LogCapture quiet;
  struct Case {
    double width, height;
    int scale;
    int pixelsWide, pixelsHigh;
  };
  // Pixels are the size without its sign times the scale, and at least 1: 480 x 320 at scale 2
  // gives 960 x 640, -40 x 20 at scale 1 gives 40 x 20, and 0 x 0 gives 1 x 1.
  const Case cases[] = {
      {48, 48, 1, 48, 48}, {480, 320, 2, 960, 640},
      {30, 12, 2, 60, 24}, {-40, 20, 1, 40, 20},  // mirrored: the image keeps the negative width
      {0, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    AssetManager assets = manager(c.scale);
    platform::Image& image = assets.newImage(parent_, AssetClass::Logo, "title", c.width, c.height);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    ASSERT_TRUE(image.texture()) << c.width << "x" << c.height;
    EXPECT_EQ(image.texture()->pixelWidth(), c.pixelsWide) << c.width << "x" << c.height;
    EXPECT_EQ(image.texture()->pixelHeight(), c.pixelsHigh) << c.width << "x" << c.height;
  }
  EXPECT_EQ(parent_.numChildren(), std::size(cases));
}

// A screen of many missing pictures of one kind paints the picture once, not once an image;
// one nothing shows any more is freed.
TEST_F(AssetsPlaceholder, ImagesShownAtOnceShareOnePicturePerClassLabelAndSize) {
  platform::testing::LogCapture quiet;
  AssetManager assets = manager();
  // This copy keeps the texture alive beyond removeAll, so the last comparison below cannot be met
  // by a new texture at a reused address.
  const auto first = assets.newImage(parent_, AssetClass::Portraits, 31, 40, 20).texture();
  EXPECT_EQ(assets.newImage(parent_, AssetClass::Portraits, 31, -40, 20).texture(), first)
      << "a mirrored image shows the same picture";
  // Each of these three requests changes one part only: the width, the label or the class.
  EXPECT_NE(assets.newImage(parent_, AssetClass::Portraits, 31, 41, 20).texture(), first);
  EXPECT_NE(assets.newImage(parent_, AssetClass::Portraits, 32, 40, 20).texture(), first);
  EXPECT_NE(assets.newImage(parent_, AssetClass::Items, 31, 40, 20).texture(), first);

  const std::weak_ptr<const platform::Texture> shown = first;
  parent_.removeAll();
  EXPECT_FALSE(shown.expired()) << "still held here";
  const auto again = assets.newImage(parent_, AssetClass::Portraits, 31, 40, 20).texture();
  EXPECT_EQ(again, first);
}

TEST_F(AssetsPlaceholder, APlaceholderNothingShowsIsFreed) {
  platform::testing::LogCapture quiet;
  AssetManager assets = manager();
  std::weak_ptr<const platform::Texture> painted =
      assets.newImage(parent_, AssetClass::Portraits, 31, 40, 20).texture();
  parent_.removeAll();
  // The painter's renderer keeps its last few captures; others of other sizes push it out.
  for (int k = 1; k <= 8; ++k) {
    // Widths 41 to 48 make each a picture of its own, and the group dies at the end of the turn,
    // taking its image along.
    platform::Group other;
    assets.newImage(other, AssetClass::Portraits, 31, 40 + k, 20);
  }
  EXPECT_TRUE(painted.expired());
  EXPECT_TRUE(assets.newImage(parent_, AssetClass::Portraits, 31, 40, 20).texture());
}

TEST_F(AssetsPlaceholder, IsTheClassColourWithALighterBorderAndTheId) {
  platform::testing::LogCapture quiet;
  AssetManager assets = manager();
  const auto& texture = assets.newImage(parent_, AssetClass::Portraits, 31, 40, 20).texture();
  const platform::Color fill = placeholderColor(AssetClass::Portraits);
  // In a 40 x 20 picture both points lie 3 pixels in from a corner, (3, 3) from the first pixel
  // and (36, 16) from the last one at (39, 19), so the border must be no thicker than 3 pixels.
  EXPECT_TRUE(near(texture->pixel(3, 3), fill));
  EXPECT_TRUE(near(texture->pixel(36, 16), fill));
  const platform::Color border = texture->pixel(0, 0);
  EXPECT_FALSE(near(border, fill));
  EXPECT_GT(border.r + border.g + border.b, fill.r + fill.g + fill.b);
  EXPECT_TRUE(near(texture->pixel(39, 10), border));
  // The id is written in the middle: some pixel there is neither fill nor border.
  bool text = false;
  // Searches the middle 20 x 10 pixels and stops at the first that differs from the fill, so the
  // test does not depend on the exact shape of the glyphs.
  for (int x = 10; x < 30 && !text; ++x) {
    for (int y = 5; y < 15 && !text; ++y) text = !near(texture->pixel(x, y), fill);
  }
  EXPECT_TRUE(text);
}

TEST_F(AssetsPlaceholder, ClassesHaveTheirOwnColours) {
  std::set<std::tuple<int, int, int>> colours;
  for (std::size_t i = 0; i < kAssetClassCount; ++i) {
    const platform::Color c = placeholderColor(static_cast<AssetClass>(i));
    // Rounded to 8 bits, so two classes whose colours differ by less than a painted pixel can show
    // count as the same.
    colours.insert(
        {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))});
    EXPECT_EQ(c.a, 1);
  }
  EXPECT_EQ(colours.size(), kAssetClassCount);
}

TEST_F(AssetsPlaceholder, EachMissingPictureIsReportedOnce) {
  AssetManager assets = manager();
  platform::testing::LogCapture warnings("WARN");
  // Fifteen requests give five lines, in the order of the first request: reports are remembered
  // per picture, for images, paints and masks alike.
  for (int frame = 0; frame < 3; ++frame) {
    assets.newImage(parent_, AssetClass::Logo, "title", 64, 32);
    assets.newImage(parent_, AssetClass::Items, 5, 32, 32);
    assets.newImage(parent_, AssetClass::Items, "abc", 32, 32);
    assets.newPaint(AssetClass::Base, "warning_repeater");
    assets.newMask(AssetClass::Masks, "mask2");
  }
  const std::vector<std::string> expected = {
      "No asset:logo:title@assets/logo/title.png",
      "No asset:items:5@assets/items/000005.png",
      "No asset:items:abc@a number is needed for the id",
      "No asset:base:warning_repeater@assets/warning_repeater.png",
      "No asset:masks:mask2@assets/masks/mask2.png",
  };
  EXPECT_EQ(warnings.lines, expected);
}

TEST_F(AssetsPlaceholder, ARefusedIdGetsAPlaceholderWithoutTouchingAnyFile) {
  // From the menu folder, ../secret would lead to this file. It is 3 pixels wide, so the width of
  // 20 below proves that neither it nor the default picture was used.
  tree_.put(Folder::Resource, "assets/secret.png", testing::kPackagedPicture);
  tree_.put(Folder::Resource, "assets/default.png", testing::kPackagedPicture);
  platform::testing::LogCapture warnings("WARN");
  AssetManager assets = manager();
  platform::Image& image = assets.newImage(parent_, AssetClass::Menu, "../secret", 20, 10);
  EXPECT_EQ(image.texture()->pixelWidth(), 20);
  EXPECT_EQ(warnings.lines, std::vector<std::string>{
                                "No asset:menu:../secret@an id must not hold a path separator"});
}

TEST_F(AssetsPlaceholder, AFileThatArrivesLaterIsShownNextTime) {
  platform::testing::LogCapture quiet;
  AssetManager assets = manager();
  EXPECT_EQ(assets.newImage(parent_, AssetClass::Icons, "lock", 16, 16).texture()->pixelWidth(),
            16);
  // Downloads carry the flattened name. The same manager must look again although it has just
  // painted a placeholder: a width of 2 is the downloaded picture, 16 the placeholder.
  tree_.put(Folder::Documents, "icons+lock.png", testing::kDownloadedPicture);
  EXPECT_EQ(assets.newImage(parent_, AssetClass::Icons, "lock", 16, 16).texture()->pixelWidth(), 2);
}

TEST_F(AssetsPlaceholder, SheetsGetAnAtlasOfTheLayoutsSize) {
  platform::testing::LogCapture warnings("WARN");
  AssetManager assets = manager();
  platform::SheetLayout layout;
  layout.frames = {{0, 0, 10, 8}, {10, 0, 10, 8}, {20, 0, 10, 8}};
  layout.sheetContentWidth = 30;
  layout.sheetContentHeight = 8;
  const platform::SheetResult sheet = assets.newImageSheet(AssetClass::Fx, "spark", layout);
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const platform::ImageSheet>>(sheet));
  EXPECT_EQ(std::get<0>(sheet)->frameCount(), 3);

  layout.sheetContentWidth = layout.sheetContentHeight = 0;  // frames in texture pixels
  const platform::SheetResult pixels = assets.newImageSheet(AssetClass::Fx, "spark", layout);
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const platform::ImageSheet>>(pixels));
  // Frames are numbered from 1, so 3 is the last one. With no sheet size given, the atlas has only
  // the frames to take its size from, and they reach to x = 30.
  EXPECT_EQ(std::get<0>(pixels)->frameTexture(3)->pixelWidth(), 10);
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"No asset:fx:spark@assets/fx/spark.png"});
}

TEST_F(AssetsPlaceholder, AMissingMaskMasksNothing) {
  platform::testing::LogCapture quiet;
  AssetManager assets = manager();
  // Unlike an image, a mask gets no placeholder: the result is empty.
  EXPECT_FALSE(assets.newMask(AssetClass::Masks, "circle"));
}

}  // namespace
}  // namespace vostrel::assets
