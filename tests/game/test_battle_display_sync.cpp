// The drawn team-sync looks: the bar appears in the HUD on first use, a spark flies from the
// unit to the bar's anchor and lands once, and a cancelled battle lands none.
#include <gtest/gtest.h>

#include "battle_display_rig.hpp"

namespace vostrel::testing {
namespace {

struct TeamSyncDisplay : ::testing::Test, BattleDisplayRig {};

TEST_F(TeamSyncDisplay, TheBarIsDrawnOnceInTheHudAndItsAnchorLiesLeftOfTheCentre) {
  const std::size_t before = presenter->layers().hud->numChildren();
  battle::TeamSyncPresenter& bar = presenter->teamSyncBarView();
  EXPECT_EQ(&bar, &presenter->teamSyncBarView());
  EXPECT_EQ(presenter->layers().hud->numChildren(), before + 1);
  EXPECT_LT(presenter->teamSyncAnchor().x, effects.screen().centre().x);
}

TEST_F(TeamSyncDisplay, ASparkLandsOnceAfterItsGrowthAndFlightAndLeavesNothingBehind) {
  addUnitToken(5);
  presenter->teamSyncBarView();
  const std::size_t shown = presenter->layers().hud->numChildren();
  int arrived = 0;
  presenter->syncSpark({.unitId = 5, .big = true, .headLift = 10}, [&] { ++arrived; });
  EXPECT_EQ(presenter->layers().hud->numChildren(), shown + 1);
  runTo(600);
  EXPECT_EQ(arrived, 0);
  runTo(700);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(presenter->layers().hud->numChildren(), shown);
  runTo(2000);
  EXPECT_EQ(arrived, 1);
}

TEST_F(TeamSyncDisplay, ASparkOfAUnitWithoutATokenLandsAtOnceAndACancelledOneNever) {
  int arrived = 0;
  presenter->syncSpark({.unitId = 99}, [&] { ++arrived; });
  runtime.stepFrames(2);
  EXPECT_EQ(arrived, 1);
  addUnitToken(6);
  presenter->syncSpark({.unitId = 6}, [&] { ++arrived; });
  presenter->cancelAll();
  runTo(3000);
  EXPECT_EQ(arrived, 1);
}

}  // namespace
}  // namespace vostrel::testing
