// One drawn frame of the TV switching on (the band, 1400 ms in) over a simple scene, compared
// with its golden image. The pictures are drawn here, so the frame does not change when the
// placeholders or the game's art do.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "assets/asset_manager.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "fx/tv_switch.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx {
namespace {

// Draws a picture with `build` into a PNG at the package path of the id.
template <class Build>
void putPicture(assets::AssetManager& assets, const platform::Folders& folders,
                assets::AssetClass cls, const char* id, int w, int h, Build build) {
  platform::Stage stage;
  build(stage);
  platform::Canvas canvas(w, h, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  const auto file = folders.base(platform::Folder::Resource) / assets.resolveImage(cls, id).path;
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

void putTvPictures(assets::AssetManager& assets, const platform::Folders& folders) {
  // Eighty dark lines, drawn eight units apart once stretched over the scan-line image.
  putPicture(assets, folders, assets::AssetClass::Menu, "hlines", 8, 160, [](platform::Stage& s) {
    auto& paper = s.add<platform::Rect>(8, 160);
    paper.x = 4;
    paper.y = 80;
    for (int row = 0; row < 160; row += 2) {
      auto& line = s.add<platform::Rect>(8, 1);
      line.x = 4;
      line.y = row + 0.5;
      line.setFillColor(platform::Color::hex(0x606060));
    }
  });
  putPicture(assets, folders, assets::AssetClass::Fx, "tvstatic", 48, 32, [](platform::Stage& s) {
    std::mt19937 bits(3);  // its raw output is the same on every library
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 48; ++x) {
        auto& grain = s.add<platform::Rect>(1, 1);
        grain.x = x + 0.5;
        grain.y = y + 0.5;
        const double grey = 0.3 + 0.7 * static_cast<double>(bits() % 256) / 255;
        grain.setFillColor(platform::Color{grey, grey, grey, 1});
      }
    }
  });
  putPicture(assets, folders, assets::AssetClass::Fx, "staticBlur", 16, 16, [](platform::Stage& s) {
    auto& blob = s.add<platform::Circle>(7);
    blob.x = blob.y = 8;
  });
}

TEST(FxTvGolden, SwitchingOnShowsTheBandOverTheScene) {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache, fx_sheets::testing::withGeneratedAtlases()};
  putTvPictures(assets, tree.folders());
  platform::Runtime runtime;  // drawing every frame, at scale 1
  SheetPictures pictures{assets};
  Effects effects{runtime, fx_sheets::testing::generatedSheets(), pictures, runtime.screenBounds()};

  auto& sky = runtime.stage().add<platform::Rect>(480, 320);
  sky.x = 240;
  sky.y = 160;
  sky.setFillColor(platform::Color::hex(0x204070));
  auto& sun = runtime.stage().add<platform::Circle>(50);
  sun.x = 140;
  sun.y = 110;
  sun.setFillColor(platform::Color::hex(0xf0a030));
  auto& ground = runtime.stage().add<platform::Rect>(480, 90);
  ground.x = 240;
  ground.y = 275;
  ground.setFillColor(platform::Color::hex(0x308040));

  turnOnTvEffect(effects, nullptr);
  runtime.advance(1400);
  EXPECT_TRUE(platform::testing::matchesGolden(runtime.canvas(), "fx_tv_switch_on_band.png"));
}

}  // namespace
}  // namespace vostrel::fx
