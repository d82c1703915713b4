// The tap duel as drawn at scale 1 with placeholder art: five taps into the push, the bar at
// ratio 65 (the player's strips past the centre, the meeting block right of it), the clock
// running and the prompt at the top.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "counter_game_fixture.hpp"
#include "platform/display/texture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::testing {
namespace {

constexpr int kTapsTo65 = 5;        // 50 + 5 x 3, before the computer's first tick
constexpr double kAfterTapsMs = 150;  // the close-ups have gone

class TapDuelGolden : public CounterGameFixture {
 protected:
  // The game's light pictures are mostly dark and see-through; an opaque placeholder added over
  // the screen would wash everything out. These stand in for them.
  TapDuelGolden() {
    putFlatPicture(assets::AssetClass::Fx, "cutin", 0x402040, 0.5);
    putFlatPicture(assets::AssetClass::Fx, "speedLines2", 0x202020, 0.4);
    putFlatPicture(assets::AssetClass::Fx, "speedLines", 0x606060, 0.5);
    putFlatPicture(assets::AssetClass::Base, "phaseBannerRay", 0x303030, 0.5);
    putFlatPicture(assets::AssetClass::Base, "grunge", 0xc0c0c0, 1);
    putFlatAtlas("muzzle", 0x403020, 0.4);
  }

  // An effect sheet's atlas as a flat see-through picture of the generated atlas's size, so its
  // frames cut as before: the generated frames are opaque, and the muzzle flashes, scaled 2 x 3
  // and more, would cover the bar.
  void putFlatAtlas(const char* sheet, std::uint32_t rgb, double alpha) {
    const std::string generated = std::string(VOSTREL_FX_ROOT) + "/assets/fx/" + sheet + ".png";
    const std::shared_ptr<const platform::Texture> atlas = platform::Texture::fromFile(generated);
    ASSERT_NE(atlas, nullptr) << generated;
    const int w = atlas->pixelWidth(), h = atlas->pixelHeight();
    platform::Stage stage;
    auto& flat = stage.add<platform::Rect>(w, h);
    flat.x = w / 2.0;
    flat.y = h / 2.0;
    flat.setFillColor(hexColor(rgb, alpha));
    platform::Canvas canvas(w, h, 1);
    platform::Renderer(1).render(stage, canvas, platform::Color::clear());
    const std::filesystem::path file = tree.folders().base(platform::Folder::Resource) /
                                       assets.resolveImage(assets::AssetClass::Fx, sheet).path;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(canvas.writePng(file));
  }
};

TEST_F(TapDuelGolden, TheDuelAtRatio65) {
  openDuel(0);
  const overlays::DuelPlay& play = liveCounter().duel().play();
  for (double ran = 0; ran < kIntroLimitMs && !play.pushing(); ++ran) run(1);
  ASSERT_TRUE(play.pushing());
  for (int tap = 0; tap < kTapsTo65; ++tap) tapTheScreen();
  run(kAfterTapsMs);
  ASSERT_EQ(play.ratio(), 65);
  EXPECT_TRUE(drawnAs("tap_duel_ratio_65.png"));
}

}  // namespace
}  // namespace vostrel::testing
