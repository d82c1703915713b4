// Where an effect atlas comes from: a downloaded or packaged picture first, the generated
// placeholder atlas otherwise, the low-definition one after useLowHD; one descriptor for all.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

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
  // Room for every atlas: a sheet is cut again only when the sheets let it go.
  assets::PictureCache pictureCache{std::numeric_limits<std::size_t>::max()};
  assets::AssetManager assets{tree.folders(), pictureCache,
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
  pictureCache.letGo();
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

// Cutting is paid once per atlas: a sheet played again is the one cut before, until its name
// is answered by another atlas.
TEST_F(FxSheetPictures, ASheetIsCutOnceAndAgainOnlyForANewAtlas) {
  const auto first = pictures.sheet("fx5", layout);
  EXPECT_EQ(pictures.sheet("fx5", layout), first);

  assets.useLowHD();
  const auto lowDefinition = pictures.sheet("fx5", layout);
  EXPECT_NE(lowDefinition, first);
  EXPECT_EQ(lowDefinition->frameTexture(1)->pixelWidth(), 159);
  EXPECT_EQ(pictures.keptSheets(), 1u) << "the stale cut is dropped, not kept beside";
}

TEST_F(FxSheetPictures, OnlyTheMostRecentlyUsedSheetsAreKept) {
  SheetPictures unbounded{assets, std::numeric_limits<std::size_t>::max()};
  auto cut = [&unbounded](const std::string& name) {
    return unbounded.sheet(name, fx_sheets::testing::sheet(name)->getSheet());
  };
  const auto fx5 = cut("fx5");
  const auto elec1 = cut("elec1");
  for (int n = 2; n <= int(SheetPictures::kKeptSheets); ++n) {
    cut("elec" + std::to_string(n));
    if (n == 4) {
      EXPECT_EQ(cut("fx5"), fx5) << "used again, so among the recent ones";
    }
  }
  EXPECT_EQ(unbounded.keptSheets(), SheetPictures::kKeptSheets);
  EXPECT_EQ(cut("fx5"), fx5);
  EXPECT_NE(cut("elec1"), elec1) << "the least recently used was let go";
}

// Kept sheets are bounded by their frames' bytes too: past the budget the least recently used
// go, though the newest stays even when it alone is past it.
TEST_F(FxSheetPictures, TheKeptSheetsStayWithinTheirBytes) {
  auto cutWith = [](SheetPictures& kept, const std::string& name) {
    return kept.sheet(name, fx_sheets::testing::sheet(name)->getSheet());
  };
  SheetPictures measure{assets};
  cutWith(measure, "fx5");
  const std::size_t fx5Bytes = measure.keptBytes();
  ASSERT_GT(fx5Bytes, 0u);

  SheetPictures kept{assets, fx5Bytes + 1};
  const auto fx5 = cutWith(kept, "fx5");
  EXPECT_EQ(cutWith(kept, "fx5"), fx5);
  cutWith(kept, "elec5");
  EXPECT_EQ(kept.keptSheets(), 1u) << "the two together are past the budget";
  EXPECT_LE(kept.keptBytes(), fx5Bytes + 1);
  EXPECT_NE(cutWith(kept, "fx5"), fx5) << "the older sheet was let go and is cut afresh";

  SheetPictures tiny{assets, 1};
  cutWith(tiny, "fx5");
  EXPECT_EQ(tiny.keptSheets(), 1u) << "the newest stays even alone past the budget";
}

// Once cut, a kept sheet does not hold its atlas: the picture cache may free it.
TEST_F(FxSheetPictures, AKeptSheetHoldsItsAtlasWeakly) {
  std::weak_ptr<const platform::Texture> atlas =
      assets.resolveImage(assets::AssetClass::Fx, "fx5").texture;
  const auto first = pictures.sheet("fx5", layout);
  ASSERT_FALSE(atlas.expired()) << "the cache still keeps it within its budget";
  pictureCache.letGo();
  EXPECT_TRUE(atlas.expired());
  EXPECT_EQ(pictures.keptSheets(), 1u);
  EXPECT_NE(pictures.sheet("fx5", layout), first) << "a new atlas is cut afresh";
}

}  // namespace
}  // namespace vostrel::fx
