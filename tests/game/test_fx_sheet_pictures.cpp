// Where an effect atlas comes from: a downloaded or packaged picture first, the generated
// placeholder atlas otherwise, the low-definition one after useLowHD; one descriptor for all.
#include <gtest/gtest.h>

#include "assets/asset_manager.hpp"
#include "fx/sheet_pictures.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx {
namespace {

using platform::Folder;

class FxSheetPictures : public ::testing::Test {
 protected:
  assets::testing::AssetTree tree;
  platform::TextureCache textures;
  assets::AssetManager assets{tree.folders(), textures,
                              fx_sheets::testing::withGeneratedAtlases()};
  SheetPictures pictures{assets};
  const platform::SheetLayout& layout = fx_sheets::testing::sheet("fx5")->getSheet();

  // Pixels of frame 1's stored part: tells the atlases apart by their pixel size.
  int frameOnePixels() {
    return pictures.sheet("fx5", layout)->frameTexture(1)->pixelWidth();
  }
};

TEST_F(FxSheetPictures, TheGeneratedAtlasStandsInAtItsContentSize) {
  EXPECT_EQ(frameOnePixels(), 318);
}

TEST_F(FxSheetPictures, LowDefinitionUsesTheHalfSizeAtlasWithTheSameFrames) {
  assets.useLowHD();
  const auto sheet = pictures.sheet("fx5", layout);
  EXPECT_EQ(sheet->frameTexture(1)->pixelWidth(), 159);
  EXPECT_EQ(sheet->frame(1).boxWidth(), 320);
  EXPECT_EQ(sheet->frame(1).x, layout.frames[0].x);
}

TEST_F(FxSheetPictures, ADownloadedOrPackagedPictureWinsOverTheGeneratedOne) {
  tree.put(Folder::Resource, "assets/fx/fx5.png", assets::testing::kPackagedPicture);
  EXPECT_LT(frameOnePixels(), 10);
  textures.clear();
  tree.put(Folder::Documents, "fx+fx5.png", assets::testing::kDownloadedPicture);
  EXPECT_LT(frameOnePixels(), 10);
}

// The half-size atlas tells the generated picture from the loader's own placeholder, which is
// painted at the content size.
TEST_F(FxSheetPictures, AnUndecodableDownloadLeavesTheGeneratedAtlas) {
  assets.useLowHD();
  tree.put(Folder::Documents, "fx_ld+fx5.png", assets::testing::kUndecodable);
  EXPECT_EQ(frameOnePixels(), 159);
}

}  // namespace
}  // namespace vostrel::fx
