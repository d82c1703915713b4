// The boost roulette as drawn at scale 1 with flat stand-in pictures: an icon picked and grown,
// the others greyed behind it, over the banner, the help strip and the prompt.
#include <gtest/gtest.h>

#include "boost_roulette_fixture.hpp"

namespace vostrel::testing {
namespace {

constexpr double kPickedNearX = 200;

class BoostRouletteGolden : public BoostRouletteFixture {
 protected:
  // The game's pictures are see-through and mostly dark; opaque placeholders would hide the
  // blending. Each icon kind has a colour of its own so the pick can be told apart.
  BoostRouletteGolden() {
    putFlatPicture(assets::AssetClass::Base, "grunge", 0xc0c0c0, 1);
    putFlatPicture(assets::AssetClass::Base, "phaseBannerBack", 0x404050, 0.8);
    putFlatPicture(assets::AssetClass::Base, "phaseBannerRay", 0x303030, 0.5);
    putFlatPicture(assets::AssetClass::Icons, "boost-attack", 0xc03030, 1);
    putFlatPicture(assets::AssetClass::Icons, "boost-defense", 0x3050c0, 1);
    putFlatPicture(assets::AssetClass::Icons, "boost-health", 0x30a040, 1);
    putFlatPicture(assets::AssetClass::Icons, "boost-speed", 0xc0b030, 1);
    putFlatPicture(assets::AssetClass::Icons, "boost-bad", 0x8030a0, 1);
  }
};

TEST_F(BoostRouletteGolden, AnIconPicked) {
  tutorialSeen();
  mission.dangerRating = 2;
  openRoulette();
  // An attack icon near the middle, so the grown pick lies clear of the edges.
  std::size_t index = runUntilAnIconShows(1);
  for (int frame = 0; frame < kSearchFrames && iconAt(index).x < kPickedNearX; ++frame) {
    rt.stepFrames();
  }
  ASSERT_GE(iconAt(index).x, kPickedNearX);
  tapIcon(index);
  run(kPickRecordedMs);
  ASSERT_EQ(liveRoulette().pickedKind(), 1);
  EXPECT_TRUE(drawnAs("boost_roulette_picked.png"));
}

}  // namespace
}  // namespace vostrel::testing
