// The counter game as drawn at scale 1 with placeholder art: the defence armed at a reach of
// 160 (five lit block images), and the attack's pierce with its pop-up grown.
#include <gtest/gtest.h>

#include "counter_game_fixture.hpp"

namespace vostrel::testing {
namespace {

constexpr double kIntoTheCrossingMs = 1500;  // the cut-in's two sheets have played
constexpr double kPopUpGrownMs = 300;

class CounterGameGolden : public CounterGameFixture {
 protected:
  // The game's light pictures are mostly dark and see-through; an opaque placeholder added over
  // the screen would wash everything out. These stand in for them.
  CounterGameGolden() {
    putFlatPicture(assets::AssetClass::Fx, "cutin", 0x402040, 0.5);
    putFlatPicture(assets::AssetClass::Fx, "speedLines2", 0x202020, 0.4);
    putFlatPicture(assets::AssetClass::Base, "phaseBannerRay", 0x303030, 0.5);
    putFlatPicture(assets::AssetClass::Base, "grunge", 0xc0c0c0, 1);
  }
};

TEST_F(CounterGameGolden, TheDefenceArmedAtReach160) {
  openArmed(defenceAction(160, 2000));
  run(kIntoTheCrossingMs);
  ASSERT_FALSE(play().closed());
  EXPECT_TRUE(drawnAs("counter_game_defence_armed.png"));
}

TEST_F(CounterGameGolden, TheAttacksPierceWithItsPopUp) {
  openArmed(attackAction(100, 2000));
  runMarkerTo(425 - 50);
  tapTheScreen();
  run(kPopUpGrownMs);
  ASSERT_TRUE(play().record().blockRatio.is_number() && play().record().blockRatio.get<double>() < 0)
      << "a pierce";
  EXPECT_TRUE(drawnAs("counter_game_attack_pierce.png"));
}

}  // namespace
}  // namespace vostrel::testing
