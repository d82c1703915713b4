// A token on its cell: the row's scales and the facing, the shadow's skew, and the glide to
// the snap point with its time, dust and teleport flash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/unit_glide.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitToken;

struct WalkRig {
  assets::testing::AssetTree tree;
  platform::TextureCache textures;
  assets::AssetManager assets{tree.folders(), textures};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{5};
  std::vector<std::string> events;
  battle::GlideHooks hooks{
      .flash = [this] { events.push_back("flash"); },
      .dust = [this](UnitToken&, bool left) { events.push_back(left ? "dust left" : "dust right"); },
      .updateGrid = [this] { events.push_back("updateGrid"); }};
  UnitToken& token = makeToken();

  UnitToken& makeToken() {
    auto& t = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3});
    t.render(nullptr, {});
    t.x = 100;
    t.y = 100;
    return t;
  }
};

TEST(UnitWalkScales, RowsScaleAndSidesMirror) {
  struct Case {
    int row, facing;
    battle::RowScales expected;
  };
  const Case cases[] = {{1, 1, {0.84, 29.0 / 60 + 0.05, 0.84 / 1.04}},
                        {5, 1, {1.0, 44.0 / 60, 1.0 / 1.04}},
                        {3, -1, {-0.92, 38.0 / 60, 0.92 / 1.04}}};
  for (const Case& c : cases) {
    const battle::RowScales s = battle::rowScales(c.row, c.facing);
    EXPECT_NEAR(s.shadowX, c.expected.shadowX, 1e-9) << c.row;
    EXPECT_NEAR(s.shadowY, c.expected.shadowY, 1e-9) << c.row;
    EXPECT_NEAR(s.token, c.expected.token, 1e-9) << c.row;
  }
  WalkRig rig;
  battle::placeOnRow(rig.token, 2, -1);
  EXPECT_LT(rig.token.targets.tokenX, 0);  // a monster faces the other way
  EXPECT_DOUBLE_EQ(rig.token.shadow()->corners.topLeft.x, -30);
  EXPECT_DOUBLE_EQ(rig.token.shadow()->corners.bottomLeft.y, 15);
}

TEST(UnitWalk, AGlideTakesTwoMillisecondsAPixelAndPuffsDust) {
  WalkRig rig;
  battle::placeOnRow(rig.token, 4, 1);
  std::vector<double> doneAt;
  battle::glideTo(rig.token, {250, 100}, false, rig.hooks, [&] { doneAt.push_back(rig.runtime.now()); });
  EXPECT_TRUE(rig.token.isMoving);
  EXPECT_EQ(rig.events, std::vector<std::string>{"dust right"});
  rig.runtime.advance(1000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_NEAR(doneAt[0], 300, 1000.0 / 60);
  EXPECT_GE(doneAt[0], 300 - 1e-6);
  EXPECT_DOUBLE_EQ(rig.token.x, 250);
  EXPECT_FALSE(rig.token.isMoving);
  EXPECT_NEAR(rig.token.sprite()->xScale, 0.96 / 1.04, 1e-9);
  EXPECT_EQ(rig.events.back(), "updateGrid");
}

TEST(UnitWalk, ATeleportFlashesAndLandsWithoutDust) {
  WalkRig rig;
  int done = 0;
  battle::glideTo(rig.token, {40, 160}, true, rig.hooks, [&] { ++done; });
  rig.runtime.stepFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(rig.token.x, 40);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"flash", "updateGrid"}));
}

TEST(UnitWalk, ANewGlideEndsTheOldOneOnce) {
  WalkRig rig;
  int first = 0, second = 0;
  battle::glideTo(rig.token, {300, 100}, false, rig.hooks, [&] { ++first; });
  rig.runtime.advance(100);
  battle::glideTo(rig.token, {100, 100}, false, rig.hooks, [&] { ++second; });
  EXPECT_EQ(first, 1);
  rig.runtime.advance(2000);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(rig.token.x, 100);
}

}  // namespace
}  // namespace vostrel::testing
